// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Where a workaround's accessibility update handler hands on the reports it lets through.
#pragma once

#include <QAccessible>

namespace controls::workaround {

// Hands event on to next, the update handler installed before the one that
// passes it on; where there was none, to the platform's accessibility
// bridge, as QAccessible::updateAccessibility() does without a handler.
void handOn(QAccessibleEvent* event, QAccessible::UpdateHandler next);

}  // namespace controls::workaround
