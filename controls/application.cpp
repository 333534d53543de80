// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide set-up of the controls layer.
#include "controls/application.h"

#include <QApplication>

#include "controls/game_style.h"
#include "controls/message_box.h"
#include "controls/tooltips.h"
#include "controls/workarounds/focus_reports.h"

namespace controls {

void setUpControls(QApplication& application)
{
    QApplication::setStyle(new GameStyle);
    // The program ends its run itself. Qt's rule would end it whenever the
    // last window closes or hides, a message box or the about window too.
    QApplication::setQuitOnLastWindowClosed(false);
    application.installEventFilter(new ToolTips(&application));
    MessageBox::presentAsAlerts();
    workaround::reportOnlyAboutTheHeldFocus();
}

}  // namespace controls
