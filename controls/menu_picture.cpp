// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Ground made transparent, then scaled without smoothing like a plain stretch.
#include "controls/menu_picture.h"

#include <QBitmap>
#include <QImage>

#include "controls/game_style.h"

namespace controls {

QPixmap menuPicture(const QImage& drawing)
{
    if (drawing.isNull())
        return {};
    const QRgb ground = drawing.pixel(0, drawing.height() - 1);
    QImage picture = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (line[x] == ground)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    const int size = GameStyle::MenuPictureSize;
    return QPixmap::fromImage(picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

}  // namespace controls
