// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for widget tests: the game's application on the offscreen
// platform (or the one QT_QPA_PLATFORM names).
#include <gtest/gtest.h>

#include "app/game_application.h"
#include "desktop/workarounds/frame_callbacks.h"

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen unless a platform is asked for: the runs on a display of their own set theirs.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app::GameApplication application(argv);
    // As in the game's main(): the test's windows too let their frames land.
    desktop::workaround::letFramesLandBeforeWindowsClose(application);
    return RUN_ALL_TESTS();
}
