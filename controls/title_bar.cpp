// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A title bar drawn on the window's own surface: icon, title, close button.
#include "title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace controls {

namespace {

// Fixed colours, whatever the desktop's theme: the title keeps its contrast
// on the bar in light and dark themes alike (black on the active ground
// 14 : 1, the inactive grey on its lighter ground 6 : 1).
constexpr QRgb BarActive = 0xCFD6E0;
constexpr QRgb BarInactive = 0xE4E7EB;
constexpr QRgb TitleActive = 0x000000;
constexpr QRgb TitleInactive = 0x505050;
constexpr QRgb BarEdge = 0xA0A0A0;
constexpr QRgb ClosePressed = 0xC42B1C;

constexpr int Margin = 6;
constexpr int IconSize = 16;
constexpr int CloseSize = 18;

// The bar's one button. A real button rather than a drawing, so that a
// screen reader finds and presses it like the close button of any window that
// draws its own frame.
class CloseButton final : public QAbstractButton {
public:
    explicit CloseButton(QWidget* window) : QAbstractButton(window)
    {
        setObjectName(QStringLiteral("titleBarClose"));
        setAccessibleName(QStringLiteral("Закрыть"));
        // Not in the window's tab order: the keyboard closes with Alt+F4 or Esc.
        setFocusPolicy(Qt::NoFocus);
        resize(CloseSize, CloseSize);
        connect(this, &QAbstractButton::clicked, window, &QWidget::close);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const bool active = window()->isActiveWindow();
        QColor cross = QColor::fromRgb(active ? TitleActive : TitleInactive);
        if (isDown()) {
            painter.fillRect(rect(), QColor::fromRgb(ClosePressed));
            cross = Qt::white;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(cross, 1.5));
        const QRectF lines = QRectF(rect()).adjusted(5, 5, -5, -5);
        painter.drawLine(lines.topLeft(), lines.bottomRight());
        painter.drawLine(lines.topRight(), lines.bottomLeft());
    }
};

class TitleBar final : public QObject {
public:
    explicit TitleBar(QWidget* window) : QObject(window), m_window(window)
    {
        m_height = std::max(IconSize + 2 * 4, QFontMetrics(QApplication::font()).height() + 10);
        // Qt adds a title and a frame to a window with any button hint, so
        // the window keeps only its type.
        window->setWindowFlags(window->windowType() | Qt::FramelessWindowHint);
        // The bar lies over the window's top: a layout keeps below it by the
        // contents margin, hand-placed controls are moved down.
        QMargins margins = window->contentsMargins();
        margins.setTop(margins.top() + m_height);
        window->setContentsMargins(margins);
        if (!window->layout()) {
            for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (!child->isWindow())
                    child->move(child->pos() + QPoint(0, m_height));
            }
        }
        m_close = new CloseButton(window);
        placeCloseButton();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Paint:
            paint();
            return false;  // the window paints the rest as usual
        case QEvent::Resize:
            placeCloseButton();
            return false;
        case QEvent::MouseButtonPress:
            return press(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return bar().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
            m_window->update(bar());
            m_close->update();
            return false;
        default:
            return false;
        }
    }

private:
    QRect bar() const { return {0, 0, m_window->width(), m_height}; }

    void placeCloseButton()
    {
        m_close->move(m_window->width() - Margin - CloseSize, (m_height - CloseSize) / 2);
        m_close->raise();
    }

    void paint()
    {
        QPainter painter(m_window);
        const bool active = m_window->isActiveWindow();
        painter.fillRect(bar(), QColor::fromRgb(active ? BarActive : BarInactive));
        painter.setPen(QColor::fromRgb(BarEdge));
        painter.drawLine(0, m_height - 1, m_window->width() - 1, m_height - 1);

        const QIcon icon = m_window->windowIcon();
        const QRect iconPlace(Margin, (m_height - IconSize) / 2, IconSize, IconSize);
        if (!icon.isNull())
            icon.paint(&painter, iconPlace);

        // The title centred on the bar, or as close to the centre as the icon
        // and the close button leave room for; never cut.
        painter.setFont(QApplication::font());
        painter.setPen(QColor::fromRgb(active ? TitleActive : TitleInactive));
        const QString title = m_window->windowTitle();
        const int width = painter.fontMetrics().horizontalAdvance(title);
        const int left = iconPlace.right() + 1 + Margin;
        const int right = m_close->x() - Margin;
        const int x = std::max(left, std::min((m_window->width() - width) / 2, right - width));
        painter.drawText(QRect(x, 0, width, m_height - 1), Qt::AlignLeft | Qt::AlignVCenter, title);
    }

    bool press(QMouseEvent* event)
    {
        if (!bar().contains(event->position().toPoint()))
            return false;
        if (event->button() == Qt::LeftButton && m_window->windowHandle())
            m_window->windowHandle()->startSystemMove();
        return true;
    }

    QWidget* m_window;
    CloseButton* m_close = nullptr;
    int m_height = 0;
};

}  // namespace

bool drawsOwnTitleBars()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void useOwnTitleBarWhereNeeded(QWidget* window)
{
    if (drawsOwnTitleBars())
        new TitleBar(window);
}

}  // namespace controls
