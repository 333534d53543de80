// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The held client size on a real X display, under a window manager of the
// test's own that imposes a size or a state as real ones do.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <atomic>

#include "desktop/client_size.h"
#include "tests/desktop/x11_window_manager.h"

namespace {

using x11_test::atom;
using x11_test::placeOnServer;
using x11_test::sizeOnServer;

// A window held at its size by the rule, as the game's forms hold theirs.
class HeldWindow final : public QWidget {
public:
    static constexpr QSize Size{300, 200};

    HeldWindow() : QWidget(nullptr, Qt::Window) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        desktop::holdClientSize(this, this, Size);
    }

    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        desktop::holdClientSize(this, this, Size);
    }
};

// A window manager that imposes, on the test's word, what real ones do to a
// window of one size: a tile it keeps whatever the window asks (i3), or a
// full-screen state, which it takes away when asked and leaves the window
// where it is (IceWM), and in which the window's own size request is taken
// at the state's corner (IceWM) or which comes without a resize at all
// (openbox).
class ImposingWindowManager final : public x11_test::WindowManager {
public:
    ImposingWindowManager() : x11_test::WindowManager({"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN"})
    {
        m_state = atom(connection(), "_NET_WM_STATE");
        m_fullScreen = atom(connection(), "_NET_WM_STATE_FULLSCREEN");
        start();
    }

    ~ImposingWindowManager() override { stop(); }

    void tile(const QWidget& window, QRect tile)
    {
        m_tile = tile;
        m_tiled = id(window);
        configure(m_tiled, tile);
    }

    // The screen's size at its corner, then the state once the window has
    // asked for its size (taken at the corner).
    void fullScreenAsIceWm(const QWidget& window, QSize screen)
    {
        m_stateAfterAsk = id(window);
        configure(m_stateAfterAsk, QRect(QPoint(), screen));
    }

    // The state, and the window at the corner at its size.
    void fullScreenAsOpenbox(const QWidget& window)
    {
        setFullScreen(id(window), true);
        const std::array<std::uint32_t, 2> corner = {0, 0};
        xcb_configure_window(connection(), id(window), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, corner.data());
        xcb_flush(connection());
    }

    int sizeRequests() const { return m_sizeRequests; }
    bool stateTakenAway() const { return m_stateTakenAway; }

private:
    static xcb_window_t id(const QWidget& window) { return static_cast<xcb_window_t>(window.winId()); }

    void configure(xcb_window_t window, QRect rect)
    {
        const std::array<std::uint32_t, 4> values = {
            static_cast<std::uint32_t>(rect.x()), static_cast<std::uint32_t>(rect.y()),
            static_cast<std::uint32_t>(rect.width()), static_cast<std::uint32_t>(rect.height())};
        xcb_configure_window(connection(), window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
        xcb_flush(connection());
    }

    void setFullScreen(xcb_window_t window, bool on)
    {
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, window, m_state, XCB_ATOM_ATOM, 32, on ? 1 : 0,
                            &m_fullScreen);
        xcb_flush(connection());
    }

    bool handle(const xcb_generic_event_t* event) override
    {
        switch (event->response_type & 0x7f) {
        case XCB_CONFIGURE_REQUEST: {
            const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
            if (request->window == m_tiled) {
                ++m_sizeRequests;
                tellKept(request->window);
                return true;
            }
            if (request->window == m_stateAfterAsk) {
                ++m_sizeRequests;
                const std::array<std::uint32_t, 2> size = {request->width, request->height};
                xcb_configure_window(connection(), request->window,
                                     XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size.data());
                setFullScreen(request->window, true);
                m_stateAfterAsk = XCB_NONE;
                return true;
            }
            return false;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type == m_state && message->data.data32[0] == 0 &&
                message->data.data32[1] == m_fullScreen) {
                setFullScreen(message->window, false);
                m_stateTakenAway = true;
            }
            return true;
        }
        default:
            return false;
        }
    }

    // The refusal ICCCM asks for: a synthetic ConfigureNotify of the
    // window's place and size, unchanged.
    void tellKept(xcb_window_t window)
    {
        xcb_configure_notify_event_t kept{};
        kept.response_type = XCB_CONFIGURE_NOTIFY;
        kept.event = window;
        kept.window = window;
        kept.x = static_cast<std::int16_t>(m_tile.x());
        kept.y = static_cast<std::int16_t>(m_tile.y());
        kept.width = static_cast<std::uint16_t>(m_tile.width());
        kept.height = static_cast<std::uint16_t>(m_tile.height());
        xcb_send_event(connection(), false, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&kept));
    }

    xcb_atom_t m_state = XCB_NONE;
    xcb_atom_t m_fullScreen = XCB_NONE;
    QRect m_tile;
    std::atomic<xcb_window_t> m_tiled = XCB_NONE;
    std::atomic<xcb_window_t> m_stateAfterAsk = XCB_NONE;
    std::atomic<int> m_sizeRequests = 0;
    std::atomic<bool> m_stateTakenAway = false;
};

// Waits a few seconds at most for what is awaited; whether it came.
template <typename Awaited>
bool waitFor(Awaited awaited)
{
    return QTest::qWaitFor(awaited, 5000);
}

// Shown at its place, told to the window manager as its one size.
void showAt(HeldWindow& window, QPoint place)
{
    window.setGeometry(QRect(place, HeldWindow::Size));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(waitFor([&] { return placeOnServer(window) == place; }));
    ASSERT_EQ(window.minimumSize(), HeldWindow::Size);
    ASSERT_EQ(window.maximumSize(), HeldWindow::Size);
}

// Qt draws the size the X window has: the window asks for its own once more,
// and where the window manager keeps its tile, takes the tile's.
TEST(HeldSizeX11Test, takesTheSizeTheWindowManagerKeeps)
{
    ImposingWindowManager manager;
    HeldWindow window;
    showAt(window, QPoint(100, 100));
    const QRect tile(0, 0, 640, 480);
    manager.tile(window, tile);
    EXPECT_TRUE(waitFor([&] { return manager.sizeRequests() > 0 && window.size() == tile.size(); }));
    EXPECT_EQ(window.size(), tile.size());
    EXPECT_EQ(sizeOnServer(window), tile.size());
    // Asked once, not again at every answer.
    QTest::qWait(200);
    EXPECT_EQ(manager.sizeRequests(), 1);
    // Still told as its one size, for when the window manager lets it float.
    EXPECT_EQ(window.minimumSize(), HeldWindow::Size);
    EXPECT_EQ(window.maximumSize(), HeldWindow::Size);
}

// The state is left, and the window goes back to where it stood, though the
// window manager leaves it at the corner: a state that came with the
// screen's size, the window's own size asked for in it (IceWM), or without a
// resize (openbox).
void checkLeftForThePlaceBefore(void (*impose)(ImposingWindowManager&, const QWidget&))
{
    ImposingWindowManager manager;
    HeldWindow window;
    const QPoint placed(120, 90);
    showAt(window, placed);
    // Longer than a window stands at a place before the place counts as its own.
    QTest::qWait(500);
    impose(manager, window);
    EXPECT_TRUE(waitFor([&] { return manager.stateTakenAway() && placeOnServer(window) == placed; }));
    EXPECT_EQ(placeOnServer(window), placed);
    EXPECT_EQ(sizeOnServer(window), HeldWindow::Size);
    EXPECT_EQ(window.windowState(), Qt::WindowNoState);
    EXPECT_EQ(window.size(), HeldWindow::Size);
}

TEST(HeldSizeX11Test, leavesAStateForThePlaceItStoodAtWhenTheStateCameWithASize)
{
    checkLeftForThePlaceBefore([](ImposingWindowManager& manager, const QWidget& window) {
        manager.fullScreenAsIceWm(window, QSize(800, 600));
    });
}

TEST(HeldSizeX11Test, leavesAStateForThePlaceItStoodAtWhenTheStateCameWithoutASize)
{
    checkLeftForThePlaceBefore(
        [](ImposingWindowManager& manager, const QWidget& window) { manager.fullScreenAsOpenbox(window); });
}

}  // namespace
