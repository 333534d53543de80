// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The horizontal stake bar: positions 1 to 26, moved by exactly one step.
#pragma once

#include <QScrollBar>

#include "controls/stake_bar_rule.h"

namespace controls {

// positionChanged() reports every change of the position, by the player
// (arrows, clicks beside the thumb, keys, dragging, followed live) or by
// setPosition(). Its receiver may disable the bar or set the position again
// before it returns; disabling ends the press or drag in progress, so one
// press or one drag gives at most one change that its receiver keeps. The
// mouse wheel does not move it.
class StakeBar : public QScrollBar {
    Q_OBJECT

public:
    static constexpr int Min = stake_bar_rule::Min;
    static constexpr int Max = stake_bar_rule::Max;

    explicit StakeBar(QWidget* parent = nullptr);

    int position() const { return value(); }
    // Moves by the position rule (stake_bar_rule.h, moveTo).
    void setPosition(int position);
    // Disabling a focused bar hands the focus to the window itself rather
    // than to the next control.
    void setBarEnabled(bool enabled);

signals:
    void positionChanged(int position);

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void endPress();
};

}  // namespace controls
