// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The stake bar: its keys, its position rule and the end of a press when it is disabled.
#include "controls/stake_bar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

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
    stake_bar_rule::moveTo(
        value(), position, [this] { setBarEnabled(true); }, [this](int target) { setValue(target); });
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

void StakeBar::keyPressEvent(QKeyEvent* event)
{
    // The keys of a desktop scroll bar: Left, Up and Page Up step back,
    // Right, Down and Page Down forward, whatever Qt's own inversion.
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        action = SliderSingleStepSub;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        action = SliderSingleStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    triggerAction(action);
}

void StakeBar::wheelEvent(QWheelEvent* event)
{
    // The stake moves by the arrows, the clicks beside the thumb, the thumb and
    // the keys only. A wheel notch over the bar, perhaps on its way to another
    // control, would change the stake and spend the move's one change.
    event->ignore();
}

void StakeBar::endPress()
{
    // A disabled widget gets no more mouse events, so the release that would
    // end the press never comes. Qt stops a held arrow's auto-repeat on its
    // own, but the bar would still take its thumb for pressed, and a drag
    // would go on as soon as the bar is enabled again.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QScrollBar::mouseReleaseEvent(&release);
}

}  // namespace controls
