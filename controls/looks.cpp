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

// A widget's own colour names, or, for those it does not set, its window's.
QString colourName(const QWidget* widget, const char* property)
{
    const QVariant own = widget->property(property);
    if (own.isValid())
        return own.toString();
    return widget->window()->property(property).toString();
}

// Whether the widget draws its text in the window text role on its own
// ground (labels, check boxes, the window itself), where a fixed colour may
// meet a system colour. Buttons and fields draw their text in roles of their
// own, on grounds that follow the desktop with them.
bool drawsTextOnItsGround(const QWidget* widget)
{
    return widget->foregroundRole() == QPalette::WindowText;
}

void applyColours(QWidget* widget)
{
    const QVariant colour = widget->property("colour");
    const QVariant textColour = widget->property("textColour");
    const QString groundName = colourName(widget, "colour");
    const QString textName = colourName(widget, "textColour");
    QPalette palette = widget->palette();
    if (drawsTextOnItsGround(widget) && !groundName.isEmpty() && !textName.isEmpty()) {
        // Both set, so that a text legible only with the classic value of a
        // system colour keeps it, and one legible in the desktop's own keeps that.
        const TextColours colours = legibleColours(groundName, textName);
        palette.setColor(widget->backgroundRole(), colours.ground);
        palette.setColor(widget->foregroundRole(), colours.text);
    } else if (colour.isValid() || textColour.isValid()) {
        if (colour.isValid())
            palette.setColor(widget->backgroundRole(), namedColour(colour.toString()));
        if (textColour.isValid())
            palette.setColor(widget->foregroundRole(), namedColour(textColour.toString()));
    } else {
        return;
    }
    widget->setPalette(palette);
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
