// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The own title bar's colours under the desktop themes people use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include <ostream>

#include "desktop/contrast.h"
#include "desktop/title_bar.h"

namespace {

struct Theme {
    const char* name;
    QRgb window;
    QRgb windowText;
    QRgb button;  // the main window's ground (clBtnFace)
};

void PrintTo(const Theme& theme, std::ostream* os)
{
    *os << theme.name;
}

// The palettes Qt takes from GTK's themes (Window, WindowText, Button), the
// classic scheme the windows were drawn on, and a theme whose text barely
// differs from its ground.
constexpr Theme Themes[] = {
    {"Adwaita", 0xF6F5F4, 0x2E3436, 0xF6F5F4},
    {"Adwaita-dark", 0x353535, 0xEEEEEC, 0x353535},
    {"HighContrast", 0xFFFFFF, 0x000000, 0xFFFFFF},
    {"HighContrastInverse", 0x000000, 0xFFFFFF, 0x000000},
    {"classic", 0xD4D0C8, 0x000000, 0xD4D0C8},
    {"faint", 0x808080, 0x909090, 0x8A8A8A},
};

class TitleBarColoursTest : public ::testing::TestWithParam<Theme> {
protected:
    void SetUp() override
    {
        m_saved = QApplication::palette();
        QPalette palette;
        palette.setColor(QPalette::Window, QColor::fromRgb(GetParam().window));
        palette.setColor(QPalette::WindowText, QColor::fromRgb(GetParam().windowText));
        palette.setColor(QPalette::Button, QColor::fromRgb(GetParam().button));
        QApplication::setPalette(palette);
    }
    void TearDown() override { QApplication::setPalette(m_saved); }

    QPalette m_saved;
};

TEST_P(TitleBarColoursTest, titleReadsAndOutlineStandsOutActiveOrNot)
{
    const QPalette palette = QApplication::palette();
    const QColor window = palette.color(QPalette::Window);
    const QColor mainWindow = palette.color(QPalette::Button);
    for (const bool active : {true, false}) {
        const desktop::TitleBarColours colours = desktop::titleBarColours(palette, active);
        EXPECT_GE(desktop::contrast(colours.title, colours.ground), 4.5) << "active " << active;
        EXPECT_GE(desktop::contrast(colours.outline, window), 3.0) << "active " << active;
        EXPECT_GE(desktop::contrast(colours.outline, colours.ground), 3.0) << "active " << active;
        EXPECT_GE(desktop::contrast(colours.outline, mainWindow), 3.0) << "active " << active;
    }
}

TEST_P(TitleBarColoursTest, activeBarStandsApartFromInactiveOne)
{
    const QPalette palette = QApplication::palette();
    const desktop::TitleBarColours active = desktop::titleBarColours(palette, true);
    const desktop::TitleBarColours inactive = desktop::titleBarColours(palette, false);
    EXPECT_NE(active.ground, inactive.ground);
    // The inactive bar lies in the window's own ground: only the outline and
    // the line under the bar part it from the window.
    EXPECT_EQ(inactive.ground, palette.color(QPalette::Inactive, QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(Themes, TitleBarColoursTest, ::testing::ValuesIn(Themes),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = (c == '-') ? '_' : c;
                             return name;
                         });

}  // namespace
