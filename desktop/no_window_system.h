// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when it has nowhere to show a window.
//
// Where Qt can start no window system (no display named, a display that does
// not answer, no Wayland compositor, a platform Qt does not have), Qt writes
// four or five lines of its own, the last one advising to reinstall, and
// aborts (QGuiApplicationPrivate::createPlatformIntegration). Nothing is
// wrong with the program then, and reinstalling mends nothing.
#pragma once

namespace desktop {

// Call right before the application object is made. From now until
// windowSystemStarted(), what Qt and Wayland's client library say while the
// window system starts is held back; where it cannot start, the program ends
// at once with one line on its error output saying what is missing, and exit
// status 1.
void endAtOnceWithoutWindowSystem();

// Call once the application object is made: what was held back goes on to the
// error output as it would have, and from now on Qt's messages go where they
// went before.
void windowSystemStarted();

}  // namespace desktop
