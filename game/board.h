// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules' view of the main window's controls.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/game_state.h"

namespace game {

// The labels the rules write to, by the names the window gives them
// (DESIGN.md opens with the table of every control).
enum class Display {
    Label1,   // the message line: "Здесь будет все", a scolding, the hint's number
    Label2,   // the points
    Label4,   // the stake last accepted
    Label5,   // the money
    Label7,   // the moves left
    Label9,   // what the last move could have won
    Label10,  // what the last move cost
    Label11,  // the record
};

// The buttons the rules hide and show.
enum class Action {
    Button2,  // "Загадать слово", the set-word button
    Button3,  // "Число (1-10)подсказка", the hint
    Button4,  // "Купить", buys a point
};

// The window implements this with its real controls, tests with a fake. Every
// call takes effect at once; setScrollBar1Position() runs ChangeStake, nested,
// before it returns. What lies beyond the controls (the message box, the
// random draw, the end of the program) is game::Services, beside it.
class Board {
public:
    virtual ~Board() = default;

    // Edit1, the guess field.
    virtual Text edit1Text() const = 0;
    // Compares in place: a guess of any length is read once and never copied.
    virtual bool edit1TextEquals(std::u16string_view text) const = 0;
    virtual void setEdit1Text(std::u16string_view text) = 0;
    virtual void focusEdit1() = 0;

    // CheckBox1, the super-game switch.
    virtual bool checkBox1Checked() const = 0;

    // ScrollBar1, the stake bar: its rule is the control's
    // (controls/stake_bar_rule.h), on which the rules rely here.
    virtual std::int32_t scrollBar1Position() const = 0;
    // Moves by that rule: ChangeStake runs, nested, before it returns.
    virtual void setScrollBar1Position(std::int32_t position) = 0;
    virtual void setScrollBar1Enabled(bool enabled) = 0;

    virtual void setCaption(Display label, std::u16string_view text) = 0;
    virtual void setVisible(Action button, bool visible) = 0;
};

}  // namespace game
