// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// This layer on Windows, where the build takes this file instead of the Linux desktop's
// (desktop/CMakeLists.txt): no Wayland compositor, no X11 window manager to ask for a
// frame before a window shows, no session bus.
#include "frame_extents.h"
#include "session_platform.h"
#include "window_system.h"

namespace desktop {

bool compositorDecorates()
{
    return false;
}

bool showWindowMenu(QWindow*, QPoint)
{
    return false;
}

std::optional<QMargins> frameExtentsBeforeShow(QWidget*)
{
    return std::nullopt;
}

// Qt talks to Windows in UTF-16 whatever the code page, and serves screen readers through
// UI Automation in the program itself: there is nothing to prepare.
void detail::setUpPlatformSession() {}

}  // namespace desktop
