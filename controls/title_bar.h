// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The title bar a window draws itself where the window system leaves it to the program.
#pragma once

class QWidget;

namespace controls {

// On Wayland a window's frame is the program's own. Qt's default one offers
// minimise and maximise on every window, which the game's windows must not;
// there, this gives the window a title bar of its own instead: the window's
// icon, its title, and one close button, a real button named "Закрыть" that a
// screen reader can press. Dragging the bar moves the window.
// The bar takes the top of the window, so the window's contents (its layout,
// or its child widgets) move down by the bar's height: the window's
// contentsRect() is its client area. Elsewhere (X11, tests on the offscreen
// platform) the window manager's frame stays and this does nothing. Call in
// the window's constructor, before it is first shown.
void useOwnTitleBarWhereNeeded(QWidget* window);

// Whether windows get their title bar from useOwnTitleBarWhereNeeded().
bool drawsOwnTitleBars();

}  // namespace controls
