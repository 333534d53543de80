// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application-wide style: the desktop's own style with the few looks and
// timings the game's controls depend on.
#pragma once

#include <QProxyStyle>

namespace controls {

// - Tooltips wake up 500 ms after the pointer rests.
// - A click beside a scroll bar's thumb steps, never jumps to the click.
// - A menu item with a picture is 19 px tall and draws the picture 1 px in
//   from its left and top edges, the caption after it.
// - The extension buttons' pictures are read when they are first shown.
// - A button's caption is never cut by the frame the style keeps inside it.
class GameStyle : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int ToolTipDelayMs = 500;
    static constexpr int MenuPictureSize = 16;
    static constexpr int MenuPictureItemHeight = MenuPictureSize + 3;

    GameStyle();

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace controls
