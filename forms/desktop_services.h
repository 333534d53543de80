// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The services the rules ask for, as the program has them: the message box,
// the generator and the exit.
#pragma once

#include <QWidget>

#include "game/random_draw.h"
#include "game/services.h"

namespace forms {

class DesktopServices final : public game::Services {
public:
    // The window the message boxes belong to (see controls::MessageBox::showAndWait).
    void setMessageOwner(QWidget* owner) { m_messageOwner = owner; }

    void showMessage(std::u16string_view text) override;
    std::int32_t drawRandom() override;
    void seedRandom() override;
    // Exits with code 0 on the spot: no close handler, no destructor, no
    // return to the message loop.
    [[noreturn]] void endProgram() override;

private:
    game::RandomDraw m_random;
    QWidget* m_messageOwner = nullptr;
};

}  // namespace forms
