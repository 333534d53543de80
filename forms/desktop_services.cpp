// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The real platform services.
#include "forms/desktop_services.h"

#include <cstdlib>

#include "controls/message_box.h"

namespace forms {

void DesktopServices::showMessage(std::u16string_view text)
{
    controls::MessageBox::showAndWait(QStringView(text).toString(), m_messageOwner);
}

std::int32_t DesktopServices::drawRandom()
{
    return m_random.draw();
}

void DesktopServices::seedRandom()
{
    m_random.seedFromTimeOfDay();
}

void DesktopServices::endProgram()
{
    std::_Exit(0);
}

}  // namespace forms
