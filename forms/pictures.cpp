// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' pictures, read from the XPM drawings compiled in as C arrays.
#include "forms/pictures.h"

#include <QPixmap>

// Read straight from memory: an image reader would first load every image
// format plugin to probe the picture, which costs start-up time and memory.
#include "forms/art/menu_picture.xpm"
#include "forms/art/shansolet.xpm"

namespace forms {

QIcon programIcon()
{
    // Read once for both windows.
    static const QImage icon(shansolet_xpm);
    return QIcon(QPixmap::fromImage(icon));
}

QImage menuDrawing()
{
    return QImage(menu_picture_xpm);
}

}  // namespace forms
