// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main routine: the application's title, the two windows, the message loop.
#include "forms/U.h"
#include "forms/U2.h"
#include "app/game_application.h"
#include "desktop/shortage.h"
#include "desktop/workarounds/frame_callbacks.h"
#include "desktop/workarounds/teardown.h"
#include "forms/desktop_services.h"

int main(int, char* argv[])
{
    // Before anything else: where memory runs short, a clear end.
    desktop::endAtOnceWhenShort();
    // The game takes no arguments: the application hands Qt none either.
    app::GameApplication application(argv);
    // Qt's own defects worked around (desktop/workarounds/ says which, and
    // when each can go): windows let their last frame land before they go.
    desktop::workaround::letFramesLandBeforeWindowsClose(application);

    forms::DesktopServices services;
    TForm1 Form1(services);
    TForm2 Form2;
    Form1.setAboutWindow(&Form2);
    // The message boxes belong to the main window, as the about window does:
    // the desktop keeps them above it (and, on Wayland, places them near it).
    services.setMessageOwner(&Form1);

    Form1.show();
    application.exec();
    // The windows still shown go with the program: their frames first.
    desktop::workaround::letFramesLand();
    // Qt's Wayland teardown may hang: the program ends all the same.
    desktop::workaround::endEvenIfTeardownHangs();
    // Closing the main window ends the run whatever else is open.
    return 0;
}
