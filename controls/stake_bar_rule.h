// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The stake bar's position rule, without Qt: the window's bar (stake_bar.h)
// and the rules' tests' fake bar both move by it.
//
// The one full statement of the stake bar's rule; DESIGN.md, game/board.h
// and the bars point here, and the README keeps the player's sentence.
// - The bar's positions are Min to Max, 1 to 26.
// - Moving it: moveTo() below.
// - What the game makes of each change the bar reports (game::ChangeStake,
//   game/rules.cpp): a position above the money puts the bar back to 1; one
//   below the money becomes the stake and disables the bar, so that one change
//   is accepted per move, until the next move enables it again; one equal to
//   the money is not accepted and leaves the bar enabled.
#pragma once

#include <algorithm>

namespace controls::stake_bar_rule {

inline constexpr int Min = 1;
inline constexpr int Max = 26;

// Moves a bar that stands at `current` towards `requested`, clamped to Min to
// Max. The position it already has changes nothing, not even its enabled
// state. Another one enables the bar first, then moves it: moving reports the
// change, and its receiver (ChangeStake in the game) runs, nested, before this
// returns, so a rule that sets the position sees that change finished.
template <typename Enable, typename MoveAndReport>
void moveTo(int current, int requested, Enable enable, MoveAndReport moveAndReport)
{
    const int position = std::clamp(requested, Min, Max);
    if (position == current)
        return;
    enable();
    moveAndReport(position);
}

}  // namespace controls::stake_bar_rule
