// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the session bus answers, asked without libdbus.
#pragma once

#include <QByteArray>

#include <chrono>

namespace desktop::detail {

// The time a session bus has to answer before the program does without it.
// A bus that runs answers the first step of a connection (its authentication)
// in a fraction of a millisecond, one read and one write; even swapped out, a
// bus that runs is paged in well within this. A stopped or hung bus never
// answers, and libdbus, and so Qt, would wait for it for ever, before the
// first window. Two seconds: the most a player waits for a bus that is not
// there, and more than a bus that is there needs on a loaded machine.
inline constexpr std::chrono::milliseconds SessionBusAnswersWithin{2000};

// Whether a bus at address (D-Bus's address syntax: one or more of
// "unix:path=…" or "unix:abstract=…", separated by semicolons) answers
// within the time given. Only the first step of a connection is taken, and
// the connection closed: nothing of the bus is used. An address of another
// kind (tcp:, launchd:, autolaunch:, …) is taken to answer: libdbus decides
// what it does, as it did before.
bool sessionBusAnswers(const QByteArray& address, std::chrono::milliseconds within);

}  // namespace desktop::detail
