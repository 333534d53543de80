// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The services for every test of the rules and of the windows: recorded
// messages, scripted draws, an end of the program that returns.
#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/services.h"
#include "tests/support/scripted_draws.h"

namespace game::testing {

class FakeServices : public Services {
public:
    std::vector<Text> messages;
    std::deque<std::int32_t> draws;  // the next random draws, 0..9
    int seeds = 0;
    int ends = 0;
    std::size_t messagesWhenEnded = 0;
    std::function<void(std::u16string_view)> onMessage;  // runs while the box would be open
    std::function<void()> onEnd;                         // e.g. the real end of the program

    void showMessage(std::u16string_view text) override
    {
        EXPECT_EQ(ends, 0) << "a message after the end of the program";
        messages.emplace_back(text);
        if (onMessage)
            onMessage(text);
    }
    std::int32_t drawRandom() override { return takeScriptedDraw(draws); }
    void seedRandom() override { ++seeds; }
    void endProgram() override
    {
        EXPECT_EQ(ends, 0) << "the program ended twice";
        ++ends;
        messagesWhenEnded = messages.size();
        if (onEnd)
            onEnd();
    }
};

}  // namespace game::testing
