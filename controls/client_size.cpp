// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The snap-back of a window's size.
#include "client_size.h"

#include <QWidget>

namespace controls {

void holdClientSize(QWidget* window, const QWidget* client, QSize size)
{
    constexpr Qt::WindowStates screenSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    // A maximized or full-screen window only loses that state here; its size is left for a later
    // call to correct.
    if (window->windowState() & screenSized) {
        window->setWindowState(window->windowState() & ~screenSized);
        return;
    }
    const QSize current = client->contentsRect().size();
    if (const int dh = size.height() - current.height(); dh != 0)
        window->resize(window->width(), window->height() + dh);
    // Measured afresh, not taken from current: the height's resize may have run this nested and
    // already corrected the width, and a stale difference would be added twice.
    if (const int dw = size.width() - client->contentsRect().width(); dw != 0)
        window->resize(window->width() + dw, window->height());
}

}  // namespace controls
