// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Handing a report on to the next update handler, or to the accessibility bridge.
#include "controls/workarounds/report_chain.h"

namespace controls::workaround {

void handOn(QAccessibleEvent* event, QAccessible::UpdateHandler next)
{
    if (next) {
        next(event);
        return;
    }
    // With no handler installed, updateAccessibility() hands the event to the
    // platform's accessibility bridge: so for this one event.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

}  // namespace controls::workaround
