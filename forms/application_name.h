// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's name as the program gives it.
#pragma once

#include <QString>

namespace forms {

// The caption of every message box (Qt's application name). Not the display
// name: that would be appended to every window's title.
inline QString applicationName()
{
    return QStringLiteral("Шансолёт");
}

}  // namespace forms
