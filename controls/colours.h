// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour names the windows use, resolved to real colours in one table.
#pragma once

#include <QColor>
#include <QStringView>

namespace controls {

// The colour of a name such as "clSkyBlue" or "clBtnFace": the fixed colours
// with their RGB values, the system colours from the desktop's palette or a
// fixed stand-in. An unknown name gives an invalid QColor.
QColor namedColour(QStringView name);

}  // namespace controls
