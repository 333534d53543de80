// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, Qt's X11 platform (with fluxbox): a full-screen or maximised
// state that Qt does not report is read off the X window, and left.
//
// What breaks without it: Qt's X11 platform takes the deletion of a window's
// _NET_WM_STATE for nothing (QXcbWindow::handlePropertyNotifyEvent returns
// on a deleted property) and reports a state it reads only when it differs
// from the last one it reported. fluxbox 1.3.5 deletes the property once a
// window has no state left, so after the game has left a full-screen or
// maximised state once, the same state given again is never reported: the
// window stays full screen (maximised), its title bar off the screen.
// Upstream: qtbase, src/plugins/platforms/xcb/qxcbwindow.cpp,
// QXcbWindow::handlePropertyNotifyEvent (6.4 and 6.8 alike); no report is
// known.
// What it does: reads the X window's _NET_WM_STATE and, where it holds a
// full-screen or maximised state, asks the window manager to remove it as
// Qt would have (EWMH's _NET_WM_STATE request to the root window).
// Shown by: e2e.x11.fluxbox.imposedStatesAreLeftForThePlaceBefore, whose
// second full-screen and maximised states of each window Qt does not report.
// When it can go: once Qt takes a deleted _NET_WM_STATE for no state.
#pragma once

class QWidget;

namespace desktop::workaround {

// Called where Qt reports no full-screen or maximised state for the mapped
// window: whether the X window has one all the same, and if so, asks the
// window manager to take it away.
bool leaveUnreportedScreenSizedState(QWidget* window);

}  // namespace desktop::workaround
