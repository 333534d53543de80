// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Asking an X11 window manager for a window's frame before the window is mapped.
#include "desktop/frame_extents.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <X11/Xlib.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>

#include "desktop/window_system.h"
#include "desktop/workarounds/frame_request_stand_in.h"

namespace desktop {

namespace {

// How long a window manager that says it answers may take to answer.
constexpr int AnswerWaitMs = 250;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* value)
{
    return Reply<T>(value, &std::free);
}

Reply<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                         xcb_atom_t type, std::uint32_t length)
{
    return reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, name, type, 0, length), nullptr));
}

// The values of a 32-bit property, or none.
template <typename T>
std::span<const T> values(const Reply<xcb_get_property_reply_t>& reply)
{
    if (!reply || reply->format != 32)
        return {};
    return {static_cast<const T*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get())) / sizeof(T)};
}

// The root window of the screen Qt opened.
xcb_window_t rootWindow(QNativeInterface::QX11Application& x11, xcb_connection_t* connection)
{
    int screen = 0;
    if (Display* display = x11.display())
        screen = DefaultScreen(display);
    xcb_screen_iterator_t roots = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; roots.rem > 1 && screen > 0; --screen)
        xcb_screen_next(&roots);
    return roots.data->root;
}

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of our own to the display Qt opened, whose events no one else
// reads: Qt's connection has a thread of its own that takes every event.
Connection ownConnection(QNativeInterface::QX11Application& x11)
{
    Display* display = x11.display();
    Connection connection(xcb_connect(display ? DisplayString(display) : nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return Connection(nullptr, &xcb_disconnect);
    return connection;
}

// Waits until the window's property changes (a PropertyNotify on a
// connection that selected PropertyChangeMask on the window), or the deadline
// passes. False then, or when the connection breaks.
bool propertyChanges(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                     const QDeadlineTimer& deadline)
{
    while (true) {
        // What the connection has already read first, then what comes on its socket.
        while (const auto event = reply(xcb_poll_for_event(connection))) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == window && notify->atom == name && notify->state == XCB_PROPERTY_NEW_VALUE)
                return true;
        }
        if (xcb_connection_has_error(connection) || deadline.hasExpired())
            return false;
        pollfd socket{xcb_get_file_descriptor(connection), POLLIN, 0};
        const auto wait = static_cast<int>(std::min<qint64>(deadline.remainingTime(), INT_MAX));
        if (poll(&socket, 1, wait) < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

std::optional<QMargins> frameExtentsBeforeShow(QWidget* window)
{
    // From the window's show event on, the widget counts as visible; its
    // native window is mapped only after that event.
    if (const QWindow* native = window->windowHandle(); !onX11() || (native && native->isVisible()))
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;

    const std::array<const char*, 6> names = {"_NET_SUPPORTING_WM_CHECK",   "_NET_SUPPORTED",
                                              "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                              "WM_PROTOCOLS",               "_NET_WM_ICON"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] = xcb_intern_atom(connection, false, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto atom = reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        if (!atom)
            return std::nullopt;
        atoms[i] = atom->atom;
    }
    const auto [supportingWmCheck, supported, requestFrameExtents, frameExtents, protocols, icon] = atoms;

    const xcb_window_t root = rootWindow(*x11, connection);

    // A running window manager names its check window on the root and on
    // the check window itself; a property left behind by one that has gone
    // names a window that no longer says so.
    const auto check = property(connection, root, supportingWmCheck, XCB_ATOM_WINDOW, 1);
    const auto checkWindow = values<xcb_window_t>(check);
    if (checkWindow.size() != 1)
        return std::nullopt;
    const auto again = property(connection, checkWindow[0], supportingWmCheck, XCB_ATOM_WINDOW, 1);
    const auto confirmed = values<xcb_window_t>(again);
    if (confirmed.size() != 1 || confirmed[0] != checkWindow[0])
        return std::nullopt;
    const auto supportedList = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    const auto supportedAtoms = values<xcb_atom_t>(supportedList);
    if (std::find(supportedAtoms.begin(), supportedAtoms.end(), requestFrameExtents) == supportedAtoms.end())
        return std::nullopt;

    // Asked only now, so that the window is not made before its time where
    // no one would answer. Its properties, set on Qt's connection, are on
    // the server once a round trip there has come back.
    const auto id = static_cast<xcb_window_t>(window->winId());
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    const Connection own = ownConnection(*x11);
    if (!own)
        return std::nullopt;
    // Not what the window answers to (the stand-in answers nothing: a
    // window manager must not wait for it), nor its pictures.
    const std::array notCopied = {protocols, icon};
    const xcb_window_t standIn = workaround::standInFor(own.get(), root, id, notCopied);
    if (standIn == XCB_NONE)
        return std::nullopt;

    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = standIn;
    request.type = requestFrameExtents;
    xcb_send_event(own.get(), false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(own.get());

    // The property's values: left, right, top, bottom.
    const qreal scale = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    const QDeadlineTimer deadline(AnswerWaitMs);
    do {
        const auto answer = property(own.get(), standIn, frameExtents, XCB_ATOM_CARDINAL, 4);
        if (const auto extents = values<std::uint32_t>(answer); extents.size() == 4) {
            return QMargins(qRound(extents[0] / scale), qRound(extents[2] / scale), qRound(extents[1] / scale),
                            qRound(extents[3] / scale));
        }
    } while (propertyChanges(own.get(), standIn, frameExtents, deadline));
    return std::nullopt;
}

}  // namespace desktop
