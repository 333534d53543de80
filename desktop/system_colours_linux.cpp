// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux desktop has no desktop colour and no title bar gradient of its own.
#include "desktop/system_colours.h"

namespace desktop {

std::optional<QColor> systemColour(SystemColour)
{
    return std::nullopt;
}

}  // namespace desktop
