// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// This layer on Windows, where the build takes this file instead of the Linux desktop's
// (desktop/CMakeLists.txt): no Wayland compositor, no X11 window manager to ask for a
// frame before a window shows, no session bus, no runtime folder or accessibility bus of
// the Linux desktop's; the address space is asked of Windows.
#include <windows.h>

#include "frame_extents.h"
#include "platform.h"
#include "session.h"
#include "window_system.h"
#include "workarounds/accessibility_bus.h"
#include "workarounds/runtime_folder.h"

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

// Windows has no session bus: the program always does without one, and there is
// nothing to keep it from starting one.
void prepareSession() {}

bool doingWithoutSessionBus()
{
    return true;
}

// Qt talks to Windows in UTF-16 whatever the code page, and serves screen readers through
// UI Automation in the program itself: there is nothing to prepare.
void detail::setUpPlatformSession() {}

bool detail::addressSpaceHasRoomFor(std::size_t bytes)
{
    // Only address space is reserved: nothing is committed.
    void* room = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!room)
        return false;
    VirtualFree(room, 0, MEM_RELEASE);
    return true;
}

// Qt's runtime folder (QStandardPaths::RuntimeLocation) is a folder of the user's on
// Windows, and Qt asks for no sandbox there: there is none of Qt's to avoid.
void workaround::standInForMissingRuntimeFolder() {}

void workaround::endRuntimeFolderStandIn() {}

// Screen readers reach the program through UI Automation, which Qt serves in the
// program itself: there is no accessibility bus to hand on.
void workaround::reachAccessibilityBus(bool) {}

}  // namespace desktop
