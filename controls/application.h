// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the application object needs before the game's first window is made.
#pragma once

class QApplication;

namespace controls {

// Installs the game's style and tooltip behaviour and the workarounds for
// Qt (workarounds/focus_reports.h), and leaves ending the run to the program (no quitting
// when the last window closes). Call once, right
// after the desktop session is set up (desktop::setUpSession).
void setUpControls(QApplication& application);

}  // namespace controls
