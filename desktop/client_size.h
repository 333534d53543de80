// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a window's client area at a fixed size.
#pragma once

#include <QSize>

class QWidget;

namespace desktop {

// Sets the client area's height, then its width, by resizing the window by
// the difference; a size already current changes nothing. Each resize of a
// shown window reports a new size at once, so a caller running this from its
// resize handler runs nested until the size is reached. The client area is
// the client widget's contentsRect(): below a title bar the window draws
// itself, that is the window's own contentsRect(). Once the client area has
// its size, the window's size is also its minimum and maximum, which the
// window system is told.
//
// Called from the window's show event as well as from its resize handler,
// so that the window system learns the size as the only one with the window
// itself, before it is first mapped: a window manager or compositor decides
// then whether the window floats at its own size (i3, sway) and which
// actions its frame offers (KWin's maximise button).
//
// A maximised or full-screen window cannot keep its size: the window system
// has promised the screen's size, and on Wayland a window drawn at another
// size in those states breaks the protocol. Such a window is put back to its
// normal state instead, and the size rule holds again from the resize that
// follows.
//
// On X11, once the window is mapped and the window manager knows its one
// size, the window manager has the last word: a state it gives the window
// all the same is left as it comes (with or without a resize) and the window
// goes back to the place it stood at before; another size is asked back
// once, and where the window manager keeps it (a tiling one's tile) the
// window fills it, the client area larger than its size.
void holdClientSize(QWidget* window, const QWidget* client, QSize size);


}  // namespace desktop
