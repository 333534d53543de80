// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The model and the real rules side by side: random play, replay and shrinking
// of a disagreement to a sequence of actions short enough to read.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/model/actions.h"
#include "tests/model/world.h"

namespace model {

// The model's prediction of the world after an action.
using Predict = std::function<World(const World& before, const Action& action)>;

struct Disagreement {
    std::vector<Action> actions;  // from a newly started program; the last one shows it
    std::vector<std::string> differences;
};

// Plays `count` actions of a random player seeded with `seed`, starting the
// program anew whenever it ends; stops at the first disagreement.
std::optional<Disagreement> playRandomly(std::uint64_t seed, long count, const Predict& predict);

// Plays the actions from a newly started program; stops at the first
// disagreement, and then holds only the actions up to it.
std::optional<Disagreement> replay(const std::vector<Action>& actions, const Predict& predict);

// A short sequence that still disagrees: some of the actions, in order, where
// a long way to a few values may give way to a jump that sets them; the
// shortest such when a few actions suffice, always one that agrees as soon as
// any one action is dropped, and each action as simple as it can be.
Disagreement shrink(const Disagreement& disagreement, const Predict& predict);

// The actions numbered, each with the model's values after it, then the
// differences.
std::string report(const Disagreement& disagreement, const Predict& predict);

}  // namespace model
