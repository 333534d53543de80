// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules ask of the world beyond the window's controls.
#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The program implements this once (forms::DesktopServices), the tests of
// the rules and of the windows with one fake. Each call runs on the one
// thread, inside the rule that makes it.
class Services {
public:
    virtual ~Services() = default;

    // A modal box with one "OK"; returns once the player has closed it.
    virtual void showMessage(std::u16string_view text) = 0;
    // 0 to 9, all equally likely.
    virtual std::int32_t drawRandom() = 0;
    // Seeds the draw from the time of day.
    virtual void seedRandom() = 0;
    // Ends the program at once. A fake may return; the rules then return too.
    virtual void endProgram() = 0;
};

}  // namespace game
