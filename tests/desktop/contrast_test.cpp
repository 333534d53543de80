// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The contrast ratio of two colours, by which the title bar and the controls judge legibility.
#include <QColor>

#include <gtest/gtest.h>

#include "desktop/contrast.h"

namespace {

TEST(Contrast, runsFromOneToTwentyOne)
{
    EXPECT_DOUBLE_EQ(desktop::contrast(Qt::black, Qt::black), 1.0);
    EXPECT_NEAR(desktop::contrast(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(desktop::contrast(QColor(0x80, 0x00, 0x80), QColor(0x80, 0x80, 0x00)), 2.2, 0.05);
    // The sRGB curve itself, off its linear foot: the well-known grey that
    // just misses 4.5 : 1 on white.
    EXPECT_NEAR(desktop::contrast(QColor(0x77, 0x77, 0x77), Qt::white), 4.47809, 1e-5);
    EXPECT_NEAR(desktop::contrast(QColor(0x0a, 0x0a, 0x0a), Qt::black), 1.0607, 1e-4);
}

}  // namespace
