// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager of a test's own: the screen taken, windows mapped and configured as asked.
#include "tests/desktop/x11_window_manager.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QWidget>

#include <poll.h>

#include <array>
#include <cstring>
#include <utility>

namespace x11_test {

// Asks the server for the atom of that name and waits for the answer. The false lets the server
// make an atom it does not know yet, so XCB_NONE here means that no reply came, not that the name
// is new.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto found = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return found ? found->atom : XCB_NONE;
}

// The server handles a connection's requests in order, so an answer to this cheap question proves
// that those before it are done. The answer itself is thrown away.
void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

namespace {

// Qt's own connection, which Qt closes. It needs a running QGuiApplication on the xcb platform: on
// another one nativeInterface() gives null.
xcb_connection_t* qtConnection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

}  // namespace

QPoint placeOnServer(const QWidget& window)
{
    xcb_connection_t* c = qtConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Asked only for the root window. The x and y in this reply count from the parent, which need
    // not be the root, so the place comes from translating the window's own corner (0, 0) to the
    // root's coordinates.
    const auto root = reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr));
    const auto place = reply(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, root ? root->root : XCB_NONE, 0, 0), nullptr));
    return place ? QPoint(place->dst_x, place->dst_y) : QPoint(-1, -1);
}

QSize sizeOnServer(const QWidget& window)
{
    xcb_connection_t* c = qtConnection();
    const auto geometry =
        reply(xcb_get_geometry_reply(c, xcb_get_geometry(c, static_cast<xcb_window_t>(window.winId())), nullptr));
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

WindowManager::WindowManager(std::initializer_list<const char*> supported)
    : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
{
    xcb_connection_t* c = m_connection.get();
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const std::uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The server lets one client at a time select substructure redirect on a window and refuses a
    // second with an error. The checked request brings that error back here instead of into the
    // event queue.
    const auto error =
        reply(xcb_request_check(c, xcb_change_window_attributes_checked(c, m_root, XCB_CW_EVENT_MASK, &redirect)));
    EXPECT_FALSE(error) << "another window manager holds the screen";
    const xcb_window_t check = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, check, m_root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t supporting = atom(c, "_NET_SUPPORTING_WM_CHECK");
    // Both windows name the check window: a client follows the root's property to it and finds the
    // same value there, which shows that the manager is still alive and the property is no
    // leftover.
    for (const xcb_window_t window : {m_root, check})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, supporting, XCB_ATOM_WINDOW, 32, 1, &check);
    std::vector<xcb_atom_t> atoms;
    for (const char* name : supported)
        atoms.push_back(atom(c, name));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, m_root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    // What is announced is on the server before the constructor returns, so a client started next
    // finds it.
    roundTrip(c);
}

WindowManager::~WindowManager()
{
    // Does nothing if a derived destructor has stopped the thread already.
    stop();
    // Gone with its connection: its check window and its hold on the screen.
    xcb_delete_property(m_connection.get(), m_root, atom(m_connection.get(), "_NET_SUPPORTING_WM_CHECK"));
    roundTrip(m_connection.get());
}

void WindowManager::start()
{
    // Once per object: stop() leaves m_stop set, so a thread started after it would end at once.
    m_thread = std::thread([this] { run(); });
}

void WindowManager::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void WindowManager::run()
{
    xcb_connection_t* c = m_connection.get();
    while (!m_stop) {
        // Empties xcb's own queue before sleeping: poll() below watches the socket and would not
        // wake for events already read from it.
        while (const auto event = reply(xcb_poll_for_event(c))) {
            if (handle(event.get()))
                continue;
            // The top bit marks an event sent by another client with SendEvent; masked off, such
            // an event is handled as its plain type.
            switch (event->response_type & 0x7f) {
            case XCB_MAP_REQUEST:
                xcb_map_window(c, reinterpret_cast<const xcb_map_request_event_t*>(event.get())->window);
                break;
            case XCB_CONFIGURE_REQUEST:
                configureAsAsked(reinterpret_cast<const xcb_configure_request_event_t*>(event.get()));
                break;
            default:
                break;
            }
        }
        // Sends the maps and configures just queued; left in the buffer, they would keep a client
        // waiting through the sleep.
        xcb_flush(c);
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        // Wakes after 20 ms even without events, so that stop() is noticed on a quiet screen.
        poll(&socket, 1, 20);
    }
}

void WindowManager::configureAsAsked(const xcb_configure_request_event_t* request)
{
    std::vector<std::uint32_t> values;
    // In the order of the mask's bits, lowest first, because the server matches values to set bits
    // in that order. A request for 800 by 600 alone gives the mask 4 | 8 = 12 and the values {800,
    // 600}. Stacking is left out.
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
    xcb_configure_window(connection(), request->window, mask, values.data());
}

}  // namespace x11_test
