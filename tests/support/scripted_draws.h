// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Random draws scripted by a test, for every fake of the platform.
#pragma once

#include <cstdint>
#include <deque>

#include <gtest/gtest.h>

namespace game::testing {

// Takes the next scripted draw (0..9); a draw the test did not script fails it.
inline std::int32_t takeScriptedDraw(std::deque<std::int32_t>& draws)
{
    if (draws.empty()) {
        ADD_FAILURE() << "an unscripted random draw";
        return 0;
    }
    const std::int32_t value = draws.front();
    draws.pop_front();
    return value;
}

}  // namespace game::testing
