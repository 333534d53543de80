// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workarounds for defects of Qt and of the screen reader (see focus_reports.h).
#include "controls/workarounds/focus_reports.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "controls/workarounds/report_chain.h"

namespace controls::workaround {

namespace {

// The handler that was installed before ours, if any (a test's).
QAccessible::UpdateHandler previousHandler = nullptr;

// The widget that has received the focus and whose focus is not reported
// yet: from its focus-in event until that report, or until the program next
// waits for events where none comes (a menu's focus is not reported).
QPointer<QObject> focusUnreported;

class FocusArrivals final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While no screen reader listens, nothing is reported, nor held back.
        if (event->type() == QEvent::FocusIn && watched->isWidgetType() && QAccessible::isActive()) {
            focusUnreported = watched;
            QMetaObject::invokeMethod(this, [] { focusUnreported = nullptr; }, Qt::QueuedConnection);
        }
        return false;
    }
};

void passOn(QAccessibleEvent* event)
{
    if (holdsBack(event))
        return;
    if (event->type() == QAccessible::Focus && event->child() < 0 && event->object() == focusUnreported)
        focusUnreported = nullptr;
    handOn(event, previousHandler);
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
    return isTextReport(event->type()) && (about != held || about == focusUnreported);
}

void reportOnlyAboutTheHeldFocus()
{
    static const bool installed = [] {
        previousHandler = QAccessible::installUpdateHandler(&passOn);
        QCoreApplication::instance()->installEventFilter(new FocusArrivals(QCoreApplication::instance()));
        return true;
    }();
    (void)installed;
}

}  // namespace controls::workaround
