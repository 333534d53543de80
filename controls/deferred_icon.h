// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// An icon whose picture is made only when something first draws or measures it.
#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>

namespace controls {

// Wraps the icon that make() returns and makes it on first use: for pictures
// that cost start-up time to read or convert and that a closed menu or a
// hidden button never shows.
class DeferredIcon final : public QIconEngine {
public:
    using Make = std::function<QIcon()>;

    static QIcon icon(Make make) { return QIcon(new DeferredIcon(std::move(make))); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QString key() const override;
    QIconEngine* clone() const override;

private:
    explicit DeferredIcon(Make make) : m_make(std::move(make)) {}
    const QIcon& made();

    Make m_make;
    QIcon m_icon;
};

}  // namespace controls
