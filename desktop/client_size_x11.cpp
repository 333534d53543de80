// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Asking an X server for a window's size, leaving Qt's idea of it as it is.
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>

#include "desktop/platform.h"

namespace desktop {

void detail::askForWindowSize(QWidget* window, QSize size)
{
    // Qt's own resize would take the size at once, before the window
    // manager answers, and send the place Qt last heard of with it (the
    // corner of a full-screen state just left): the size alone is asked for,
    // and Qt hears of it as the X window changes, or never.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const QWindow* native = window->windowHandle();
    if (!connection || !native)
        return;
    const qreal scale = native->devicePixelRatio();
    const std::array<std::uint32_t, 2> values = {static_cast<std::uint32_t>(qRound(size.width() * scale)),
                                                 static_cast<std::uint32_t>(qRound(size.height() * scale))};
    xcb_configure_window(connection, static_cast<xcb_window_t>(native->winId()),
                         XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values.data());
    xcb_flush(connection);
}

}  // namespace desktop
