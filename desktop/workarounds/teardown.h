// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, Qt's Wayland platform: the program's end, whatever Qt's
// teardown does.
//
// What breaks without it: Qt's Wayland platform (6.4 to at least 6.8) can
// deadlock as it disconnects. Its event thread, told to stop just after the
// GUI thread prepared a read for it, leaves without giving that read back;
// its frame-callback thread then waits in wl_display_read_events for a read
// that never comes, and the application object waits for that thread. The
// windows are gone by then: only the process lingers, now and then, under
// load. Upstream: qtwayland's src/client/qwaylanddisplay.cpp, EventThread::run
// (the thread leaves its loop when told to quit without wl_display_cancel_read
// for a read prepared for it), alike from v6.4.2 to its current source; no
// upstream report is known.
// What it does: once the windows are gone, on Wayland, the process ends with
// status 0 ten seconds later if the teardown has not ended it, and says so on
// its error output (TeardownRescued); the end-to-end tests fail on that line.
// Shown by: EndingDeathTest.* (tests/desktop/teardown_test.cpp).
// When it can go: once Qt's event thread gives back a read prepared for it
// before it stops, with this file and its call in main().
#pragma once

#include <chrono>

namespace desktop::workaround {

// What the program writes on its error output when it ends without its
// teardown.
inline constexpr char TeardownRescued[] = "The program's teardown did not finish in time: it ends without it.";

// Ends the process with that status, without its teardown, if it is still
// running once the grace has passed; a process that ends before ends as it
// would have.
void endProcessAfter(int status, std::chrono::milliseconds grace);

// On Wayland: endProcessAfter() with status 0 and a grace ample for Qt's
// teardown. Call it once the windows are gone and only the teardown is left.
void endEvenIfTeardownHangs();

}  // namespace desktop::workaround
