// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, openbox (and Qt's X11 platform): the window manager is asked
// for a window's frame on a stand-in, never on the window itself.
//
// What breaks without it: openbox 3.6 answers _NET_REQUEST_FRAME_EXTENTS by
// managing the asked window for a moment ("Pretend-managing window" in its
// debug log): it places it at (0, 0) and sends it a synthetic
// ConfigureNotify that says the window is at (1, 20). Qt's X11 platform takes
// a synthetic ConfigureNotify's place as the window's own
// (QXcbWindow::handleConfigureNotifyEvent), and sends it with the window's
// next resize: the main window's frame, centred as it first shows, goes to
// the screen's corner, now and then, under load.
// Upstream: openbox's client.c, client_fake_manage(); no report is known.
// What it does: an unmapped window of our own, on a connection of our own,
// with the window's size and the properties that decide a frame, is asked
// instead; whatever the window manager tells it goes to that connection.
// Shown by: FrameBeforeShowX11Test.leavesTheWindowWhereItIsPutAfterTheAnswer
// (tests/desktop/frame_extents_test.cpp), with a window manager that answers
// as openbox does.
// When it can go: once openbox no longer tells the asked window a place, or
// Qt no longer takes a synthetic ConfigureNotify's place for the window's.
#pragma once

#include <xcb/xcb.h>

#include <span>

namespace desktop::workaround {

// An unmapped window of our own that stands in for the window when the
// window manager is asked for its frame: the same size and the same
// properties (type, decorations, size hints, name and class, owner), but for
// the ones not copied. The stand-in's property changes come to the
// connection it is made on, and it goes with that connection. None if the
// window cannot be read.
xcb_window_t standInFor(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                        std::span<const xcb_atom_t> notCopied);

}  // namespace desktop::workaround
