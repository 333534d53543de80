// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's system colours that a Qt palette has no role for.
#pragma once

#include <QColor>

#include <optional>

namespace desktop {

enum class SystemColour {
    // The desktop behind the windows.
    Desktop,
    // The second colour of an active title bar's gradient.
    GradientActiveCaption,
};

// The desktop's own value of the colour: Windows' (GetSysColor), read each
// time it is asked for; nothing on the Linux desktop, which has no such
// colours.
std::optional<QColor> systemColour(SystemColour colour);

}  // namespace desktop
