// The application's tooltip filter.
#include "tooltips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace controls {

bool ToolTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    const QString tip = widget->toolTip();
    if (tip.isEmpty())
        return false;  // the tooltip event goes on to the parent, as Qt does
    if (!widget->isEnabled() || !widget->isVisible()) {
        QToolTip::hideText();
        event->ignore();  // nothing shown: the next tooltip waits its full delay
        return true;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), tip, widget, QRect(), DurationMs);
    return true;
}

}  // namespace controls
