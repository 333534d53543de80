// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A check box whose arrow keys move the focus like the buttons' do.
#pragma once

#include <QCheckBox>

namespace controls {

class GameCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit GameCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace controls
