// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips as the game shows them, for every widget of the application.
#pragma once

#include <QObject>

namespace controls {

// Shows a widget's tooltip below the pointer for 2500 ms; a hidden or
// disabled widget shows none (Qt alone would show one for a disabled widget).
// The wake-up delay comes from GameStyle; any key or mouse press hides the tip.
class ToolTips : public QObject {
    Q_OBJECT

public:
    static constexpr int DurationMs = 2500;

    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace controls
