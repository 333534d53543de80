// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and focus behaviour of the windows' buttons.
#include "controls/game_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "controls/focus_keys.h"

namespace controls {

GameButton::GameButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
    setDefault(false);
}

void GameButton::setVisible(bool visible)
{
    // Qt would pass the focus on to the next control in tab order: a second
    // Space meant for the hidden button would press that one instead.
    if (!visible && hasFocus())
        window()->setFocus(Qt::OtherFocusReason);
    QPushButton::setVisible(visible);
}

void GameButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        m_enteredBy = event->reason();
        emit entered();
    }
}

void GameButton::keyPressEvent(QKeyEvent* event)
{
    // Every press of Enter clicks, the held key's repeats too; Space clicks
    // once, when it is let go (Qt's own way).
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    if (const auto forward = arrowFocusDirection(event))
        focusNextPrevChild(*forward);
    else
        QPushButton::keyPressEvent(event);
}

void GameButton::mousePressEvent(QMouseEvent* event)
{
    // A button that hid itself on receiving the focus from this very press
    // must not go down, or the release would click it a second time.
    if (!isVisible()) {
        event->ignore();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void GameButton::hideEvent(QHideEvent* event)
{
    setDown(false);
    QPushButton::hideEvent(event);
}

}  // namespace controls
