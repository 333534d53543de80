// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Arrow keys on the check box move the focus, as on the buttons.
#include "controls/game_check_box.h"

#include <QKeyEvent>

#include "controls/focus_keys.h"

namespace controls {

void GameCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (const auto forward = arrowFocusDirection(event))
        focusNextPrevChild(*forward);
    else
        QCheckBox::keyPressEvent(event);
}

}  // namespace controls
