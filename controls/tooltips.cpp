// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application's tooltip filter.
#include "controls/tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace controls {

namespace {

// Qt hides a tooltip at once on a mouse press, but on a key press only on
// macOS, and QToolTip::hideText() fades it out late: hide the tip itself.
void hideToolTipNow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel"))
            widget->hide();
    }
}

}  // namespace

bool ToolTips::eventFilter(QObject* watched, QEvent* event)
{
    // Every key: Shift, Ctrl, Alt and the lock keys too.
    if (event->type() == QEvent::KeyPress && QToolTip::isVisible())
        hideToolTipNow();
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString tip = widget->toolTip();
    if (tip.isEmpty())
        return false;  // the tooltip event goes on to the parent, as Qt does
    if (!widget->isEnabled() || !widget->isVisible()) {
        hideToolTipNow();
        event->ignore();  // nothing shown: the next tooltip waits its full delay
        return true;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), tip, widget, QRect(), DurationMs);
    return true;
}

}  // namespace controls
