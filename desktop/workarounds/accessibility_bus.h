// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, Qt 6.4: the accessibility bus, where a screen reader's launcher
// announced it, also for a game with no session bus.
//
// What breaks without it: Qt 6.4's accessibility bridge takes the
// accessibility bus from AT_SPI_BUS_ADDRESS, else asks the session bus for
// it; the address the bus launcher also leaves on an X display's root window
// (AT_SPI_BUS, at-spi-bus-launcher.c) it reads only once it has a session
// bus. And where it connects at once (AT_SPI_BUS_ADDRESS, the root window),
// it says so before the bridge listens, so it stays off: a game started with
// AT_SPI_BUS_ADDRESS, or without a session bus, is never seen by a screen
// reader. Upstream: qtbase v6.4.2, src/gui/accessible/linux/dbusconnection.cpp
// and qspiaccessiblebridge.cpp (the bridge connects to
// DBusConnection::enabledChanged only after making the connection); later
// Qt tells the bridge again once it listens. No report is known.
// What it does: without a session bus the program hands the root window's
// address on itself, and wherever the bus is named, the bridge is told it
// is on.
// Shown by: e2e.screenReaderReachesTheGameWithoutItsSessionBus (X11 and
// Wayland).
// When it can go: once the program no longer builds with a Qt whose bridge
// misses it (Debian 12 has 6.4.2).
// Installed by app::GameApplication, once the application object is made.
#pragma once

namespace desktop::workaround {

// Call once the application object is made and before the first question
// whether a screen reader is on (that makes the bridge); without the
// session bus when the program does without one.
void reachAccessibilityBus(bool withoutSessionBus);

}  // namespace desktop::workaround
