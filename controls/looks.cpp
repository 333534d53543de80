// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Applying the window definitions' dynamic-property looks.
#include "controls/looks.h"

#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>

#include <array>

#include "controls/colours.h"

namespace controls {

namespace {

// A look the window definition may give a widget as a dynamic property, or
// an invalid value. Asking QObject::property() for a name the widget does
// not carry would first search all of its class's own properties in vain.
QVariant look(const QObject* object, const char* name)
{
    return object->dynamicPropertyNames().contains(name) ? object->property(name) : QVariant();
}

// The font the windows are designed in, "MS Sans Serif", is a raster font on
// Windows, which Qt sizes only to its own cell heights: a 10-pixel text comes
// out one size larger. Windows' own TrueType version of it, of the same
// design and metrics, draws it there; where that is missing (the Linux
// desktop), the font of its metrics, which the game's package brings.
// Named directly, a font is found without a search through the desktop's
// fallback fonts.
constexpr QLatin1StringView DesignedFamily("MS Sans Serif");
constexpr std::array<QLatin1StringView, 2> DrawingFamilies = {QLatin1StringView("Microsoft Sans Serif"),
                                                              QLatin1StringView("Liberation Sans")};

// Has the window's font drawn by the family that draws the designed one.
void standInForDesignedFamily(QWidget* window)
{
    QFont font = window->font();
    if (font.family() != DesignedFamily)
        return;
    // The families as installed, not as the desktop's aliases would make them.
    const QStringList installed = QFontDatabase::families();
    for (const QLatin1StringView family : DrawingFamilies) {
        if (installed.contains(family)) {
            font.setFamily(family);
            window->setFont(font);
            return;
        }
    }
}

void applyFont(QWidget* widget)
{
    if (const QVariant pixels = look(widget, "fontPixelSize"); pixels.isValid()) {
        QFont font = widget->font();
        font.setPixelSize(pixels.toInt());
        widget->setFont(font);
    }
}

// The colour names a widget sets for its ground and its text; empty where it
// sets none.
struct ColourNames {
    QString ground;
    QString text;
};

ColourNames colourNames(const QObject* object)
{
    return {look(object, "colour").toString(), look(object, "textColour").toString()};
}

// Whether the widget draws its text in the window text role on its own
// ground (labels, check boxes, the window itself), where a fixed colour may
// meet a system colour. Buttons and fields draw their text in roles of their
// own, on grounds that follow the desktop with them.
bool drawsTextOnItsGround(const QWidget* widget)
{
    return widget->foregroundRole() == QPalette::WindowText;
}

// Applies a widget's own colours; where it sets only one of the two, the
// window's name for the other decides whether its text stays legible.
void applyColours(QWidget* widget, const ColourNames& own, const ColourNames& window)
{
    const QString& groundName = own.ground.isEmpty() ? window.ground : own.ground;
    const QString& textName = own.text.isEmpty() ? window.text : own.text;
    QPalette palette = widget->palette();
    if (drawsTextOnItsGround(widget) && !groundName.isEmpty() && !textName.isEmpty()) {
        // Both set, so that a text legible only with the classic value of a
        // system colour keeps it, and one legible in the desktop's own keeps that.
        const TextColours colours = legibleColours(groundName, textName, widget->font());
        palette.setColor(widget->backgroundRole(), colours.ground);
        palette.setColor(widget->foregroundRole(), colours.text);
    } else if (!own.ground.isEmpty() || !own.text.isEmpty()) {
        if (!own.ground.isEmpty())
            palette.setColor(widget->backgroundRole(), namedColour(own.ground));
        if (!own.text.isEmpty())
            palette.setColor(widget->foregroundRole(), namedColour(own.text));
    } else {
        return;
    }
    widget->setPalette(palette);
}

void applyWindowColours(QWidget* window)
{
    const ColourNames names = colourNames(window);
    applyColours(window, names, names);
}

void applyToControls(const QWidget* window, const QList<QWidget*>& controls)
{
    const ColourNames windowNames = colourNames(window);
    for (QWidget* control : controls) {
        applyFont(control);
        applyColours(control, colourNames(control), windowNames);
    }
    // Sizes last, once every font is final.
    for (QWidget* control : controls) {
        if (look(control, "autoSize").toBool())
            control->resize(control->sizeHint());
    }
}

// Applies each of a window's own looks as the window definition sets it.
class WindowLooks final : public QObject {
public:
    explicit WindowLooks(QWidget* window) : m_window(window), m_applicationFont(QGuiApplication::font())
    {
        window->installEventFilter(this);
    }
    ~WindowLooks() override
    {
        if (m_lentFont)
            QGuiApplication::setFont(m_applicationFont);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::DynamicPropertyChange) {
            const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
            if (name == "fontPixelSize")
                applyFont(m_window);
            else if (name == "colour" || name == "textColour")
                applyWindowColours(m_window);
        } else if (event->type() == QEvent::FontChange) {
            standInForDesignedFamily(m_window);
            lendFont();
        }
        return false;
    }

private:
    // A line edit lays out its empty text in the application's font while it
    // is made, before it takes its window's; that would load the desktop's
    // default font for nothing. While the controls are made, the application's
    // font is the window's, which they load anyway.
    void lendFont()
    {
        m_lentFont = true;
        QGuiApplication::setFont(m_window->font());
    }

    QWidget* m_window;
    const QFont m_applicationFont;
    bool m_lentFont = false;
};

}  // namespace

void setUpWithLooks(QWidget* window, const std::function<void()>& setUp)
{
    {
        const WindowLooks looks(window);
        setUp();
    }
    applyToControls(window, window->findChildren<QWidget*>());
}

}  // namespace controls
