// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Arrow keys that move the focus like Tab and Shift+Tab: the buttons' and the check box's rule.
#include "controls/focus_keys.h"

#include <QKeyEvent>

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

}  // namespace controls
