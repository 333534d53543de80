// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The generator behind every drawn secret.
#include <array>

#include <gtest/gtest.h>

#include "game/random_draw.h"

namespace game {
namespace {

TEST(RandomDraw, tenValuesEquallyOften)
{
    // Fixed seed: the counts are the same on every run, so the bound cannot flake.
    RandomDraw draw;
    draw.seed(20030708);
    constexpr int Draws = 1'000'000;
    std::array<int, 10> counts{};
    for (int i = 0; i < Draws; ++i) {
        const auto value = draw.draw();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9);
        ++counts[static_cast<std::size_t>(value)];
    }
    // Chi-square with 9 degrees of freedom: 27.88 is the 0.1% tail.
    double chiSquare = 0;
    for (const int count : counts) {
        const double diff = count - Draws / 10.0;
        chiSquare += diff * diff / (Draws / 10.0);
    }
    EXPECT_LT(chiSquare, 27.88);
}

TEST(RandomDraw, sameSeedSameDrawsAndTimeSeedsDiffer)
{
    RandomDraw a;
    RandomDraw b;
    a.seed(42);
    b.seed(42);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(a.draw(), b.draw());

    // Two seedings from the clock give different sequences.
    RandomDraw c;
    RandomDraw d;
    c.seedFromTimeOfDay();
    d.seedFromTimeOfDay();
    int same = 0;
    for (int i = 0; i < 100; ++i)
        same += c.draw() == d.draw() ? 1 : 0;
    EXPECT_LT(same, 50);
}

}  // namespace
}  // namespace game
