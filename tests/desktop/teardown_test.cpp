// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when its teardown hangs, and when it does not.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "desktop/workarounds/teardown.h"

namespace {

using namespace std::chrono_literals;

TEST(EndingDeathTest, endsAProcessWhoseTeardownHangsWithTheGivenStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            desktop::workaround::endProcessAfter(3, 50ms);
            // A teardown that waits for what never comes.
            std::promise<void> never;
            never.get_future().wait();
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(EndingDeathTest, leavesAProcessThatEndsInTimeItsOwnStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            desktop::workaround::endProcessAfter(3, 60s);
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(5), "");
}

}  // namespace
