// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The icon made on first use.
#include "controls/deferred_icon.h"

namespace controls {

const QIcon& DeferredIcon::made()
{
    if (m_make) {
        m_icon = m_make();
        m_make = nullptr;
    }
    return m_icon;
}

void DeferredIcon::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIcon::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().actualSize(size, mode, state);
}

QPixmap DeferredIcon::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return made().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIcon::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // QIcon asks for the size in device pixels; the made icon takes it in
    // device-independent ones, with the scale beside it.
    return made().pixmap(size / scale, scale, mode, state);
}

QList<QSize> DeferredIcon::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return made().availableSizes(mode, state);
}

bool DeferredIcon::isNull()
{
    return made().isNull();
}

QString DeferredIcon::key() const
{
    return QStringLiteral("DeferredIcon");
}

QIconEngine* DeferredIcon::clone() const
{
    return new DeferredIcon(*this);
}

}  // namespace controls
