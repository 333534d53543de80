// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine: the application's title, the two windows, the message loop.
#include <QApplication>

#include <algorithm>

#include "U.h"
#include "U2.h"
#include "application_name.h"
#include "controls/application.h"
#include "desktop/ending.h"
#include "desktop/frames.h"
#include "desktop/session.h"
#include "desktop/shortage.h"
#include "desktop/window_system.h"
#include "desktop_services.h"

int main(int argc, char* argv[])
{
    desktop::endAtOnceWhenShort();
    // The game takes no arguments. Qt is handed none either, so its own
    // options (-reverse, -style, -stylesheet FILE, ...) change nothing; its
    // environment variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) still do.
    int programNameOnly = std::min(argc, 1);
    // In a GNOME session Qt draws with GTK's palette and so loads GTK, whose
    // own accessibility bridge would announce a second, empty application
    // under the game's process; Qt's bridge already serves the windows.
    qputenv("NO_AT_BRIDGE", "1");
    desktop::prepareWindowSystem();
    desktop::prepareSession();
    QApplication application(programNameOnly, argv);
    desktop::setUpSession(application);
    controls::setUpControls(application);
    QCoreApplication::setApplicationName(windows::applicationName());
    // Ties the windows to the game's desktop entry (its name and icon).
    QGuiApplication::setDesktopFileName(QStringLiteral(SHANSOLET_APP_ID));

    windows::DesktopServices services;
    TForm1 Form1(services);
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    // The message boxes belong to the main window, as the about window does:
    // the desktop keeps them above it (and, on Wayland, places them near it).
    services.setMessageOwner(&Form1);

    Form1.show();
    application.exec();
    // The windows still shown go with the program: their frames first.
    desktop::letFramesLand();
    // Qt's Wayland teardown may hang (desktop/ending.h): the program ends all the same.
    desktop::endEvenIfTeardownHangs();
    // Closing the main window ends the run whatever else is open.
    return 0;
}
