// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the program needs from the desktop session before its first window is made.
#pragma once

class QGuiApplication;

namespace desktop {

// Has Qt's own Russian texts installed the first time Qt may show one (not at
// start-up); on the Linux desktop it first makes the locale's character set
// UTF-8 where the environment sets none or another, and connects the session
// bus while the font database is read (both are needed before the first
// picture). Call once, right after the application object is made, before
// any other thread of the program starts.
void setUpSession(QGuiApplication& application);

}  // namespace desktop
