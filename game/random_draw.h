// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one pseudo-random generator: draws 0 to 9.
#pragma once

#include <cstdint>
#include <random>

namespace game {

class RandomDraw {
public:
    // Seeds from the time of day (the system clock, to the nanosecond).
    void seedFromTimeOfDay();
    void seed(std::uint64_t value) { m_engine.seed(value); }
    // 0 to 9, all ten equally likely (no modulo bias).
    std::int32_t draw() { return m_digit(m_engine); }

private:
    std::mt19937_64 m_engine;
    std::uniform_int_distribution<std::int32_t> m_digit{0, 9};
};

}  // namespace game
