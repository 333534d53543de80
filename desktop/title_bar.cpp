// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A title bar drawn on the window's own surface: icon, title, close button.
#include "desktop/title_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFocusFrame>
#include <QFontMetrics>
#include <QIcon>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <initializer_list>

#include "desktop/contrast.h"
#include "desktop/window_system.h"

namespace desktop {

namespace {

// The pressed close button's ground, red as on most desktops, under a white cross.
constexpr QRgb ClosePressed = 0xC42B1C;
// An outline stands out at this contrast or more.
constexpr double OutlineContrast = 3.0;

constexpr int Margin = TitleBarMargin;
constexpr int IconSize = 16;
constexpr int CloseSize = TitleBarCloseSize;

// The bar's colours for the window as it is: the desktop's, not the window's
// own palette (the about window's ground is sky blue), so every window's bar
// looks alike.
TitleBarColours barColours(const QWidget* window)
{
    return titleBarColours(QApplication::palette(), window->isActiveWindow());
}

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
        QColor cross = barColours(window()).title;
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
        m_outline = new Outline(window);
        placeOnWindow();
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
        case QEvent::Show:
        case QEvent::Resize:
            // A window resized while it is being shown (by its size rule)
            // gets no resize event for that size: its show event follows.
            placeOnWindow();
            return false;
        case QEvent::MouseButtonPress:
            return press(static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return bar().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
        case QEvent::ActivationChange:
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            m_window->update(bar());
            m_close->update();
            m_outline->update();
            return false;
        default:
            return false;
        }
    }

private:
    QRect bar() const { return {0, 0, m_window->width(), m_height}; }

    QRect iconPlace() const { return {Margin, (m_height - IconSize) / 2, IconSize, IconSize}; }

    void placeOnWindow()
    {
        m_close->move(m_window->width() - Margin - CloseSize, (m_height - CloseSize) / 2);
        m_close->raise();
        m_outline->setGeometry(m_window->rect());
        m_outline->raise();
    }

    void paint()
    {
        QPainter painter(m_window);
        const TitleBarColours colours = barColours(m_window);
        painter.fillRect(bar(), colours.ground);
        // The line under the bar: the window's ground meets the bar's in
        // every theme, and a light theme's bar is only a shade darker.
        painter.setPen(colours.outline);
        painter.drawLine(0, m_height - 1, m_window->width() - 1, m_height - 1);

        const QIcon icon = m_window->windowIcon();
        if (!icon.isNull())
            icon.paint(&painter, iconPlace());

        // The title centred on the bar, or as close to the centre as the icon
        // and the close button leave room for; never cut.
        painter.setFont(QApplication::font());
        painter.setPen(colours.title);
        const QString title = m_window->windowTitle();
        const int width = painter.fontMetrics().horizontalAdvance(title);
        const int left = iconPlace().right() + 1 + Margin;
        const int right = m_close->x() - Margin;
        const int x = std::max(left, std::min((m_window->width() - width) / 2, right - width));
        painter.drawText(QRect(x, 0, width, m_height - 1), Qt::AlignLeft | Qt::AlignVCenter, title);
    }

    // As on the desktop's own title bars: the icon and the right button open
    // the window menu (under the icon, or at the pointer), the left button
    // moves the window. The compositor answers the press itself, so it
    // happens on the press, not on the release.
    bool press(QMouseEvent* event)
    {
        const QPoint at = event->position().toPoint();
        if (!bar().contains(at))
            return false;
        QWindow* window = m_window->windowHandle();
        if (!window)
            return true;
        if (event->button() == Qt::RightButton)
            showWindowMenu(window, at);
        else if (event->button() == Qt::LeftButton && iconPlace().contains(at))
            showWindowMenu(window, QPoint(iconPlace().left(), m_height));
        else if (event->button() == Qt::LeftButton)
            window->startSystemMove();
        return true;
    }

    // The one-pixel line round the window, drawn over the window's edges and
    // its children alike. A focus frame, because Qt keeps focus frames out
    // of the window's accessible children: a screen reader lists the
    // controls, not their outline. It lets the mouse through to what it
    // covers.
    class Outline final : public QFocusFrame {
    public:
        explicit Outline(QWidget* window) : QFocusFrame(window) { show(); }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setPen(barColours(window()).outline);
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }

        void resizeEvent(QResizeEvent*) override
        {
            setMask(QRegion(rect()).subtracted(QRegion(rect().adjusted(1, 1, -1, -1))));
        }
    };

    QWidget* m_window;
    CloseButton* m_close = nullptr;
    Outline* m_outline = nullptr;
    int m_height = 0;
};

QColor mixed(const QColor& a, const QColor& b, double towardB)
{
    const auto channel = [towardB](int from, int to) {
        return static_cast<int>(from + (to - from) * towardB + 0.5);
    };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// The title in the window's text, the inactive one fainter, as far as its
// contrast with the bar's ground allows; should a theme's text not reach it,
// black or white, whichever reads better.
QColor titleColour(const QColor& text, const QColor& window, const QColor& ground, bool active)
{
    for (int faintness = active ? 0 : 9; faintness >= 0; --faintness) {
        const QColor candidate = mixed(text, window, faintness * 0.05);
        if (contrast(candidate, ground) >= TextContrast)
            return candidate;
    }
    const QColor black(Qt::black), white(Qt::white);
    return contrast(black, ground) >= contrast(white, ground) ? black : white;
}

// The outline stands out from the window's ground, the bar's and what lies
// behind the window: the first colour that does, else the one that comes
// closest.
QColor outlineColour(const QColor& text, const QColor& window, const QColor& ground, const QColor& behind)
{
    const auto least = [&](const QColor& c) {
        return std::min({contrast(c, window), contrast(c, ground), contrast(c, behind)});
    };
    const QColor between = mixed(text, window, 0.3);
    QColor outline = between;
    for (const QColor& candidate : {between, text, QColor(Qt::black), QColor(Qt::white)}) {
        if (least(candidate) >= OutlineContrast)
            return candidate;
        if (least(candidate) > least(outline))
            outline = candidate;
    }
    return outline;
}

}  // namespace

bool drawsOwnTitleBars()
{
    return onWayland() && !compositorDecorates();
}

TitleBarColours titleBarColours(const QPalette& palette, bool active)
{
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    const QColor window = palette.color(group, QPalette::Window);
    const QColor text = palette.color(group, QPalette::WindowText);
    TitleBarColours colours;
    // The active bar a shade toward the text, as desktops mark the window
    // that has the keyboard; the inactive one in the window's own ground.
    colours.ground = active ? mixed(window, text, 0.08) : window;
    colours.title = titleColour(text, window, colours.ground, active);
    // Behind the outline: besides the window and its bar, the buttons' ground,
    // the main window's (clBtnFace), which a message box or the about window
    // most often lies over.
    colours.outline = outlineColour(text, window, colours.ground, palette.color(QPalette::Active, QPalette::Button));
    return colours;
}

void useOwnTitleBarWhereNeeded(QWidget* window)
{
    if (drawsOwnTitleBars())
        new TitleBar(window);
}

}  // namespace desktop
