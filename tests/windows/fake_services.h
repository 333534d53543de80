// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Platform services for window tests: recorded messages, scripted draws, an end that returns.
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "services.h"
#include "scripted_draws.h"

namespace windows::testing {

class FakeServices : public Services {
public:
    std::vector<QString> messages;
    std::deque<std::int32_t> draws;  // the next random draws, 0..9
    int seeds = 0;
    int ends = 0;
    std::function<void(const QString&)> onMessage;  // runs while the box would be open
    std::function<void()> onEnd;                     // e.g. the real end of the program

    void showMessage(const QString& text) override
    {
        EXPECT_EQ(ends, 0) << "a message after the end of the program";
        messages.push_back(text);
        if (onMessage)
            onMessage(text);
    }
    std::int32_t drawRandom() override { return game::testing::takeScriptedDraw(draws); }
    void seedRandom() override { ++seeds; }
    void endProgram() override
    {
        ++ends;
        if (onEnd)
            onEnd();
    }
};

}  // namespace windows::testing
