// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's operations: one per event handler of the main window.
#pragma once

#include <cstdint>

#include "game/board.h"
#include "game/game_state.h"
#include "game/services.h"

namespace game {

// Each operation runs its steps in order, reading every value (the guess, the
// switch, the bar) at the moment its step needs it. Those that seed or draw,
// show a box or end the program are handed the services for it.

void InitGame(GameState& state, Board& board, Services& services);  // the main window's creation
void PlayTurn(GameState& state, Board& board, Services& services);  // "Старт"
void ChangeStake(GameState& state, Board& board);                   // every change of the stake bar
void SetWord(GameState& state, Board& board);                       // "Загадать слово"
void TakeHint(GameState& state, Board& board, Services& services);  // the one hint of a game
void BuyPoint(GameState& state, Board& board);     // "Купить"
void BuyMoves(GameState& state, Board& board);     // "Купить хода"

// Plain decimal form of a 32-bit value: "-" for negatives, no grouping.
Text numberText(std::int32_t value);

// The display texts.
Text moneyText(std::int32_t money);
Text stakeText(std::int32_t stake);
Text movesText(std::int32_t movesLeft);
Text pointsText(std::int32_t points);
Text recordText(std::int32_t record);
Text winPreviewText(std::int32_t stake, std::int32_t points);
Text lossPreviewText(std::int32_t stake, std::int32_t points);

// 32-bit two's-complement arithmetic: wraps around, never overflows.
constexpr std::int32_t add(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t sub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t mul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace game
