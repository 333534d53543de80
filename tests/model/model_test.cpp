// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A million random actions on the rules, each checked against the model.
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "tests/model/campaign.h"
#include "game/rules.h"
#include "tests/model/model.h"

namespace model {
namespace {

// Plays random actions against the rules and expects no disagreement, then plays deliberately
// wrong models and expects each to be caught. Both tests hand playRandomly a prediction built on
// Model, and pass any disagreement on to shrink. The first test also demands that its runs reached
// every region, since agreement says nothing about corners never visited. The second checks the
// shrinking itself: the result must be short, must still disagree, and must need each of its
// actions.
constexpr int Blocks = 8;  // separate tests, so that they run in parallel
constexpr long ActionsPerBlock = 125'000;
constexpr long ActionsPerSeed = 1'000;

// The parameter is the block number. Each block has a model of its own, so each must reach every
// region within its own 125,000 actions.
class ModelAgainstRules : public ::testing::TestWithParam<int> {};

TEST_P(ModelAgainstRules, agreeOnEveryValueAndTextAfterEveryAction)
{
    Model model;
    const Predict predict = [&](const World& before, const Action& action) { return model.apply(before, action); };

    // 125 runs per block. Seeds are the block times 1000 plus the run, so block 3 starts at 3000
    // and no two blocks share a seed as long as a block has at most 1000 runs.
    for (long run = 0; run < ActionsPerBlock / ActionsPerSeed; ++run) {
        const std::uint64_t seed = static_cast<std::uint64_t>(GetParam()) * 1000 + static_cast<std::uint64_t>(run);
        if (const auto found = playRandomly(seed, ActionsPerSeed, predict)) {
            FAIL() << "seed " << seed << ", shortest sequence "
                   << report(shrink(*found, predict), predict);
        }
    }

    // A run that never got there proves nothing about it.
    for (std::size_t i = 0; i < RegionCount; ++i)
        EXPECT_GT(model.reached(static_cast<Region>(i)), 0) << "never reached: " << name(static_cast<Region>(i));
}

INSTANTIATE_TEST_SUITE_P(Seeds, ModelAgainstRules, ::testing::Range(0, Blocks));

// Rules that are wrong in one small way, played as a model against the real
// rules: each must be caught, and shrunk to the few actions that show it.
struct WrongRule {
    const char* name;
    // Called with the right prediction already in after, and bends it in place; before is the
    // world the action started from.
    std::function<void(const World& before, const Action& action, World& after)> change;
    std::size_t longestShortest;  // actions the shortest sequence may need
};

bool correctTurn(const World& before, const Action& action)
{
    // Follows the model's own test for a hit: the turn's guess if it has one, else what Edit1
    // holds. It is false for other actions, so the std::get<Turn> behind it cannot throw.
    const auto* turn = std::get_if<Turn>(&action);
    return turn && turn->guess.value_or(before.edit1) == before.secret;
}

const std::vector<WrongRule> WrongRules{
    {"a point sells at exactly 500$",
     [](const World& before, const Action& action, World& after) {
         // Without the check by possible, the rule would also sell where the player cannot press
         // the button, and would be wrong in more than one way.
         if (std::holds_alternative<BuyPointPress>(action) && possible(action, before) && before.money == 500) {
             after.money = 0;
             after.points = game::add(before.points, 1);
         }
     },
     2},
    {"a correct super guess pays 1$ less",
     [](const World& before, const Action& action, World& after) {
         if (correctTurn(before, action) && std::get<Turn>(action).super)
             after.money = game::sub(after.money, 1);
     },
     1},
    {"moves sell for two points",
     [](const World& before, const Action& action, World& after) {
         if (std::holds_alternative<BuyMovesPress>(action) && before.points == 2 && before.money > 1000) {
             after.money = before.money - 1000;
             after.movesLeft = game::add(before.movesLeft, 10);
             after.points = 0;
         }
     },
     3},
    {"a turn leaves a locked bar locked",
     [](const World& before, const Action& action, World& after) {
         // The last move is left out because there the program moves the bar itself, which can
         // lock it again.
         if (std::holds_alternative<Turn>(action) && before.movesLeft != 1)
             after.barEnabled = before.barEnabled;
     },
     2},
    {"the hint keeps its button",
     [](const World& before, const Action& action, World& after) {
         if (std::holds_alternative<HintPress>(action) && possible(action, before))
             after.visible[Button3] = true;
     },
     1},
    {"a bought point stops at the largest number",
     [](const World& before, const Action& action, World& after) {
         // Points that differ from before show that the purchase went through. The right model
         // wraps them to the smallest number, and only this case tells the two apart.
         if (std::holds_alternative<BuyPointPress>(action) && before.points == INT32_MAX && after.points != before.points)
             after.points = INT32_MAX;
     },
     2},
};

TEST(ModelAgainstWrongRules, everyWrongRuleIsCaughtAndShrunkToAOneMinimalSequence)
{
    for (const auto& wrong : WrongRules) {
        SCOPED_TRACE(wrong.name);
        Model model;
        const Predict predict = [&](const World& before, const Action& action) {
            World after = model.apply(before, action);
            wrong.change(before, action, after);
            return after;
        };

        // Short runs: shrinking costs replays of the whole run.
        std::optional<Disagreement> found;
        for (std::uint64_t seed = 0; seed < 1000 && !found; ++seed)
            found = playRandomly(seed, 200, predict);
        // Ends the whole test, so the wrong rules further down the list are not tried once one
        // goes uncaught.
        ASSERT_TRUE(found) << "not caught";

        const Disagreement shortest = shrink(*found, predict);
        EXPECT_LE(shortest.actions.size(), wrong.longestShortest) << report(shortest, predict);
        EXPECT_TRUE(replay(shortest.actions, predict)) << "the shortest sequence no longer disagrees";
        // Drops one action at a time and expects agreement. For a sequence of one action this
        // replays an empty one.
        for (std::size_t i = 0; i < shortest.actions.size(); ++i) {
            auto fewer = shortest.actions;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_FALSE(replay(fewer, predict)) << "action " << i + 1 << " could go:\n" << report(shortest, predict);
        }
    }
}

}  // namespace
}  // namespace model
