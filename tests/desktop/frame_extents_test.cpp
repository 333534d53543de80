// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager's frame, asked for before a window shows, on a real X
// display with a small window manager of the test's own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <mutex>
#include <ostream>
#include <vector>

#include "desktop/frame_extents.h"
#include "tests/desktop/x11_window_manager.h"

// Frames as people read them, where a check fails.
void PrintTo(const QMargins& frame, std::ostream* os)
{
    *os << "left " << frame.left() << ", top " << frame.top() << ", right " << frame.right() << ", bottom "
        << frame.bottom();
}

namespace {

using x11_test::atom;
using x11_test::placeOnServer;
using x11_test::reply;

// The frames this window manager gives, as _NET_FRAME_EXTENTS (left, right,
// top, bottom): by the asked window's type and its decorations, as real
// window managers decide them.
constexpr std::array<std::uint32_t, 4> NormalFrame = {1, 1, 20, 1};
constexpr std::array<std::uint32_t, 4> DialogFrame = {2, 2, 18, 2};
constexpr std::array<std::uint32_t, 4> NoFrame = {0, 0, 0, 0};
// Where it tells a window it is while it works out its frame, as openbox
// does: its frame's corner at the screen's.
constexpr std::int16_t MadeUpX = 1;
constexpr std::int16_t MadeUpY = 20;

// A window manager that answers a request for a frame as openbox does: it
// first tells the window a made-up place in a ConfigureNotify, then sets the
// window's _NET_FRAME_EXTENTS. Silent, it says it answers the request and
// never does.
class WindowManager final : public x11_test::WindowManager {
public:
    enum class Answers { Yes, Never };

    explicit WindowManager(Answers answers = Answers::Yes)
        : x11_test::WindowManager({"_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"}), m_answers(answers)
    {
        xcb_connection_t* c = connection();
        m_request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        m_extents = atom(c, "_NET_FRAME_EXTENTS");
        m_type = atom(c, "_NET_WM_WINDOW_TYPE");
        m_dialog = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
        m_motif = atom(c, "_MOTIF_WM_HINTS");
        start();
    }

    ~WindowManager() override { stop(); }

    // The windows it was asked to frame.
    std::vector<xcb_window_t> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    bool handle(const xcb_generic_event_t* event) override
    {
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type != m_request || m_answers == Answers::Never)
            return true;
        {
            std::lock_guard lock(m_mutex);
            m_asked.push_back(message->window);
        }
        answer(message->window);
        return true;
    }

    void answer(xcb_window_t window)
    {
        xcb_connection_t* c = connection();
        const auto geometry = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
        if (!geometry)
            return;
        xcb_configure_notify_event_t place{};
        place.response_type = XCB_CONFIGURE_NOTIFY;
        place.event = window;
        place.window = window;
        place.x = MadeUpX;
        place.y = MadeUpY;
        place.width = geometry->width;
        place.height = geometry->height;
        xcb_send_event(c, false, window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&place));
        const auto frame = frameOf(window);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, m_extents, XCB_ATOM_CARDINAL, 32, frame.size(),
                            frame.data());
    }

    std::array<std::uint32_t, 4> frameOf(xcb_window_t window)
    {
        xcb_connection_t* c = connection();
        // The Motif hints' second field holds the decorations when its flags say so.
        const auto motif = reply(
            xcb_get_property_reply(c, xcb_get_property(c, false, window, m_motif, m_motif, 0, 5), nullptr));
        if (motif && motif->format == 32 && xcb_get_property_value_length(motif.get()) >= 12) {
            const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(motif.get()));
            if ((hints[0] & 2) && hints[2] == 0)
                return NoFrame;
        }
        const auto type = reply(
            xcb_get_property_reply(c, xcb_get_property(c, false, window, m_type, XCB_ATOM_ATOM, 0, 1), nullptr));
        if (type && type->format == 32 && xcb_get_property_value_length(type.get()) >= 4 &&
            *static_cast<const xcb_atom_t*>(xcb_get_property_value(type.get())) == m_dialog)
            return DialogFrame;
        return NormalFrame;
    }

    const Answers m_answers;
    xcb_atom_t m_request = XCB_NONE;
    xcb_atom_t m_extents = XCB_NONE;
    xcb_atom_t m_type = XCB_NONE;
    xcb_atom_t m_dialog = XCB_NONE;
    xcb_atom_t m_motif = XCB_NONE;
    mutable std::mutex m_mutex;
    std::vector<xcb_window_t> m_asked;
};

QMargins margins(const std::array<std::uint32_t, 4>& frame)
{
    return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
                    static_cast<int>(frame[3]));
}

struct Kind {
    const char* name;
    Qt::WindowFlags flags;
    QMargins frame;
};

void PrintTo(const Kind& kind, std::ostream* os)
{
    *os << kind.name;
}

class FrameBeforeShowTest : public ::testing::TestWithParam<Kind> {};

// The window manager decides the frame from the window's own properties,
// which the answer reflects.
TEST_P(FrameBeforeShowTest, isTheOneTheWindowManagerGivesThisKindOfWindow)
{
    const WindowManager manager;
    QWidget window(nullptr, GetParam().flags);
    window.setFixedSize(200, 100);
    EXPECT_EQ(desktop::frameExtentsBeforeShow(&window), GetParam().frame);
    EXPECT_EQ(manager.asked().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameBeforeShowTest,
                         ::testing::Values(Kind{"window", Qt::Window, margins(NormalFrame)},
                                           Kind{"dialog", Qt::Dialog, margins(DialogFrame)},
                                           Kind{"frameless", Qt::Window | Qt::FramelessWindowHint,
                                                margins(NoFrame)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The window stays where it is put once the frame is known, though the
// window manager told a made-up place while working the frame out: when
// the window shows, and when it is resized after.
TEST(FrameBeforeShowX11Test, leavesTheWindowWhereItIsPutAfterTheAnswer)
{
    const WindowManager manager;
    QWidget window(nullptr, Qt::Window);
    window.resize(200, 100);
    ASSERT_EQ(desktop::frameExtentsBeforeShow(&window), margins(NormalFrame));
    const QPoint placed(300, 200);
    window.setGeometry(QRect(placed, window.size()));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.pos(), placed);
    window.resize(220, 110);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.windowHandle()->geometry().size() == QSize(220, 110); }));
    const bool stays = QTest::qWaitFor([&] { return placeOnServer(window) == placed; });
    EXPECT_TRUE(stays) << "on the server at " << placeOnServer(window).x() << ',' << placeOnServer(window).y();
    EXPECT_EQ(window.pos(), placed);
}

// No answer: no window manager, a check window's name left behind by one
// that has gone, one that says it answers and never does.
TEST(FrameBeforeShowX11Test, isUnknownWhereNoWindowManagerAnswers)
{
    QWidget alone(nullptr, Qt::Window);
    EXPECT_EQ(desktop::frameExtentsBeforeShow(&alone), std::nullopt);

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t stale = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, stale, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t supporting = atom(c, "_NET_SUPPORTING_WM_CHECK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, supporting, XCB_ATOM_WINDOW, 32, 1, &stale);
    QWidget afterOneLeft(nullptr, Qt::Window);
    EXPECT_EQ(desktop::frameExtentsBeforeShow(&afterOneLeft), std::nullopt);
    xcb_delete_property(c, root, supporting);
    xcb_destroy_window(c, stale);
    x11_test::roundTrip(c);

    const WindowManager silent(WindowManager::Answers::Never);
    QWidget unanswered(nullptr, Qt::Window);
    EXPECT_EQ(desktop::frameExtentsBeforeShow(&unanswered), std::nullopt);
}

}  // namespace
