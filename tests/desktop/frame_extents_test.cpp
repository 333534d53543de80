// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager's frame, asked for before a window shows, on a real X
// display with a small window manager of the test's own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <poll.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "desktop/frame_extents.h"

// Places and frames as people read them, where a check fails.
void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << "(" << point.x() << ", " << point.y() << ")";
}

void PrintTo(const QMargins& frame, std::ostream* os)
{
    *os << "left " << frame.left() << ", top " << frame.top() << ", right " << frame.right() << ", bottom "
        << frame.bottom();
}

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto found = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return found ? found->atom : XCB_NONE;
}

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

// A window manager on a connection and a thread of its own. It takes the
// screen (and says so on the root window, as the frame's asker checks),
// maps and configures windows as asked, and answers a request for a frame
// as openbox does: it first tells the window a made-up place in a
// ConfigureNotify, then sets the window's _NET_FRAME_EXTENTS. Silent, it
// says it answers the request and never does.
class WindowManager {
public:
    enum class Answers { Yes, Never };

    explicit WindowManager(Answers answers = Answers::Yes)
        : m_answers(answers), m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        xcb_connection_t* c = m_connection.get();
        m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        m_request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
        m_extents = atom(c, "_NET_FRAME_EXTENTS");
        m_type = atom(c, "_NET_WM_WINDOW_TYPE");
        m_dialog = atom(c, "_NET_WM_WINDOW_TYPE_DIALOG");
        m_motif = atom(c, "_MOTIF_WM_HINTS");
        const std::uint32_t redirect =
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        const auto error =
            reply(xcb_request_check(c, xcb_change_window_attributes_checked(c, m_root, XCB_CW_EVENT_MASK, &redirect)));
        EXPECT_FALSE(error) << "another window manager holds the screen";
        const xcb_window_t check = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, check, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t supporting = atom(c, "_NET_SUPPORTING_WM_CHECK");
        for (const xcb_window_t window : {m_root, check})
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
        const std::array supported = {m_request, m_extents};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                            supported.size(), supported.data());
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        m_thread = std::thread([this] { run(); });
    }

    ~WindowManager()
    {
        m_stop = true;
        m_thread.join();
        // Gone with its connection: its check window and its hold on the screen.
        xcb_delete_property(m_connection.get(), m_root, atom(m_connection.get(), "_NET_SUPPORTING_WM_CHECK"));
        std::free(xcb_get_input_focus_reply(m_connection.get(), xcb_get_input_focus(m_connection.get()), nullptr));
    }

    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // The windows it was asked to frame.
    std::vector<xcb_window_t> asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    void run()
    {
        xcb_connection_t* c = m_connection.get();
        while (!m_stop) {
            while (const auto event = reply(xcb_poll_for_event(c)))
                handle(event.get());
            xcb_flush(c);
            pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&socket, 1, 20);
        }
    }

    void handle(const xcb_generic_event_t* event)
    {
        xcb_connection_t* c = m_connection.get();
        switch (event->response_type & 0x7f) {
        case XCB_MAP_REQUEST:
            xcb_map_window(c, reinterpret_cast<const xcb_map_request_event_t*>(event)->window);
            break;
        case XCB_CONFIGURE_REQUEST: {
            const auto* request = reinterpret_cast<const xcb_configure_request_event_t*>(event);
            std::vector<std::uint32_t> values;
            const std::array<std::pair<std::uint16_t, std::uint32_t>, 5> fields = {{
                {XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request->x)},
                {XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request->y)},
                {XCB_CONFIG_WINDOW_WIDTH, request->width},
                {XCB_CONFIG_WINDOW_HEIGHT, request->height},
                {XCB_CONFIG_WINDOW_BORDER_WIDTH, request->border_width},
            }};
            std::uint16_t mask = 0;
            for (const auto& [bit, value] : fields) {
                if (request->value_mask & bit) {
                    mask |= bit;
                    values.push_back(value);
                }
            }
            xcb_configure_window(c, request->window, mask, values.data());
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (message->type != m_request || m_answers == Answers::Never)
                break;
            {
                std::lock_guard lock(m_mutex);
                m_asked.push_back(message->window);
            }
            answer(message->window);
            break;
        }
        default:
            break;
        }
    }

    void answer(xcb_window_t window)
    {
        xcb_connection_t* c = m_connection.get();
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
        xcb_connection_t* c = m_connection.get();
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
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root = XCB_NONE;
    xcb_atom_t m_request = XCB_NONE;
    xcb_atom_t m_extents = XCB_NONE;
    xcb_atom_t m_type = XCB_NONE;
    xcb_atom_t m_dialog = XCB_NONE;
    xcb_atom_t m_motif = XCB_NONE;
    std::atomic<bool> m_stop = false;
    mutable std::mutex m_mutex;
    std::vector<xcb_window_t> m_asked;
    std::thread m_thread;
};

QMargins margins(const std::array<std::uint32_t, 4>& frame)
{
    return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]), static_cast<int>(frame[1]),
                    static_cast<int>(frame[3]));
}

// The window's place on the screen as the X server has it.
QPoint placeOnServer(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto root = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const auto place = reply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, root ? root->root : XCB_NONE, 0, 0), nullptr));
    return place ? QPoint(place->dst_x, place->dst_y) : QPoint(-1, -1);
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
    QTRY_COMPARE(window.windowHandle()->geometry().size(), QSize(220, 110));
    QTRY_COMPARE(placeOnServer(window), placed);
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
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    const WindowManager silent(WindowManager::Answers::Never);
    QWidget unanswered(nullptr, Qt::Window);
    EXPECT_EQ(desktop::frameExtentsBeforeShow(&unanswered), std::nullopt);
}

}  // namespace
