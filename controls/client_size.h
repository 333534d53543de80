// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Holding a window's client area at a fixed size.
#pragma once

#include <QSize>

class QWidget;

namespace controls {

// Sets the client area's height, then its width, by resizing the window by
// the difference; a size already current changes nothing. Each resize of a
// shown window reports a new size at once, so a caller running this from its
// resize handler runs nested until the size is reached.
void holdClientSize(QWidget* window, const QWidget* client, QSize size);

}  // namespace controls
