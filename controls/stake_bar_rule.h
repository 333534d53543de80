// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The stake bar's position rule, without Qt: the window's bar (stake_bar.h)
// and the rules' tests' fake bar both move by it.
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
