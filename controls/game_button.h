// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A push button that clicks on Space and Enter and reports receiving the focus.
#pragma once

#include <QPushButton>

namespace controls {

// No button is ever the default: Enter clicks only the focused button. The
// arrow keys move the focus on. entered() is the moment a control becomes the
// focused control of its window (not when the window itself is reactivated);
// a press with the mouse focuses the button before the press reaches it.
// Hiding the focused button hands the focus to the window itself rather than
// to the next control, which the next key would otherwise press.
// enteredBy() is how the focus came with the last entered(): Tab, Shift+Tab
// or an arrow key, a click.
class GameButton : public QPushButton {
    Q_OBJECT

public:
    explicit GameButton(QWidget* parent = nullptr);

    void setVisible(bool visible) override;
    Qt::FocusReason enteredBy() const { return m_enteredBy; }

signals:
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Qt::FocusReason m_enteredBy = Qt::OtherFocusReason;
};

}  // namespace controls
