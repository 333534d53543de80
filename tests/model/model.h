// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// An independent model of the game: what every action does to the values and
// the window, written from the net effect of each action and the rules of the
// stake bar rather than from the steps the rules run.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tests/model/actions.h"
#include "tests/model/world.h"

namespace model {

// The corners of the game a random run must reach to prove anything.
enum class Region {
    MoneyZero,
    MoneyOne,
    MoneyNegative,
    StakeRefused,               // a bar position above the money
    StakeEqualToMoney,          // neither accepted nor refused
    PointRefusedAt500,
    PointBoughtAt501,
    PointSalesClosed,           // "Купить" hidden below 100 moves
    MovesRefusedAt1000,
    MovesRefusedWithTwoPoints,
    MovesBoughtWithThreePoints,
    EmptySecretGuessed,
    WordGuessed,                // a secret that is no drawn number
    SuperWin,
    SuperLoss,
    LastMove,
    LastMoveAbove10000,         // too late to win
    NewRecord,
    Won,
    WrappedAround,              // a value went past 32 bits
};
inline constexpr std::size_t RegionCount = static_cast<std::size_t>(Region::WrappedAround) + 1;
const char* name(Region region);

// What a screen reader is told after the action, besides what it says by
// itself (the focus moving, the boxes): the parts of one announcement, in
// order (facts::SpokenDisplays); none where the action changed nothing that
// is said.
std::vector<Text> said(const World& before, const World& after, const Action& action);

class Model {
public:
    // The world right after start-up: the window as created, InitGame done.
    static World started();

    // The world after the action. An action the player cannot make changes
    // nothing.
    World apply(const World& before, const Action& action);

    long reached(Region region) const { return m_reached[static_cast<std::size_t>(region)]; }

private:
    // Plain integers hold every intermediate result exactly; only the stored
    // values wrap to 32 bits, as two's-complement arithmetic ends up anyway.
    std::int32_t wrap(long long value);
    void reach(Region region) { ++m_reached[static_cast<std::size_t>(region)]; }

    void turn(World& world, const Turn& turn);
    void lastMove(World& world);
    void moveBar(World& world, std::int32_t position);
    void gesture(World& world, const BarGesture& gesture);
    void setWord(World& world, const SetWordPress& press);
    void hint(World& world, const HintPress& press);
    void buyPoint(World& world);
    void buyMoves(World& world);

    std::array<long, RegionCount> m_reached{};
};

}  // namespace model
