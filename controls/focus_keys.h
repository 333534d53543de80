// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Arrow keys that move the focus like Tab and Shift+Tab.
#pragma once

#include <optional>

class QKeyEvent;

namespace controls {

// For Left and Up: false (move back, like Shift+Tab); for Right and Down:
// true (move forward, like Tab); for any other key: nothing.
std::optional<bool> arrowFocusDirection(const QKeyEvent* event);

}  // namespace controls
