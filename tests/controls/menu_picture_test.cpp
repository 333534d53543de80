// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The menu picture: 16 × 16, its ground transparent, its strokes kept.
#include <QImage>

#include <gtest/gtest.h>

#include "controls/menu_picture.h"

namespace {

TEST(MenuPicture, groundIsTransparentAndStrokesStay)
{
    // A yellow ground with a magenta stroke over the whole upper half.
    QImage drawing(100, 100, QImage::Format_Indexed8);
    drawing.setColorCount(2);
    drawing.setColor(0, qRgb(0xFF, 0xFF, 0x00));
    drawing.setColor(1, qRgb(0xFF, 0x00, 0xFF));
    drawing.fill(0);
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x)
            drawing.setPixel(x, y, 1);
    }
    const QImage picture = controls::menuPicture(drawing).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.pixelColor(8, 2), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(picture.pixelColor(8, 13).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(0, 15).alpha(), 0);
}

TEST(MenuPicture, groundIsTheColourOfTheBottomLeftPixel)
{
    // A magenta ground this time, yellow in the bottom-left corner only: the
    // corner's colour is what goes.
    QImage drawing(100, 100, QImage::Format_RGB32);
    drawing.fill(qRgb(0xFF, 0x00, 0xFF));
    for (int y = 90; y < 100; ++y) {
        for (int x = 0; x < 10; ++x)
            drawing.setPixel(x, y, qRgb(0xFF, 0xFF, 0x00));
    }
    const QImage picture = controls::menuPicture(drawing).toImage();
    EXPECT_EQ(picture.pixelColor(0, 15).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(8, 8), QColor(0xFF, 0x00, 0xFF));
}

TEST(MenuPicture, noDrawingNoPicture)
{
    EXPECT_TRUE(controls::menuPicture(QImage()).isNull());
}

}  // namespace
