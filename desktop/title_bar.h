// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the game's windows ask for, and the title bar a window draws itself
// where the window system leaves it to the program.
#pragma once

#include <QColor>
#include <Qt>

class QPalette;
class QWidget;

namespace desktop {

// The frame every window of the game asks the window manager for, the one
// the own title bar below stands in for: a title with the system menu and a
// close button, and no minimise or maximise button, for a window of the
// given type (Qt::Window, Qt::Dialog).
constexpr Qt::WindowFlags titleAndCloseOnly(Qt::WindowType type)
{
    return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

// On Wayland the compositor draws a window's frame only where it offers to
// (xdg-decoration: KDE's KWin, sway); Qt's own frame elsewhere offers
// minimise and maximise on every window, which the game's windows must not.
// Where the compositor draws none (GNOME's mutter, Weston) this gives the
// window a title bar of its own instead: the window's icon, its title, and one
// close button, a real button named "Закрыть" that a screen reader can press.
// It acts as the desktop's title bars do: dragging it moves the window, a
// right click on it or a click on its icon opens the compositor's window
// menu, a double click does nothing (the window keeps its size). A line of
// one pixel outlines the whole window, so that it never runs into a window
// behind it. Its colours follow the desktop's palette (titleBarColours()).
// The bar takes the top of the window, so the window's contents (its layout,
// or its child widgets) move down by the bar's height: the window's
// contentsRect() is its client area. Elsewhere (X11, a compositor that
// decorates, tests on the offscreen platform) the window system's frame
// stays and this does nothing. Call in the window's constructor, before it is
// first shown.
void useOwnTitleBarWhereNeeded(QWidget* window);

// The bar's measures: the margin of its icon and its close button from the
// window's edges, and the close button's side.
inline constexpr int TitleBarMargin = 6;
inline constexpr int TitleBarCloseSize = 18;

// Whether windows get their title bar from useOwnTitleBarWhereNeeded().
bool drawsOwnTitleBars();

struct TitleBarColours {
    QColor ground;
    QColor title;
    QColor outline;
};

// The own title bar's colours under a palette, for an active or an inactive
// window: the window's ground, a shade darker (or lighter, in a dark theme)
// when active, the window text as the title, fainter when inactive but at
// TextContrast (contrast.h) or more; the outline stands out (3 : 1) from the
// window's ground, the bar's, and the palette's button ground, which is the
// main window's.
TitleBarColours titleBarColours(const QPalette& palette, bool active);

}  // namespace desktop
