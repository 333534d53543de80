// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of a menu item, made once from its full-size drawing.
#pragma once

#include <QPixmap>

class QImage;

namespace controls {

// Scales the drawing into the menu's picture box; the colour of its
// bottom-left pixel (its ground) becomes transparent, so only the strokes show
// over the menu.
QPixmap menuPicture(const QImage& drawing);

}  // namespace controls
