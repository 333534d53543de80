// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The six values of a game; one record lives for the whole run.
#pragma once

#include <cstdint>
#include <string>

namespace game {

// Texts are UTF-16 so that a guess is compared exactly as the field holds it,
// unpaired surrogates and NULs included, and passes between the window and the
// rules without re-encoding.
using Text = std::u16string;

struct GameState {
    Text Secret;               // the text the guess must equal
    std::int32_t Stake = 0;    // the bet of the current move
    std::int32_t Points = 0;   // guessed and bought points
    std::int32_t Money = 0;    // the balance, shown with "$"
    std::int32_t MovesLeft = 0;
    std::int32_t Record = 0;   // best final money of a game in this run
};

}  // namespace game
