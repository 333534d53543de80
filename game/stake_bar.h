// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Position rules of the stake bar, shared by the window's bar and the tests' fake.
#pragma once

#include <algorithm>
#include <cstdint>

namespace game {

// The bar's position and enabled state. Moving it to another position enables
// it; the owner must then run ChangeStake (the bar's change handler) before
// returning to its caller, so a rule that sets the position sees the nested
// ChangeStake finish first. Moving it to where it stands changes nothing.
class StakeBarState {
public:
    static constexpr std::int32_t Min = 1;
    static constexpr std::int32_t Max = 26;

    std::int32_t position() const { return m_position; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // Returns true when the position changed: the caller then runs the
    // change handler.
    [[nodiscard]] bool moveTo(std::int32_t position)
    {
        position = std::clamp(position, Min, Max);
        if (position == m_position)
            return false;
        m_position = position;
        m_enabled = true;
        return true;
    }

private:
    std::int32_t m_position = Min;
    bool m_enabled = true;
};

}  // namespace game
