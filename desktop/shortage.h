// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when memory or a thread cannot be had.
//
// Short of memory (a limit on its address space, ulimit -v), the program
// would otherwise end however the first allocation that failed makes it: an
// uncaught std::bad_alloc, or std::system_error from a thread that cannot
// start. Worse, Qt only warns when one of its own threads cannot start
// (QThread::start in qthread_unix.cpp, "QThread::start: Thread creation
// error") and then waits for it: the session bus's thread
// (QDBusConnectionManager, qdbusconnection.cpp, waits for every connection
// through it) and the X11 event reader (QXcbEventQueue) leave the program
// hanging with no window.
#pragma once

namespace desktop {

// Ends the program at once where its address space leaves less room than
// it takes to play (a limit, ulimit -v); and from now on a failed
// allocation, an exception that says memory or a thread could not be had,
// and Qt's warning that one of its threads could not start end it at once
// too. Each time: one line on its error output saying why, and exit status
// 1, without its teardown. Qt's other messages go where they went before.
// Call first thing in main(), before Qt starts a thread.
void endAtOnceWhenShort();

}  // namespace desktop
