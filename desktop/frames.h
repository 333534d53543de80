// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that go only once the compositor has shown their last frame.
//
// Qt before 6.4.3 (Debian 12 has 6.4.2) takes a Wayland window's frame
// callback (the compositor's "that frame is on the screen") on a thread of its
// own, with no lock against the window being hidden or destroyed meanwhile: a
// window that goes just as its callback arrives takes the program down (the
// callback freed twice, or the window's lock destroyed while held). With that
// Qt on Wayland, the program lets the awaited frame arrive first, and draws
// nothing new in the window that would await another.
#pragma once

class QGuiApplication;
class QWidget;

namespace desktop {

// Whether windows must wait for their frames before they go: Qt's Wayland
// platform before 6.4.3.
bool framesRaceWithClosing();

// Where framesRaceWithClosing(): stops the window drawing and waits until
// the frame it awaits, if any, has come (for at most a second: a compositor
// that shows nothing for that long sends no frame callbacks), handling no
// input meanwhile. The window draws again once it is shown again. Elsewhere
// it returns at once.
void letFrameLand(QWidget* window);

// letFrameLand() for every window shown: before the program's windows go at
// its end, and before a test's.
void letFramesLand();

// Where framesRaceWithClosing(): every window closed (the close button, a
// menu or tooltip put away, the main window ending the run) first lets its
// frame land. A dialog that hides without a close event (QDialog::done)
// calls letFrameLand() itself.
void letFramesLandBeforeWindowsClose(QGuiApplication& application);

}  // namespace desktop
