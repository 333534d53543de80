// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's set-up, in the order each part needs.
#include "app/game_application.h"

#include "forms/application_name.h"
#include "controls/application.h"
#include "desktop/no_window_system.h"
#include "desktop/session.h"
#include "desktop/window_system.h"
#include "desktop/workarounds/accessibility_bus.h"
#include "desktop/workarounds/runtime_folder.h"

namespace app {

detail::BeforeApplication::BeforeApplication(char** argv) : argc(argv && argv[0] ? 1 : 0)
{
    // In a GNOME session Qt draws with GTK's palette and so loads GTK, whose
    // own accessibility bridge would announce a second, empty application
    // under the game's process; Qt's bridge already serves the windows.
    qputenv("NO_AT_BRIDGE", "1");
    desktop::prepareWindowSystem();
    desktop::prepareSession();
    // Qt 6.4 would make a runtime folder of its own as the application
    // object is made (desktop/workarounds/runtime_folder.h).
    desktop::workaround::standInForMissingRuntimeFolder();
    // Where there is nowhere to show a window, one line of the program's and
    // its end, not Qt's advice to reinstall and its abort.
    desktop::endAtOnceWithoutWindowSystem();
}

GameApplication::GameApplication(char** argv) : BeforeApplication(argv), QApplication(argc, argv)
{
    desktop::windowSystemStarted();
    desktop::workaround::endRuntimeFolderStandIn();
    // Qt 6.4's bridge misses the accessibility bus it is given
    // (desktop/workarounds/accessibility_bus.h).
    desktop::workaround::reachAccessibilityBus(desktop::doingWithoutSessionBus());
    desktop::setUpSession(*this);
    controls::setUpControls(*this);
    setApplicationName(forms::applicationName());
    // Ties the windows to the game's desktop entry (its name and icon); on X11
    // also by the windows' class, whose instance the entry's StartupWMClass names.
    setDesktopFileName(QStringLiteral(SHANSOLET_APP_ID));
    desktop::nameWindowClass(*this, QLatin1StringView("shansolet"), QLatin1StringView("Shansolet"));
}

}  // namespace app
