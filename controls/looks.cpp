// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the window definitions' dynamic-property looks.
#include "looks.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include "colours.h"

namespace controls {

namespace {

void applyFont(QWidget* widget)
{
    if (const QVariant pixels = widget->property("fontPixelSize"); pixels.isValid()) {
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        widget->setFont(font);
    }
}

void applyColours(QWidget* widget)
{
    const QVariant colour = widget->property("colour");
    const QVariant textColour = widget->property("textColour");
    if (colour.isValid() || textColour.isValid()) {
        QPalette palette = widget->palette();
        if (colour.isValid())
            palette.setColor(widget->backgroundRole(), namedColour(colour.toString()));
        if (textColour.isValid())
            palette.setColor(widget->foregroundRole(), namedColour(textColour.toString()));
        widget->setPalette(palette);
    }
}

void applyTo(QWidget* widget)
{
    applyFont(widget);
    applyColours(widget);
}

void applyToControls(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls)
        applyTo(control);
    // Sizes last, once every font is final.
    for (QWidget* control : controls) {
        if (control->property("autoSize").toBool())
            control->resize(control->sizeHint());
    }
}

// Applies each of a window's own looks as the window definition sets it.
class WindowLooks final : public QObject {
public:
    explicit WindowLooks(QWidget* window) : m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == "fontPixelSize")
                applyFont(m_window);
            else if (name == "colour" || name == "textColour")
                applyColours(m_window);
        }
        return false;
    }

private:
    QWidget* m_window;
};

}  // namespace

void setUpWithLooks(QWidget* window, const std::function<void()>& setUp)
{
    {
        const WindowLooks looks(window);
        setUp();
    }
    applyToControls(window->findChildren<QWidget*>());
}

}  // namespace controls
