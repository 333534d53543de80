// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Select-all whenever the field receives the focus other than by a click; the length it holds.
#include "controls/guess_field.h"

#include <QFocusEvent>

namespace controls {

GuessField::GuessField(QWidget* parent) : QLineEdit(parent)
{
    setMaxLength(TextLimit);
}

void GuessField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    // A menu or a context menu that opens and closes, by mouse or by Alt,
    // never took the focus from the window: the field keeps its cursor.
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        break;
    default:
        // Tab, the program, and the window becoming active again after
        // another window (the about window, another program) had the focus.
        selectAll();
    }
}

}  // namespace controls
