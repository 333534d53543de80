// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour table: fixed colours with their RGB values, system colours from the palette.
#include <QApplication>
#include <QFont>
#include <QPalette>

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/colours.h"
#include "desktop/contrast.h"
#include "desktop/system_colours.h"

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

TEST(NamedColour, desktopColoursWithoutAPaletteRoleAreTheDesktopsOwnElseFixedStandIns)
{
    // Windows' own values; on a desktop without such colours (Linux), the
    // classic scheme's.
    EXPECT_EQ(controls::classicColour(u"clBackground").rgb(), 0xFF3A6EA5U);
    EXPECT_EQ(controls::classicColour(u"clGradientActiveCaption").rgb(), 0xFFA6CAF0U);
    EXPECT_EQ(controls::namedColour(u"clBackground"),
              desktop::systemColour(desktop::SystemColour::Desktop).value_or(QColor(0x3A6EA5)));
    EXPECT_EQ(controls::namedColour(u"clGradientActiveCaption"),
              desktop::systemColour(desktop::SystemColour::GradientActiveCaption).value_or(QColor(0xA6CAF0)));
}

// A dark desktop palette, as GTK's Adwaita-dark gives Qt (Qt 6.8 hands over
// its white window text), for the length of a test.
class DarkPalette : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_light = QApplication::palette();
        QPalette dark = m_light;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Light, QColor(0x48, 0x48, 0x48));
        dark.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xFF));
        QApplication::setPalette(dark);
    }
    void TearDown() override { QApplication::setPalette(m_light); }

private:
    QPalette m_light;
};

QFont fontOf(int pixels, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

struct LegibleCase {
    const char16_t* ground;
    const char16_t* text;
    int pixels;
    bool bold;
    bool groundFollows;  // the desktop's value, else the name's classic or fixed one
    bool textFollows;
};

void PrintTo(const LegibleCase& c, std::ostream* os)
{
    *os << QString::fromUtf16(c.text).toStdString() << " on " << QString::fromUtf16(c.ground).toStdString() << " at "
        << c.pixels << (c.bold ? " px bold" : " px");
}

class LegibleColoursTest : public DarkPalette, public ::testing::WithParamInterface<LegibleCase> {};

TEST_P(LegibleColoursTest, keepTheClassicValueOnlyWhereTheDesktopsWouldBeHardToRead)
{
    const LegibleCase& c = GetParam();
    const QFont font = fontOf(c.pixels, c.bold);
    const controls::TextColours colours = controls::legibleColours(c.ground, c.text, font);
    EXPECT_EQ(colours.ground, c.groundFollows ? controls::namedColour(c.ground) : controls::classicColour(c.ground));
    EXPECT_EQ(colours.text, c.textFollows ? controls::namedColour(c.text) : controls::classicColour(c.text));
    // Small text: the lower of 4.5 : 1 and the designed contrast; large text: of 3 : 1 and that.
    const double designed = desktop::contrast(controls::classicColour(c.ground), controls::classicColour(c.text));
    const bool large = c.pixels >= 18 || (c.bold && c.pixels >= 14);
    EXPECT_GE(desktop::contrast(colours.ground, colours.text), std::min(large ? 3.0 : 4.5, designed));
}

INSTANTIATE_TEST_SUITE_P(
    DarkDesktop, LegibleColoursTest,
    ::testing::Values(
        // The window's own text on its ground: both follow a dark theme together.
        LegibleCase{u"clBtnFace", u"clWindowText", 10, false, true, true},
        // "Ставка", "Ваши деньги": the fixed green on a dark clBtnHighlight would not do.
        LegibleCase{u"clBtnHighlight", u"clGreen", 19, false, false, true},
        // "Супер игра" and the previews: light window text on a fixed light ground.
        LegibleCase{u"clMoneyGreen", u"clWindowText", 10, false, true, false},
        LegibleCase{u"clSkyBlue", u"clWindowText", 10, false, true, false},
        // "выгрыш=", "прогрыш=": white on fuchsia is 3.14 : 1, enough only for
        // large text; the windows' small text keeps its black (6.7 : 1).
        LegibleCase{u"clFuchsia", u"clWindowText", 10, false, true, false},
        LegibleCase{u"clFuchsia", u"clWindowText", 17, false, true, false},
        LegibleCase{u"clFuchsia", u"clWindowText", 13, true, true, false},
        LegibleCase{u"clFuchsia", u"clWindowText", 18, false, true, true},
        LegibleCase{u"clFuchsia", u"clWindowText", 14, true, true, true},
        // The about text on the desktop blue: light text reads better than the
        // designed black (3.9 : 1), which is all it needs.
        LegibleCase{u"clBackground", u"clWindowText", 10, false, true, true},
        // Fixed on fixed: the designed purple on olive stays, at about 2.2 : 1.
        LegibleCase{u"clOlive", u"clPurple", 19, false, true, true}));

struct SizeCase {
    int pixels;
    bool bold;
    bool large;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.pixels << (c.bold ? " px bold" : " px");
}

class LargeTextTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(LargeTextTest, fromEighteenPixelsOrFourteenInBold)
{
    EXPECT_EQ(controls::isLargeText(fontOf(GetParam().pixels, GetParam().bold)), GetParam().large);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeTextTest,
                         ::testing::Values(SizeCase{10, false, false}, SizeCase{17, false, false},
                                           SizeCase{18, false, true}, SizeCase{19, false, true},
                                           SizeCase{13, true, false}, SizeCase{14, true, true},
                                           SizeCase{17, true, true}));

TEST(NeededContrast, isTheLowerOfTheFloorForItsSizeAndTheDesignedContrast)
{
    EXPECT_DOUBLE_EQ(controls::neededContrast(21.0, false), 4.5);
    EXPECT_DOUBLE_EQ(controls::neededContrast(21.0, true), 3.0);
    EXPECT_DOUBLE_EQ(controls::neededContrast(3.9, false), 3.9);
    EXPECT_DOUBLE_EQ(controls::neededContrast(3.9, true), 3.0);
    EXPECT_DOUBLE_EQ(controls::neededContrast(2.2, false), 2.2);
    EXPECT_DOUBLE_EQ(controls::neededContrast(2.2, true), 2.2);
}

TEST(NamedColour, unknownNameGivesNoColour)
{
    EXPECT_FALSE(controls::namedColour(u"clNoSuchColour").isValid());
    EXPECT_FALSE(controls::namedColour(u"").isValid());
}

}  // namespace
