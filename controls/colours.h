// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The colour names the windows use, resolved to real colours in one table.
#pragma once

#include <QColor>
#include <QStringView>

class QFont;

namespace controls {

// The colour of a name such as "clSkyBlue" or "clBtnFace": the fixed colours
// with their RGB values, the system colours from the desktop's palette, or
// the desktop's own where the palette has no role for them, else a fixed
// stand-in (desktop/system_colours.h). An unknown name gives an invalid QColor.
QColor namedColour(QStringView name);

// The value a system colour has in the classic desktop scheme the windows were
// designed on (clBtnFace D4D0C8, clBtnHighlight white, clWindowText black,
// clInfoBk FFFFE1); a fixed colour's own value; invalid for an unknown name.
QColor classicColour(QStringView name);

struct TextColours {
    QColor ground;
    QColor text;
};

// Whether a text in that font reads as large: at least 18 pixels high, or
// 14 pixels in bold.
bool isLargeText(const QFont& font);

// The contrast a text needs to stay legible, judged as it is seen: the
// lower of its designed contrast and desktop::TextContrast, or for a large
// text (isLargeText()) desktop::LargeTextContrast.
double neededContrast(double designed, bool largeText);

// The colours of a text of colour textName on a ground of colour groundName
// in the given font, legible in any desktop theme: system colours follow the
// desktop's palette as long as the text keeps the contrast neededContrast()
// asks for, the designed contrast being what the classic values give it;
// where following would go below that, the system colour (the text's first,
// then the ground's) keeps its classic value. A dark theme's light window
// text on the fixed fuchsia or money green, or the fixed green on its dark
// clBtnHighlight, would otherwise be hard to read.
TextColours legibleColours(QStringView groundName, QStringView textName, const QFont& font);

}  // namespace controls
