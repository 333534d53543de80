// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Looks given as dynamic properties: pixel fonts, named colours, sizes that follow the content.
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/colours.h"
#include "controls/looks.h"

namespace {

class LooksTest : public ::testing::Test {
protected:
    LooksTest()
    {
        // As a window definition does: the window's own looks first, then its controls.
        controls::setUpWithLooks(&window, [this] {
            window.setProperty("fontPixelSize", 10);
            window.setProperty("colour", QStringLiteral("clSkyBlue"));
            plain = new QLabel(QStringLiteral("Здесь будет все"), &window);
            big = new QLabel(QStringLiteral("Ставка"), &window);
            big->setProperty("fontPixelSize", 19);
            big->setProperty("colour", QStringLiteral("clOlive"));
            big->setProperty("textColour", QStringLiteral("clPurple"));
            big->setProperty("autoSize", true);
            big->setGeometry(0, 0, 5, 5);
            button = new QPushButton(QStringLiteral("Старт"), &window);
            button->setProperty("colour", QStringLiteral("clMoneyGreen"));
        });
    }

    const QFont applicationFont = QGuiApplication::font();
    QWidget window;
    QLabel* plain = nullptr;
    QLabel* big = nullptr;
    QPushButton* button = nullptr;
};

TEST_F(LooksTest, windowFontAndColourReachTheChildrenWithoutTheirOwn)
{
    EXPECT_EQ(window.font().pixelSize(), 10);
    EXPECT_EQ(plain->font().pixelSize(), 10);
    EXPECT_EQ(plain->palette().color(QPalette::Window), controls::namedColour(u"clSkyBlue"));
}

// While the controls are made the application's font is the window's (a line
// edit's first layout takes it); message boxes and tooltips keep theirs.
TEST_F(LooksTest, applicationFontIsTheSameAfterTheSetUp)
{
    EXPECT_EQ(QGuiApplication::font(), applicationFont);
    EXPECT_NE(QGuiApplication::font().pixelSize(), 10);
}

TEST_F(LooksTest, childOwnLooksWin)
{
    EXPECT_EQ(big->font().pixelSize(), 19);
    EXPECT_EQ(big->palette().color(QPalette::Window), controls::namedColour(u"clOlive"));
    EXPECT_EQ(big->palette().color(QPalette::WindowText), controls::namedColour(u"clPurple"));
}

TEST_F(LooksTest, colourGoesToTheRoleTheWidgetPaintsItsGroundWith)
{
    EXPECT_EQ(button->palette().color(button->backgroundRole()), controls::namedColour(u"clMoneyGreen"));
}

TEST_F(LooksTest, autoSizedWidgetTakesTheSizeOfItsContent)
{
    EXPECT_EQ(big->size(), big->sizeHint());
    EXPECT_GT(big->width(), 5);
    EXPECT_NE(plain->size(), plain->sizeHint());
}

}  // namespace
