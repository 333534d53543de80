// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' pictures, compiled into the program as the XPM drawings they are.
#pragma once

#include <QIcon>
#include <QImage>

namespace forms {

// The program icon of both windows.
QIcon programIcon();

// The full-size drawing of the about item's menu picture.
QImage menuDrawing();

}  // namespace forms
