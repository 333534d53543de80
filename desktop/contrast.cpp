// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The relative luminance of sRGB colours and the contrast ratio of two.
#include "desktop/contrast.h"

#include <QColor>

#include <algorithm>
#include <array>

namespace desktop {

namespace {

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

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace desktop
