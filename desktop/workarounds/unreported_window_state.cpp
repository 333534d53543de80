// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A window manager's state that Qt's X11 platform does not report, read off the X window.
#include "desktop/workarounds/unreported_window_state.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <span>

#include "desktop/xcb_reply.h"

namespace desktop::workaround {

namespace {

// _NET_WM_STATE and the states that take the screen's size, asked for once.
struct StateAtoms {
    // XCB_NONE stays in all four fields when the atoms could not be had; the property request then
    // names no valid atom and brings no reply.
    xcb_atom_t state = XCB_NONE;
    xcb_atom_t fullScreen = XCB_NONE;
    xcb_atom_t maximisedVertically = XCB_NONE;
    xcb_atom_t maximisedHorizontally = XCB_NONE;
};

StateAtoms stateAtoms(xcb_connection_t* connection)
{
    // The order of the names is the order of the fields filled below.
    const auto atoms = internAtoms(connection, std::array<const char*, 4>{"_NET_WM_STATE", "_NET_WM_STATE_FULLSCREEN",
                                                                          "_NET_WM_STATE_MAXIMIZED_VERT",
                                                                          "_NET_WM_STATE_MAXIMIZED_HORZ"});
    if (!atoms)
        return {};
    return {(*atoms)[0], (*atoms)[1], (*atoms)[2], (*atoms)[3]};
}

// EWMH's request to remove one or two states (source: an application).
void askToRemove(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request,
                 xcb_atom_t first, xcb_atom_t second)
{
    // Zeroed, so data32[0] stays 0, which is EWMH's "remove" action.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    message.data.data32[1] = first;
    message.data.data32[2] = second;
    message.data.data32[3] = 1;
    // EWMH has the request sent to the root window with both substructure masks, which is how it
    // reaches the window manager.
    xcb_send_event(connection, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

}  // namespace

// Reads the state from the X server rather than from Qt. True means that a removal was requested,
// not that the window manager has carried it out. The window must not be null.
bool leaveUnreportedScreenSizedState(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // The handle is checked before winId(), which would otherwise create a native window.
    if (!connection || !window->windowHandle())
        return false;
    static const StateAtoms atoms = stateAtoms(connection);
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The length counts 32-bit units: up to 64 atoms are read.
    const auto property = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, id, atoms.state, XCB_ATOM_ATOM, 0, 64), nullptr));
    // A window without the property answers with format 0.
    if (!property || property->format != 32)
        return false;
    // The length comes in bytes: 12 bytes make 3 atoms. The span points into the reply, so
    // property must outlive it.
    const std::span states(static_cast<const xcb_atom_t*>(xcb_get_property_value(property.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(property.get())) / sizeof(xcb_atom_t));
    const auto holds = [&](xcb_atom_t state) { return std::ranges::find(states, state) != states.end(); };
    const bool fullScreen = holds(atoms.fullScreen);
    // One direction is enough to count, though the request below names both.
    const bool maximised = holds(atoms.maximisedVertically) || holds(atoms.maximisedHorizontally);
    if (!fullScreen && !maximised)
        return false;
    // The root window of the window's own screen.
    const auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (!geometry)
        return false;
    const xcb_window_t root = geometry->root;
    // A window both full-screen and maximised gets two requests.
    if (fullScreen)
        askToRemove(connection, root, id, atoms.state, atoms.fullScreen, XCB_NONE);
    if (maximised)
        askToRemove(connection, root, id, atoms.state, atoms.maximisedVertically, atoms.maximisedHorizontally);
    // No reply is awaited after this, so the queued requests could otherwise stay in the buffer.
    xcb_flush(connection);
    return true;
}

}  // namespace desktop::workaround
