// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One table for every colour name of the windows.
#include "colours.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QPalette>

#include <algorithm>
#include <array>

namespace controls {

namespace {

struct NamedColour {
    QStringView name;
    // The fixed colour, or the classic value of a system colour.
    QRgb rgb;
    // For a system colour, the role of the desktop palette that stands for it.
    QPalette::ColorRole role = QPalette::NoRole;
};

// The desktop colour (clBackground) and the active caption's gradient colour
// have no counterpart in a Qt palette; they keep the values of the classic
// desktop scheme the windows were designed on.
constexpr std::array Table = {
    NamedColour{u"clSkyBlue", 0xA6CAF0},
    NamedColour{u"clMoneyGreen", 0xC0DCC0},
    NamedColour{u"clOlive", 0x808000},
    NamedColour{u"clPurple", 0x800080},
    NamedColour{u"clFuchsia", 0xFF00FF},
    NamedColour{u"clMaroon", 0x800000},
    NamedColour{u"clGreen", 0x008000},
    NamedColour{u"clRed", 0xFF0000},
    NamedColour{u"clBackground", 0x3A6EA5},
    NamedColour{u"clGradientActiveCaption", 0xA6CAF0},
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
    return entry && entry->role != QPalette::NoRole;
}

// The light of each 8-bit sRGB channel value, linear, worked out by the
// compiler: the start-up of the windows need not map the maths library's
// power function for twenty-odd colours.
constexpr std::array<double, 256> LinearChannel = [] {
    // v^(1/5) by Newton's method, for v in (0, 1].
    const auto fifthRoot = [](double v) {
        double root = 1.0;
        for (int step = 0; step < 64; ++step)
            root = (4.0 * root + v / (root * root * root * root)) / 5.0;
        return root;
    };
    std::array<double, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        const double channel = static_cast<double>(value) / 255.0;
        if (channel <= 0.04045) {
            table[value] = channel / 12.92;
        } else {
            const double base = (channel + 0.055) / 1.055;
            // base^2.4 = base^2 * (base^2)^(1/5)
            table[value] = base * base * fifthRoot(base * base);
        }
    }
    return table;
}();

double luminance(const QColor& colour)
{
    const QRgb rgb = colour.rgb();
    return 0.2126 * LinearChannel[qRed(rgb)] + 0.7152 * LinearChannel[qGreen(rgb)] +
           0.0722 * LinearChannel[qBlue(rgb)];
}

}  // namespace

QColor namedColour(QStringView name)
{
    const NamedColour* entry = entryOf(name);
    if (!entry)
        return {};
    if (entry->role == QPalette::NoRole)
        return QColor::fromRgb(entry->rgb);
    return QApplication::palette().color(QPalette::Active, entry->role);
}

QColor classicColour(QStringView name)
{
    const NamedColour* entry = entryOf(name);
    return entry ? QColor::fromRgb(entry->rgb) : QColor();
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
    constexpr double EnoughForText = 4.5;
    constexpr double EnoughForLargeText = 3.0;
    return std::min(largeText ? EnoughForLargeText : EnoughForText, designed);
}

TextColours legibleColours(QStringView groundName, QStringView textName, const QFont& font)
{
    const double needed =
        neededContrast(contrast(classicColour(groundName), classicColour(textName)), isLargeText(font));
    TextColours colours{namedColour(groundName), namedColour(textName)};
    const auto legible = [&] { return contrast(colours.ground, colours.text) >= needed; };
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
