// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Style hints and the menu item with a picture.
#include "controls/game_style.h"

#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStyleOptionMenuItem>

#include "controls/deferred_icon.h"

namespace controls {

GameStyle::GameStyle() = default;

int GameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const
{
    switch (hint) {
    case SH_ToolTip_WakeUpDelay:
        return ToolTipDelayMs;
    case SH_ScrollBar_LeftClickAbsolutePosition:
    case SH_ScrollBar_MiddleClickAbsolutePosition:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QSize GameStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (item && !item->icon.isNull())
            result.setHeight(MenuPictureItemHeight);
    }
    return result;
}

void GameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // The buttons are as low as their caption's line: a style that keeps a
    // wider frame inside them (Windows' keeps two pixels or more) would cut the
    // caption's top and bottom off. The caption may then reach up to the
    // button's one-pixel edge, as a Windows button's own does.
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element == CE_PushButtonLabel && button && widget && button->rect.height() < button->fontMetrics.height()) {
        QStyleOptionButton label = *button;
        const QRect inside = widget->rect().adjusted(1, 1, -1, -1);
        label.rect.setTop(inside.top());
        label.rect.setBottom(inside.bottom());
        QProxyStyle::drawControl(element, &label, painter, widget);
        return;
    }
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuItem || !item || item->icon.isNull()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // The desktop style draws the item's ground and caption; the picture goes
    // to its fixed place, already at its final size (the main window's menu
    // set-up, TForm1::setUpMenuPicture).
    QStyleOptionMenuItem withoutPicture = *item;
    withoutPicture.icon = QIcon();
    QProxyStyle::drawControl(element, &withoutPicture, painter, widget);
    const QPixmap picture = item->icon.pixmap(QSize(MenuPictureSize, MenuPictureSize));
    painter->drawPixmap(item->rect.topLeft() + QPoint(1, 1), picture);
}

QIcon GameStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    // Every menu bar makes its extension button at once, and the desktop
    // style's picture for it is an image file whose reading loads all the image
    // format plugins; the button shows only when the menu bar overflows.
    if ((pixmap == SP_ToolBarHorizontalExtensionButton || pixmap == SP_ToolBarVerticalExtensionButton) && !option) {
        const QPointer<const QWidget> owner(widget);
        return DeferredIcon::icon([this, pixmap, owner] { return QProxyStyle::standardIcon(pixmap, nullptr, owner); });
    }
    return QProxyStyle::standardIcon(pixmap, option, widget);
}

}  // namespace controls
