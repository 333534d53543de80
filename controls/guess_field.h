// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The single-line text field for the guess.
#pragma once

#include <QLineEdit>

namespace controls {

// Selects its whole text whenever it receives the focus other than by a mouse
// click (Tab, Shift+Tab, the program focusing it after a move, its window
// becoming active again), so the next keystroke replaces the old guess. A
// menu opening and closing over it changes nothing. Holds text of any length.
class GuessField : public QLineEdit {
    Q_OBJECT

public:
    explicit GuessField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace controls
