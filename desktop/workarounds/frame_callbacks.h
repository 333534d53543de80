// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, Qt's Wayland platform before 6.4.3: windows that go only once
// the compositor has shown their last frame.
//
// What breaks without it: Qt before 6.4.3 (Debian 12 has 6.4.2) takes a
// Wayland window's frame callback (the compositor's "that frame is on the
// screen") on a thread of its own, with no lock against the window being
// hidden or destroyed meanwhile: a window that goes just as its callback
// arrives takes the program down (the callback freed twice, or the window's
// lock destroyed while held). A message box put away with Enter, the about
// window closed, the main window at the end: any of them, now and then.
// Upstream: qtwayland commit eaa7c2632b ("Fix frame sync related to
// unprotected multithread access", in 6.4.3 as 551a788f;
// https://bugs.kde.org/show_bug.cgi?id=450003).
// What it does: with that Qt on Wayland, the program lets the awaited frame
// arrive first, and draws nothing new in the window that would await another.
// Elsewhere every function here returns at once.
// Shown by: ClosingWithoutSeatTest.windowsClosedJustAsTheirFramesArriveLeaveTheProgramRunning
// (tests/forms/form2_test.cpp, on Weston), which crashes within a few
// dozen windows without it.
// When it can go: once every Qt the game is built with is 6.4.3 or later
// (Debian 13 has 6.8), with this file, its calls in main(), the tests' mains,
// controls::MessageBox::done and tests/support/active_window.h.
#pragma once

class QGuiApplication;
class QWidget;

namespace desktop::workaround {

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

}  // namespace desktop::workaround
