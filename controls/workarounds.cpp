// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for defects of Qt (see workarounds.h).
#include "workarounds.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace controls::Workaround {

namespace {

// The handler that was installed before ours, if any (a test's).
QAccessible::UpdateHandler previousHandler = nullptr;

void passHeldFocusOnly(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::Focus && event->child() < 0) {
        const auto* reported = qobject_cast<QWidget*>(event->object());
        const QWidget* held = QApplication::focusWidget();
        if (reported && held && reported != held)
            return;
    }
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // With no handler installed, updateAccessibility() hands the event to the
    // platform's accessibility bridge: so for this one event.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

}  // namespace

void reportOnlyTheHeldFocus()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&passHeldFocusOnly);
        return true;
    }();
    (void)installed;
}

}  // namespace controls::Workaround
