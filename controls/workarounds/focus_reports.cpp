// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for defects of Qt and of the screen reader (see focus_reports.h).
#include "controls/workarounds/focus_reports.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace controls::workaround {

namespace {

// The handler that was installed before ours, if any (a test's).
QAccessible::UpdateHandler previousHandler = nullptr;

void passOn(QAccessibleEvent* event)
{
    if (holdsBack(event))
        return;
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

bool isTextReport(QAccessible::Event type)
{
    switch (type) {
    case QAccessible::TextCaretMoved:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextSelectionChanged: return true;
    default: return false;
    }
}

}  // namespace

bool holdsBack(const QAccessibleEvent* event)
{
    const auto* about = qobject_cast<QWidget*>(event->object());
    if (!about)
        return false;
    const QWidget* held = QApplication::focusWidget();
    if (event->type() == QAccessible::Focus)
        return event->child() < 0 && held && about != held;
    return isTextReport(event->type()) && about != held;
}

void reportOnlyAboutTheHeldFocus()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&passOn);
        return true;
    }();
    (void)installed;
}

}  // namespace controls::workaround
