// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The two windows as Windows itself has them, on its own platform: the frame
// Windows draws from their styles, the system menu, the held client size
// against a resize Windows is asked for, the main window's place, and the
// desktop colour Windows gives.
#include <windows.h>

#include <QApplication>
#include <QColor>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "forms/U.h"
#include "forms/U2.h"
#include "controls/colours.h"
#include "tests/support/fake_services.h"
#include "tests/facts/window_facts.h"

namespace {

HWND nativeOf(QWidget& window)
{
    return reinterpret_cast<HWND>(window.winId());
}

QSize clientSizeOf(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

class WindowsFrameTest : public ::testing::Test {
protected:
    WindowsFrameTest()
    {
        form.show();
        about.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    }

    QSize heldSizeOfForm() const
    {
        return {facts::MainWindow.clientSize.width,
                facts::MainWindow.clientSize.height + form.menuBar()->height()};
    }

    game::testing::FakeServices services;
    TForm1 form{services};
    TForm2 about;
};

class EachWindowTest : public WindowsFrameTest, public ::testing::WithParamInterface<bool> {
protected:
    QWidget& window() { return GetParam() ? static_cast<QWidget&>(form) : static_cast<QWidget&>(about); }
};

// A sizeable frame with a title, the icon's system menu and a close button
// only: minimise and maximise are greyed in the system menu.
TEST_P(EachWindowTest, hasACaptionWithTheSystemMenuAndACloseButtonOnly)
{
    const HWND native = nativeOf(window());
    const LONG_PTR style = GetWindowLongPtrW(native, GWL_STYLE);
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);

    // The system menu as the player opens it (Alt+Space): Windows greys its
    // items as it opens. It is read while it is open, from the menu's own
    // modal loop, then closed.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    HMENU menu = GetSystemMenu(native, FALSE);
    ASSERT_NE(menu, nullptr);
    std::optional<std::array<UINT, 3>> states;
    QTimer::singleShot(300, [&] {
        states = std::array{GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND), GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND),
                            GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND)};
        EndMenu();
    });
    SendMessageW(native, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    ASSERT_TRUE(states) << "the system menu did not open";
    const auto greyed = [](UINT state) { return state != UINT(-1) && (state & (MF_GRAYED | MF_DISABLED)); };
    EXPECT_TRUE(greyed((*states)[0]));
    EXPECT_TRUE(greyed((*states)[1]));
    EXPECT_NE((*states)[2], UINT(-1));
    EXPECT_FALSE(greyed((*states)[2]));
}

// A resize Windows is asked for, as a drag of the frame asks it, leaves the
// client area at its held size.
TEST_P(EachWindowTest, keepsItsClientSizeWhenWindowsIsAskedForAnother)
{
    const HWND native = nativeOf(window());
    const QSize held = GetParam() ? heldSizeOfForm()
                                  : QSize(facts::AboutWindow.clientSize.width, facts::AboutWindow.clientSize.height);
    ASSERT_EQ(clientSizeOf(native), held);
    RECT frame;
    GetWindowRect(native, &frame);
    SetWindowPos(native, nullptr, 0, 0, frame.right - frame.left + 120, frame.bottom - frame.top + 80,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    QTest::qWait(50);
    EXPECT_EQ(clientSizeOf(native), held);
    EXPECT_EQ(window().size(), held);
}

INSTANTIATE_TEST_SUITE_P(Windows, EachWindowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TForm1" : "TForm2"; });

// Centred on the screen with the frame Windows draws around the client area
// it was designed at; it then grows right and down to its held size.
TEST_F(WindowsFrameTest, mainWindowIsCentredWithItsFrameFromItsDesignedSize)
{
    const HWND native = nativeOf(form);
    RECT frame;
    GetWindowRect(native, &frame);
    POINT client{0, 0};
    ClientToScreen(native, &client);
    const int left = client.x - frame.left;
    const int right = frame.right - client.x - heldSizeOfForm().width();
    const int top = client.y - frame.top;
    const int bottom = frame.bottom - client.y - heldSizeOfForm().height();
    const QSize designed(facts::MainWindowDesignedClientSize.width + left + right,
                         facts::MainWindowDesignedClientSize.height + form.menuBar()->height() + top + bottom);
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    EXPECT_NEAR(frame.left, screen.left() + (screen.width() - designed.width()) / 2, 1);
    // Windows 10 counts the resize borders at the sides and the bottom as
    // invisible, and the window is centred with its visible frame; Wine
    // draws them. Its bottom border moves the centre by half its height.
    EXPECT_NEAR(frame.top, screen.top() + (screen.height() - designed.height()) / 2, 1 + (bottom + 1) / 2);
}

// The colours a Qt palette has no role for are Windows' own.
TEST(WindowsSystemColours, desktopColourIsWindows)
{
    const int element = COLOR_DESKTOP;
    const COLORREF before = GetSysColor(element);
    const COLORREF chosen = RGB(12, 34, 56);
    ASSERT_TRUE(SetSysColors(1, &element, &chosen));
    const QColor seen = controls::namedColour(u"clBackground");
    SetSysColors(1, &element, &before);
    EXPECT_EQ(seen, QColor(12, 34, 56));
}

}  // namespace
