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
#include <optional>
#include <span>

#include "desktop/window_system.h"
#include "desktop/workarounds/frame_request_stand_in.h"
#include "desktop/xcb_reply.h"

namespace desktop {

namespace {

// How long a window manager that says it answers may take to answer.
constexpr int AnswerWaitMs = 250;

// The names the question takes.
struct Atoms {
    xcb_atom_t supportingWmCheck;
    xcb_atom_t supported;
    xcb_atom_t requestFrameExtents;
    xcb_atom_t frameExtents;
    xcb_atom_t protocols;
    xcb_atom_t icon;
};

// None if one is not answered.
std::optional<Atoms> internAtoms(xcb_connection_t* connection)
{
    const auto atoms = desktop::internAtoms(
        connection, std::array<const char*, 6>{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                               "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS", "WM_PROTOCOLS",
                                               "_NET_WM_ICON"});
    if (!atoms)
        return std::nullopt;
    const auto [supportingWmCheck, supported, requestFrameExtents, frameExtents, protocols, icon] = *atoms;
    return Atoms{supportingWmCheck, supported, requestFrameExtents, frameExtents, protocols, icon};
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

// The one window that a window's property names, or none.
xcb_window_t windowNamed(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name)
{
    const auto named = property(connection, window, name, XCB_ATOM_WINDOW, 1);
    const auto windows = values<xcb_window_t>(named);
    return windows.size() == 1 ? windows[0] : XCB_NONE;
}

// A running window manager names its check window on the root and on the
// check window itself; a property left behind by one that has gone names a
// window that no longer says so.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supportingWmCheck)
{
    const xcb_window_t check = windowNamed(connection, root, supportingWmCheck);
    return check != XCB_NONE && windowNamed(connection, check, supportingWmCheck) == check;
}

// Whether the window manager lists the request among those it answers (_NET_SUPPORTED on the root).
bool supports(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t request)
{
    const auto list = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    const auto requests = values<xcb_atom_t>(list);
    return std::ranges::find(requests, request) != requests.end();
}

// Returns once the server has done all the connection asked before.
void roundTrip(xcb_connection_t* connection)
{
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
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

// Asks the window manager to set the window's _NET_FRAME_EXTENTS.
void requestFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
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

// The property's values: left, right, top, bottom, in device pixels.
using Extents = std::array<std::uint32_t, 4>;

// The window's _NET_FRAME_EXTENTS once the window manager has set it, or none by the deadline.
std::optional<Extents> awaitFrameExtents(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t frameExtents,
                                         const QDeadlineTimer& deadline)
{
    do {
        const auto answer = property(connection, window, frameExtents, XCB_ATOM_CARDINAL, 4);
        if (const auto extents = values<std::uint32_t>(answer); extents.size() == 4)
            return Extents{extents[0], extents[1], extents[2], extents[3]};
    } while (propertyChanges(connection, window, frameExtents, deadline));
    return std::nullopt;
}

// The frame the window manager gives the window, asked for on a stand-in
// (frame_request_stand_in.h) made on a connection of our own.
std::optional<Extents> askOnStandIn(QNativeInterface::QX11Application& x11, xcb_window_t root, xcb_window_t window,
                                    const Atoms& atoms)
{
    const Connection own = ownConnection(x11);
    if (!own)
        return std::nullopt;
    // Not what the window answers to (the stand-in answers nothing: a
    // window manager must not wait for it), nor its pictures.
    const std::array notCopied = {atoms.protocols, atoms.icon};
    const xcb_window_t standIn = workaround::standInFor(own.get(), root, window, notCopied);
    if (standIn == XCB_NONE)
        return std::nullopt;
    requestFrameExtents(own.get(), root, standIn, atoms.requestFrameExtents);
    return awaitFrameExtents(own.get(), standIn, atoms.frameExtents, QDeadlineTimer(AnswerWaitMs));
}

// The extents in the window's device-independent pixels.
QMargins deviceIndependent(const Extents& extents, const QWidget* window)
{
    const qreal scale = window->windowHandle() ? window->windowHandle()->devicePixelRatio() : 1.0;
    return QMargins(qRound(extents[0] / scale), qRound(extents[2] / scale), qRound(extents[1] / scale),
                    qRound(extents[3] / scale));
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
    const std::optional<Atoms> atoms = internAtoms(connection);
    if (!atoms)
        return std::nullopt;
    const xcb_window_t root = rootWindow(*x11, connection);
    if (!windowManagerRuns(connection, root, atoms->supportingWmCheck) ||
        !supports(connection, root, atoms->supported, atoms->requestFrameExtents))
        return std::nullopt;
    // Asked only now, so that the window is not made before its time where
    // no one would answer. Its properties, set on Qt's connection, are on
    // the server once a round trip there has come back.
    const auto id = static_cast<xcb_window_t>(window->winId());
    roundTrip(connection);
    const std::optional<Extents> extents = askOnStandIn(*x11, root, id, *atoms);
    if (!extents)
        return std::nullopt;
    return deviceIndependent(*extents, window);
}

}  // namespace desktop
