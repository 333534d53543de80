// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program needs from the desktop session before its first window is made.
#pragma once

class QGuiApplication;

namespace desktop {

// Where the session has no bus (none named, none in its runtime folder: a
// bare X session, ssh -X, a kiosk), the program does without one: libdbus
// would otherwise start a bus of its own on the X display (dbus-launch),
// which writes under ~/.dbus and /tmp and outlives the program. A bus that
// does not answer within two seconds (stopped, hung) is none either. Windows has
// no session bus: there is nothing to prepare. Call right before the
// application object is made.
void prepareSession();

// Whether the program does without a session bus (prepareSession()); on
// Windows always.
bool doingWithoutSessionBus();

// Has Qt's own Russian texts installed the first time Qt may show one (not at
// start-up); on the Linux desktop it first makes the locale's character set
// UTF-8 where the environment sets none or another, and connects the session
// bus while the font database is read (both are needed before the first
// picture). Call once, right after the application object is made, before
// any other thread of the program starts.
void setUpSession(QGuiApplication& application);

}  // namespace desktop
