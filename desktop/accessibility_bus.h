// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility bus, where a screen reader's launcher announced it, also
// for a game with no session bus.
//
// Qt's accessibility bridge (Qt 6.4, dbusconnection.cpp) takes the
// accessibility bus from AT_SPI_BUS_ADDRESS, else asks the session bus for
// it; the address the bus launcher also leaves on an X display's root window
// (AT_SPI_BUS, at-spi-bus-launcher.c) it reads only once it has a session
// bus. And where it connects at once (AT_SPI_BUS_ADDRESS, the root window),
// it says so before the bridge listens (qspiaccessiblebridge.cpp connects
// to DBusConnection::enabledChanged only after making the connection), so
// it stays off: only an address that comes later, from the session bus,
// switches it on. Later Qt tells the bridge again once it listens. Without
// a session bus the program hands the root window's address on itself, and
// wherever the bus is named, the bridge is told it is on; this can go once
// the program no longer builds with a Qt whose bridge misses it (Debian 12
// has 6.4.2).
#pragma once

namespace desktop {

// Call once the application object is made and before the first question
// whether a screen reader is on (that makes the bridge); without the
// session bus when the program does without one.
void reachAccessibilityBus(bool withoutSessionBus);

}  // namespace desktop
