// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One table for every colour name of the windows.
#include "controls/colours.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QPalette>

#include <algorithm>
#include <array>
#include <optional>

#include "desktop/contrast.h"
#include "desktop/system_colours.h"

namespace controls {

namespace {

struct NamedColour {
    QStringView name;
    // The fixed colour, or the classic value of a system colour.
    QRgb rgb;
    // For a system colour, the role of the desktop palette that stands for it.
    QPalette::ColorRole role = QPalette::NoRole;
    // For a system colour without a role, the desktop's own colour.
    std::optional<desktop::SystemColour> own = std::nullopt;
};

// The desktop colour (clBackground) and the active caption's gradient colour
// have no counterpart in a Qt palette: they are Windows' own there, and keep
// the values of the classic desktop scheme the windows were designed on
// elsewhere.
constexpr std::array Table = {
    NamedColour{u"clSkyBlue", 0xA6CAF0},
    NamedColour{u"clMoneyGreen", 0xC0DCC0},
    NamedColour{u"clOlive", 0x808000},
    NamedColour{u"clPurple", 0x800080},
    NamedColour{u"clFuchsia", 0xFF00FF},
    NamedColour{u"clMaroon", 0x800000},
    NamedColour{u"clGreen", 0x008000},
    NamedColour{u"clRed", 0xFF0000},
    NamedColour{u"clBackground", 0x3A6EA5, QPalette::NoRole, desktop::SystemColour::Desktop},
    NamedColour{u"clGradientActiveCaption", 0xA6CAF0, QPalette::NoRole, desktop::SystemColour::GradientActiveCaption},
    NamedColour{u"clBtnFace", 0xD4D0C8, QPalette::Button},
    NamedColour{u"clBtnHighlight", 0xFFFFFF, QPalette::Light},
    NamedColour{u"clWindowText", 0x000000, QPalette::WindowText},
    NamedColour{u"clInfoBk", 0xFFFFE1, QPalette::ToolTipBase},
};

const NamedColour* entryOf(QStringView name)
{
    for (const NamedColour& entry : Table) {
        if (entry.name == name)
            return &entry;
    }
    return nullptr;
}

bool isSystemColour(QStringView name)
{
    const NamedColour* entry = entryOf(name);
    return entry && (entry->role != QPalette::NoRole || entry->own);
}

}  // namespace

QColor namedColour(QStringView name)
{
    const NamedColour* entry = entryOf(name);
    if (!entry)
        return {};
    if (entry->role != QPalette::NoRole)
        return QApplication::palette().color(QPalette::Active, entry->role);
    if (entry->own)
        return desktop::systemColour(*entry->own).value_or(QColor::fromRgb(entry->rgb));
    return QColor::fromRgb(entry->rgb);
}

QColor classicColour(QStringView name)
{
    const NamedColour* entry = entryOf(name);
    return entry ? QColor::fromRgb(entry->rgb) : QColor();
}

bool isLargeText(const QFont& font)
{
    constexpr int LargePixels = 18;
    constexpr int LargeBoldPixels = 14;
    // The windows give their fonts in pixels; a font given in points is
    // measured as the screen shows it.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    return pixels >= (font.bold() ? LargeBoldPixels : LargePixels);
}

double neededContrast(double designed, bool largeText)
{
    return std::min(largeText ? desktop::LargeTextContrast : desktop::TextContrast, designed);
}

TextColours legibleColours(QStringView groundName, QStringView textName, const QFont& font)
{
    const double needed =
        neededContrast(desktop::contrast(classicColour(groundName), classicColour(textName)), isLargeText(font));
    TextColours colours{namedColour(groundName), namedColour(textName)};
    const auto legible = [&] { return desktop::contrast(colours.ground, colours.text) >= needed; };
    if (legible())
        return colours;
    if (isSystemColour(textName)) {
        colours.text = classicColour(textName);
        if (legible())
            return colours;
        colours.text = namedColour(textName);
    }
    if (isSystemColour(groundName)) {
        colours.ground = classicColour(groundName);
        if (legible())
            return colours;
    }
    // Both classic: the designed pair itself.
    return {classicColour(groundName), classicColour(textName)};
}

}  // namespace controls
