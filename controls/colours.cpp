// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// One table for every colour name of the windows.
#include "colours.h"

#include <QApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace controls {

namespace {

struct NamedColour {
    QStringView name;
    // Either a fixed colour or the role of the desktop palette that stands for it.
    std::optional<QRgb> rgb;
    QPalette::ColorRole role = QPalette::NoRole;
};

// The desktop colour (clBackground) and the active caption's gradient colour
// have no counterpart in a Qt palette; they keep the values of the classic
// desktop scheme the windows were designed on.
constexpr std::array Table = {
    NamedColour{u"clSkyBlue", 0xA6CAF0, {}},
    NamedColour{u"clMoneyGreen", 0xC0DCC0, {}},
    NamedColour{u"clOlive", 0x808000, {}},
    NamedColour{u"clPurple", 0x800080, {}},
    NamedColour{u"clFuchsia", 0xFF00FF, {}},
    NamedColour{u"clMaroon", 0x800000, {}},
    NamedColour{u"clGreen", 0x008000, {}},
    NamedColour{u"clRed", 0xFF0000, {}},
    NamedColour{u"clBackground", 0x3A6EA5, {}},
    NamedColour{u"clGradientActiveCaption", 0xA6CAF0, {}},
    NamedColour{u"clBtnFace", {}, QPalette::Button},
    NamedColour{u"clBtnHighlight", {}, QPalette::Light},
    NamedColour{u"clWindowText", {}, QPalette::WindowText},
    NamedColour{u"clInfoBk", {}, QPalette::ToolTipBase},
};

}  // namespace

QColor namedColour(QStringView name)
{
    for (const NamedColour& entry : Table) {
        if (entry.name != name)
            continue;
        if (entry.rgb)
            return QColor::fromRgb(*entry.rgb);
        return QApplication::palette().color(QPalette::Active, entry.role);
    }
    return {};
}

}  // namespace controls
