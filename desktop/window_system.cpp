// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Which window system runs the program, by the name of Qt's platform.
#include "desktop/window_system.h"

#include <QGuiApplication>

namespace desktop {

void prepareWindowSystem()
{
    qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool onX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace desktop
