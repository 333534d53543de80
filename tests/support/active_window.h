// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the window system: for a window to become the active one, and
// for the frames a test's windows are waiting for before they go.
#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "desktop/workarounds/frame_callbacks.h"
#include "desktop/window_system.h"

namespace forms::testing {

// Waits until the window is the active one. Where Qt cannot activate a
// window on request (Wayland, where only the compositor activates windows),
// QTest::qWaitForWindowActive waits only for the window to be exposed; a
// compositor with a seat then activates a window as it maps it, a moment
// later, and this waits for that. A compositor without a seat activates no
// window: there the exposed window is all there is to wait for. Qt does not
// tell whether the compositor has a seat: tests/harness/on_display.py does,
// in SHANSOLET_TESTS_SEAT.
inline bool waitUntilActive(QWidget& window)
{
    if (!desktop::onWayland())
        return QTest::qWaitForWindowActive(&window);
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    // The application's active window, not QWidget::isActiveWindow(): that
    // one also asks the platform, which knows a moment before the application.
    return !qEnvironmentVariableIsSet("SHANSOLET_TESTS_SEAT") ||
           QTest::qWaitFor([&] { return QApplication::activeWindow() == window.window(); });
}

// Lets the frames the test's windows wait for arrive before the windows go,
// as the game's own windows do when they close (desktop/workarounds/frame_callbacks.h): declared
// as a fixture's last member, or after a test's last window.
class FramesLandFirst {
public:
    FramesLandFirst() = default;
    FramesLandFirst(const FramesLandFirst&) = delete;
    FramesLandFirst& operator=(const FramesLandFirst&) = delete;
    ~FramesLandFirst() { desktop::workaround::letFramesLand(); }
};

}  // namespace forms::testing
