// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application style: menu items with a picture, scroll bar clicks, tooltip delay.
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QStyle>

#include <gtest/gtest.h>

#include "controls/game_style.h"

namespace {

// Checks the style through the running application and through menus measured and drawn without
// being shown. Nothing here installs the style, so it must be set on the application before these
// tests run.
TEST(GameStyle, isTheApplicationsStyle)
{
    EXPECT_NE(qobject_cast<controls::GameStyle*>(QApplication::style()), nullptr);
}

TEST(GameStyle, menuItemWithAPictureIsNineteenPixelsTall)
{
    QMenu menu;
    QPixmap picture(16, 16);
    picture.fill(Qt::magenta);
    QAction* withPicture = menu.addAction(QIcon(picture), QStringLiteral("О програме"));
    QAction* plain = menu.addAction(QStringLiteral("Игра"));
    menu.ensurePolished();
    menu.adjustSize();
    EXPECT_EQ(menu.actionGeometry(withPicture).height(), 19);
    // A plain item's height depends on the font and style, so it only has to exist.
    EXPECT_NE(menu.actionGeometry(plain).height(), 0);
}

TEST(GameStyle, menuItemDrawsItsPictureOnePixelInFromTheCorner)
{
    QMenu menu;
    QPixmap picture(16, 16);
    picture.fill(QColor(0xFF, 0x00, 0xFF));
    QAction* item = menu.addAction(QIcon(picture), QStringLiteral("О програме"));
    menu.adjustSize();
    // Renders the menu off screen; the offsets below count image pixels, so they assume a device
    // pixel ratio of 1.
    const QImage drawn = menu.grab().toImage();
    const QPoint corner = menu.actionGeometry(item).topLeft();
    EXPECT_EQ(drawn.pixelColor(corner + QPoint(1, 1)), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(drawn.pixelColor(corner + QPoint(16, 16)), QColor(0xFF, 0x00, 0xFF));
    // The 16 pixel picture starts at offset 1 and so covers 1 to 16; offset 17 is the first pixel
    // past it and shows that the picture is neither shifted nor enlarged.
    EXPECT_NE(drawn.pixelColor(corner + QPoint(17, 17)), QColor(0xFF, 0x00, 0xFF));
}

TEST(GameStyle, clickBesideAScrollBarThumbNeverJumpsToTheClick)
{
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ScrollBar_LeftClickAbsolutePosition), 0);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition), 0);
}

}  // namespace
