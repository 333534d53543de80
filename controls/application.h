// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the application object needs before the game's first window is made.
#pragma once

class QApplication;

namespace controls {

// Makes the locale's character set UTF-8 where the environment sets none or
// another, installs the game's style and tooltip behaviour, has Qt's own Russian texts
// installed the first time Qt may show one (not at start-up), and leaves
// ending the run to the program (no quitting when the last window closes).
// Call once, right after the QApplication is created.
void setUpApplication(QApplication& application);

}  // namespace controls
