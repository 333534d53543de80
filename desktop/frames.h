// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Windows that go only once the compositor has shown their last frame.
//
// Qt before 6.4.3 (Debian 12 has 6.4.2) takes a Wayland window's frame
// callback (the compositor's "that frame is on the screen") on a thread of its
// own, with no lock against the window being hidden or destroyed meanwhile: a
// window that goes just as its callback arrives takes the program down (the
// callback freed twice, or the window's lock destroyed while held). With that
// Qt on Wayland, the program lets the awaited frames arrive first.
#pragma once

class QGuiApplication;

namespace desktop {

// Whether windows must wait for their frames before they go: Qt's Wayland
// platform before 6.4.3.
bool framesRaceWithClosing();

// Where framesRaceWithClosing(): waits until no visible window waits for a
// frame any more, each for at most two frames (and Qt's own frame timeout,
// 100 ms, each), handling no input meanwhile. Elsewhere it returns at once.
void letFramesLand();

// Where framesRaceWithClosing(): every window closed (the close button, a
// menu or tooltip put away, the main window ending the run) first lets the
// frames land. A dialog that hides without a close event (QDialog::done) calls
// letFramesLand() itself.
void letFramesLandBeforeWindowsClose(QGuiApplication& application);

}  // namespace desktop
