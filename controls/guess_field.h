// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The single-line text field for the guess.
#pragma once

#include <QLineEdit>

namespace controls {

// Selects its whole text whenever it receives the focus other than by a mouse
// click (Tab, Shift+Tab, the program focusing it after a move, its window
// becoming active again), so the next keystroke replaces the old guess. A
// menu opening and closing over it changes nothing.
//
// Holds at most TextLimit UTF-16 code units, as the classic single-line edit
// control holds 32767 characters until its program sets another limit:
// typing stops there, and a longer paste or text is cut there. The field
// lays out and draws its whole text whenever it changes or shows it, and a
// screen reader is sent all of it, so without a limit a pasted megabyte
// holds every move (and the program) up for seconds.
class GuessField : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int TextLimit = 32767;

    explicit GuessField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace controls
