// Applying the window definitions' dynamic-property looks.
#include "looks.h"

#include <QVariant>
#include <QWidget>

#include "colours.h"

namespace controls {

namespace {

void applyTo(QWidget* widget)
{
    if (const QVariant pixels = widget->property("fontPixelSize"); pixels.isValid()) {
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        widget->setFont(font);
    }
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

}  // namespace

void applyLooks(QWidget* window)
{
    // The window first: its children inherit its font and colours.
    applyTo(window);
    const auto children = window->findChildren<QWidget*>();
    for (QWidget* child : children)
        applyTo(child);
    // Sizes last, once every font is final.
    for (QWidget* child : children) {
        if (child->property("autoSize").toBool())
            child->resize(child->sizeHint());
    }
}

}  // namespace controls
