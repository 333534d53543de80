// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The platform services the main window hands to the rules.
#pragma once

#include <QString>

#include <cstdint>

namespace windows {

// The window's dependencies beyond its controls, handed in so that tests can
// put fakes in place of the message box, the random draw and the end of the
// program.
class Services {
public:
    virtual ~Services() = default;

    // Returns once the player has closed the modal box.
    virtual void showMessage(const QString& text) = 0;
    // 0 to 9, all equally likely.
    virtual std::int32_t drawRandom() = 0;
    virtual void seedRandom() = 0;
    // Ends the program at once; the real one never returns.
    virtual void endProgram() = 0;
};

}  // namespace windows
