// The stake bar's position rule and the end of a press when it is disabled.
#include "stake_bar.h"

#include <QEvent>
#include <QMouseEvent>

#include <algorithm>

namespace controls {

StakeBar::StakeBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    setRange(Min, Max);
    setSingleStep(1);
    // A page is one step too, and the thumb stays as small as the style allows.
    setPageStep(1);
    setValue(Min);
    setTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &StakeBar::positionChanged);
}

void StakeBar::setPosition(int position)
{
    position = std::clamp(position, Min, Max);
    if (position == value())
        return;
    setBarEnabled(true);
    setValue(position);
}

void StakeBar::setBarEnabled(bool enabled)
{
    if (!enabled && hasFocus())
        window()->setFocus(Qt::OtherFocusReason);
    setEnabled(enabled);
}

void StakeBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        endPress();
    QScrollBar::changeEvent(event);
}

void StakeBar::endPress()
{
    // A disabled widget gets no more mouse events, so the release that would
    // end the press never comes; without it the auto-repeat of a held arrow
    // keeps stepping and a drag resumes once the bar is enabled again.
    setRepeatAction(SliderNoAction);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QScrollBar::mouseReleaseEvent(&release);
}

}  // namespace controls
