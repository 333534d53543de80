// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// This layer on Windows, where the build takes this file instead of the Linux desktop's
// (desktop/CMakeLists.txt): no Wayland compositor, no session bus, no runtime folder or
// accessibility bus of the Linux desktop's; the frame, the system colours and the
// address space are asked of Windows.
#include <windows.h>

#include <QWidget>
#include <QWindow>

#include "desktop/frame_extents.h"
#include "desktop/platform.h"
#include "desktop/session.h"
#include "desktop/system_colours.h"
#include "desktop/window_system.h"
#include "desktop/workarounds/accessibility_bus.h"
#include "desktop/workarounds/runtime_folder.h"

namespace desktop {

bool compositorDecorates()
{
    return false;
}

// A window's class is X11's.
void nameWindowClass(QGuiApplication&, QLatin1StringView, QLatin1StringView) {}

bool showWindowMenu(QWindow*, QPoint)
{
    return false;
}

// Windows draws the frame from the window's style, and Qt reads its size off the style
// (AdjustWindowRectEx) as it makes the native window.
std::optional<QMargins> frameExtentsBeforeShow(QWidget* window)
{
    window->winId();
    const QWindow* native = window->windowHandle();
    if (!native)
        return std::nullopt;
    return native->frameMargins();
}

std::optional<QColor> systemColour(SystemColour colour)
{
    const COLORREF value = GetSysColor(colour == SystemColour::Desktop ? COLOR_DESKTOP : COLOR_GRADIENTACTIVECAPTION);
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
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

// Qt's Windows platform writes its messages through Qt alone.
void detail::holdWindowSystemLog(void (*)(const QByteArray&)) {}

// There is no X11 window manager to answer.
bool detail::answerWindowManager(QWidget*, const QWidget*, QSize)
{
    return false;
}

// Qt's runtime folder (QStandardPaths::RuntimeLocation) is a folder of the user's on
// Windows, and Qt asks for no sandbox there: there is none of Qt's to avoid.
void workaround::standInForMissingRuntimeFolder() {}

void workaround::endRuntimeFolderStandIn() {}

// Screen readers reach the program through UI Automation, which Qt serves in the
// program itself: there is no accessibility bus to hand on.
void workaround::reachAccessibilityBus(bool) {}

}  // namespace desktop
