// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end, whatever Qt's teardown does.
//
// Qt's Wayland platform (6.4 to at least 6.8) can deadlock as it disconnects:
// its event thread, told to stop just after the GUI thread prepared a read
// for it, leaves without giving that read back; its frame-callback thread
// then waits in wl_display_read_events for a read that never comes, and the
// application object waits for that thread. The windows are gone by then:
// only the process lingers.
#pragma once

#include <chrono>

namespace desktop {

// Ends the process with that status, without its teardown, if it is still
// running once the grace has passed; a process that ends before ends as it
// would have.
void endProcessAfter(int status, std::chrono::milliseconds grace);

// On Wayland: endProcessAfter() with status 0 and a grace ample for Qt's
// teardown. Call it once the windows are gone and only the teardown is left.
void endEvenIfTeardownHangs();

}  // namespace desktop
