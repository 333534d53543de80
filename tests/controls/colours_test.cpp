// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour table: fixed colours with their RGB values, system colours from the palette.
#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include "controls/colours.h"

namespace {

struct FixedCase {
    const char16_t* name;
    QRgb rgb;
};

void PrintTo(const FixedCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.name).toStdString();
}

class FixedColourTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedColourTest, hasItsRgbValue)
{
    const QColor colour = controls::namedColour(QStringView(GetParam().name));
    ASSERT_TRUE(colour.isValid());
    EXPECT_EQ(colour.rgb(), 0xFF000000U | GetParam().rgb);
}

INSTANTIATE_TEST_SUITE_P(Names, FixedColourTest,
                         ::testing::Values(FixedCase{u"clSkyBlue", 0xA6CAF0}, FixedCase{u"clMoneyGreen", 0xC0DCC0},
                                           FixedCase{u"clOlive", 0x808000}, FixedCase{u"clPurple", 0x800080},
                                           FixedCase{u"clFuchsia", 0xFF00FF}, FixedCase{u"clMaroon", 0x800000},
                                           FixedCase{u"clGreen", 0x008000}, FixedCase{u"clRed", 0xFF0000}));

struct SystemCase {
    const char16_t* name;
    QPalette::ColorRole role;
};

void PrintTo(const SystemCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.name).toStdString();
}

class SystemColourTest : public ::testing::TestWithParam<SystemCase> {};

TEST_P(SystemColourTest, followsTheDesktopPalette)
{
    EXPECT_EQ(controls::namedColour(QStringView(GetParam().name)),
              QApplication::palette().color(QPalette::Active, GetParam().role));
}

INSTANTIATE_TEST_SUITE_P(Names, SystemColourTest,
                         ::testing::Values(SystemCase{u"clBtnFace", QPalette::Button},
                                           SystemCase{u"clBtnHighlight", QPalette::Light},
                                           SystemCase{u"clWindowText", QPalette::WindowText},
                                           SystemCase{u"clInfoBk", QPalette::ToolTipBase}));

TEST(NamedColour, desktopColoursWithoutAPaletteRoleAreFixedStandIns)
{
    EXPECT_EQ(controls::namedColour(u"clBackground").rgb(), 0xFF3A6EA5U);
    EXPECT_EQ(controls::namedColour(u"clGradientActiveCaption").rgb(), 0xFFA6CAF0U);
}

TEST(NamedColour, unknownNameGivesNoColour)
{
    EXPECT_FALSE(controls::namedColour(u"clNoSuchColour").isValid());
    EXPECT_FALSE(controls::namedColour(u"").isValid());
}

}  // namespace
