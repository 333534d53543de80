// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the player can see of the game after an action, and the game's
// values behind it: what the model predicts and the rules are checked against.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_state.h"

namespace model {

using game::Text;

// The labels the rules write, in the order of game::Display (their names:
// facts::DisplayNames).
enum Label { Label1, Label2, Label4, Label5, Label7, Label9, Label10, Label11 };

// The buttons that come and go, in the order of game::Action (their names:
// facts::ActionNames).
enum Button { Button2, Button3, Button4 };

struct World {
    // GameState.
    Text secret;
    std::int32_t stake = 0;
    std::int32_t points = 0;
    std::int32_t money = 0;
    std::int32_t movesLeft = 0;
    std::int32_t record = 0;

    // The window.
    std::array<Text, 8> captions;
    Text edit1;
    std::int32_t barPosition = 1;
    bool barEnabled = true;
    std::array<bool, 3> visible{true, true, true};

    // What the last action did besides changing the values above.
    std::vector<Text> messages;  // message boxes, in the order shown
    int drawsTaken = 0;          // random draws
    int focusEdit1 = 0;          // times the guess field was given the focus
    bool ended = false;          // the program has ended

    int seeds = 0;  // seedings of the random draw since the program started
};

// A world holding the game's six values, the window's part left as it starts.
World withValues(const game::GameState& state);

// The caption a label of the main window shows in this world: the labels the
// rules write as the world has them, the others as the form draws them.
Text caption(const World& world, std::string_view label);

// One line per field that differs ("Money: model 5, rules 6"); empty when equal.
std::vector<std::string> differences(const World& model, const World& rules);

// A text as UTF-8 in quotes, with control characters, unpaired surrogates,
// quotes and backslashes escaped so that every character can be seen.
std::string quoted(const Text& text);

// The game's values on one line, for reports.
std::string summary(const World& world);

}  // namespace model
