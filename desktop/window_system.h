// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which window system runs the program, and what its compositor does for a window.
#pragma once

#include <QLatin1StringView>
#include <QPoint>

class QGuiApplication;
class QWindow;

namespace desktop {

// Whether the program runs natively on a Wayland compositor (Qt's wayland
// platform), rather than on X11, Xwayland or Qt's offscreen platform.
bool onWayland();

// Whether the program runs on an X server through Qt's own X11 platform
// (xcb), Xwayland included; not on Qt's offscreen platform, which may offer
// Qt's X11 interface with no connection behind it.
bool onX11();

// Call before the application object is made. On Wayland the frame is the
// compositor's where it offers one, else the program's own title bar: Qt's
// own client-side frame (its minimise and maximise buttons) stays off.
void prepareWindowSystem();

// Call once the application object is made: on X11 every window's class
// (WM_CLASS) is instance and windowClass, both Latin-1 as X11 has them, where
// Qt would give the application's name in UTF-8; the desktop entry's
// StartupWMClass names the instance. Elsewhere nothing changes.
void nameWindowClass(QGuiApplication& application, QLatin1StringView instance, QLatin1StringView windowClass);

// Whether the Wayland compositor draws the windows' frames itself when a
// window asks it to: it offers xdg-decoration (zxdg_decoration_manager_v1),
// as KDE's KWin and sway do and GNOME's mutter and Weston do not. Asked once,
// from the compositor's list of globals; false off Wayland.
bool compositorDecorates();

// Opens the compositor's window menu (move, resize, always on top, close:
// whatever that desktop offers) for window, at position in the window's own
// coordinates, as a press on a title bar does: xdg_toplevel.show_window_menu
// with the seat and serial of the latest input. Call it from the handler of
// the press. False where there is no such menu to ask for (X11, offscreen,
// a window not yet on the screen).
bool showWindowMenu(QWindow* window, QPoint position);

}  // namespace desktop
