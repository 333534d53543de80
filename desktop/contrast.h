// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// How well two colours stand apart, as legibility is judged.
#pragma once

class QColor;

namespace desktop {

// The WCAG contrast ratio of two colours, 1 to 21.
double contrast(const QColor& a, const QColor& b);

// The least contrast with its ground at which a text stays legible, and a
// large one: WCAG's level AA.
inline constexpr double TextContrast = 4.5;
inline constexpr double LargeTextContrast = 3.0;

}  // namespace desktop
