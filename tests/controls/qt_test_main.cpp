// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for widget tests: one QApplication on the offscreen platform
// (or the one QT_QPA_PLATFORM names),
// set up as the game's main() sets it up.
#include <QApplication>

#include <gtest/gtest.h>

#include "controls/application.h"
#include "desktop/session.h"
#include "windows/application_name.h"

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    // Offscreen unless a platform is asked for: the Wayland runs set theirs.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    desktop::prepareSession();
    QApplication application(argc, argv);
    desktop::setUpSession(application);
    controls::setUpControls(application);
    QCoreApplication::setApplicationName(windows::applicationName());
    return RUN_ALL_TESTS();
}
