// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Arrow keys on the check box, and the arrow-key focus rule shared with the buttons.
#include "game_check_box.h"

#include <QKeyEvent>

#include "focus_keys.h"

namespace controls {

std::optional<bool> arrowFocusDirection(const QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier)
        return std::nullopt;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return false;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return std::nullopt;
    }
}

void GameCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (const auto forward = arrowFocusDirection(event))
        focusNextPrevChild(*forward);
    else
        QCheckBox::keyPressEvent(event);
}

}  // namespace controls
