// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The snap-back of a window's size.
#include "desktop/client_size.h"

#include <QWidget>

#include "desktop/platform.h"

namespace desktop {

void holdClientSize(QWidget* window, const QWidget* client, QSize size)
{
    if (detail::answerWindowManager(window, client, size))
        return;
    constexpr Qt::WindowStates screenSized = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window->windowState() & screenSized) {
        window->setWindowState(window->windowState() & ~screenSized);
        return;
    }
    const QSize current = client->contentsRect().size();
    if (current != size) {
        // The size it was fixed at before no longer holds the client area.
        window->setMinimumSize(0, 0);
        window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (const int dh = size.height() - current.height(); dh != 0)
        window->resize(window->width(), window->height() + dh);
    if (const int dw = size.width() - client->contentsRect().width(); dw != 0)
        window->resize(window->width() + dw, window->height());
    // The window system learns the size as the only one (minimum = maximum):
    // desktops then offer no maximise and no resizing, and tiling ones
    // (sway) float the window at its size instead of stretching it over a
    // tile. Set once the client area has its size, so it holds the menu bar
    // and a title bar the window draws itself; a later change of those
    // resizes the window again first, then sets the new size here.
    if (client->contentsRect().size() == size && (window->minimumSize() != window->size() ||
                                                  window->maximumSize() != window->size()))
        window->setFixedSize(window->size());
}

}  // namespace desktop
