// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the windows' facts as JSON for the end-to-end scripts: the table the
// in-process tests read, and the captions the model predicts for the first
// screen, after the first move and after a wrong move that follows it, and
// the ground and measures of the game's own title bar in Qt's own palette
// (the one it has on a compositor with no desktop theme), and the program's
// name and app id, so that no script retypes a number, a colour or a name.
// What the table does not hold (the labels' grounds, the captions' ink, the
// menu's places) is read from the real main window, built on Qt's offscreen
// platform (or the one QT_QPA_PLATFORM names) and set up as the game's main()
// sets it up.
// Usage: window_facts_json <output file>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <variant>

#include "forms/U.h"
#include "app/game_application.h"
#include "desktop/title_bar.h"
#include "desktop/workarounds/teardown.h"
#include "forms/application_name.h"
#include "tests/model/model.h"
#include "game/services.h"
#include "tests/facts/window_facts.h"

namespace {

QString text(std::u16string_view value)
{
    return QString::fromUtf16(value.data(), static_cast<qsizetype>(value.size()));
}

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

const char* kindName(facts::Kind kind)
{
    switch (kind) {
    case facts::Kind::Label: return "label";
    case facts::Kind::Button: return "button";
    case facts::Kind::Field: return "field";
    case facts::Kind::Bar: return "bar";
    case facts::Kind::CheckBox: return "check box";
    }
    return "";
}

QJsonObject control(const facts::Control& control)
{
    return QJsonObject{
        {QStringLiteral("name"), text(control.name)},
        {QStringLiteral("kind"), QString::fromLatin1(kindName(control.kind))},
        {QStringLiteral("x"), control.geometry.x},
        {QStringLiteral("y"), control.geometry.y},
        {QStringLiteral("width"), control.geometry.width},
        {QStringLiteral("height"), control.geometry.height},
        {QStringLiteral("sizedToText"), control.sizedToText},
        {QStringLiteral("caption"), text(control.caption)},
        {QStringLiteral("hint"), text(control.hint)},
        {QStringLiteral("accessibleName"), text(control.accessibleName)},
    };
}

QJsonObject window(const facts::Window& window)
{
    return QJsonObject{
        {QStringLiteral("name"), text(window.name)},
        {QStringLiteral("title"), text(window.title)},
        {QStringLiteral("clientWidth"), window.clientSize.width},
        {QStringLiteral("clientHeight"), window.clientSize.height},
    };
}

// Every label of the main window, as it reads in this world.
QJsonObject captions(const model::World& world)
{
    QJsonObject labels;
    for (const facts::Control& c : facts::MainWindowControls) {
        if (c.kind == facts::Kind::Label)
            labels.insert(text(c.name), text(model::caption(world, c.name)));
    }
    return labels;
}

QJsonArray rgb(const QColor& colour)
{
    return QJsonArray{colour.red(), colour.green(), colour.blue()};
}

QJsonObject rect(const QRect& rect)
{
    return QJsonObject{
        {QStringLiteral("x"), rect.x()},
        {QStringLiteral("y"), rect.y()},
        {QStringLiteral("width"), rect.width()},
        {QStringLiteral("height"), rect.height()},
    };
}

// The main window needs them, but nothing here plays.
class NoServices : public game::Services {
public:
    void showMessage(std::u16string_view) override {}
    std::int32_t drawRandom() override { return 0; }
    void seedRandom() override {}
    void endProgram() override {}
};

// The ground each label fills its rectangle with, as (r, g, b), by name.
QJsonObject labelGrounds(const TForm1& form)
{
    QJsonObject grounds;
    for (const facts::Control& c : facts::MainWindowControls) {
        const auto* label = form.findChild<QLabel*>(text(c.name));
        if (c.kind == facts::Kind::Label && label && label->autoFillBackground())
            grounds.insert(text(c.name), rgb(label->palette().color(label->backgroundRole())));
    }
    return grounds;
}

// The ink of each caption of the main window in its control's font (the
// smallest rectangle its glyphs cover), as width and height: a caption cut by
// its control shows less.
QJsonObject captionInks(const TForm1& form)
{
    QJsonObject inks;
    for (const facts::Control& c : facts::MainWindowControls) {
        const auto* widget = form.findChild<QWidget*>(text(c.name));
        if (!widget || c.caption.empty())
            continue;
        const QRect ink = widget->fontMetrics().tightBoundingRect(text(c.caption));
        inks.insert(text(c.name), QJsonArray{ink.width(), ink.height()});
    }
    return inks;
}

// Each menu of the menu bar, each opened as a click opens it: its title's
// rectangle in the menu bar, the drop-down's relative to the menu bar's
// top-left corner, and each item's in the drop-down.
QJsonArray menus(TForm1& form)
{
    QMenuBar* bar = form.menuBar();
    QJsonArray found;
    for (QAction* title : bar->actions()) {
        QMenu* menu = title->menu();
        if (!menu)
            continue;
        bar->setActiveAction(title);
        QApplication::processEvents();
        if (!menu->isVisible()) {
            std::fprintf(stderr, "the menu %s did not open\n", qPrintable(menu->objectName()));
            std::exit(1);
        }
        QJsonArray items;
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            QJsonObject place = rect(menu->actionGeometry(item));
            place.insert(QStringLiteral("name"), item->objectName());
            place.insert(QStringLiteral("text"), item->text());
            items.append(place);
        }
        QJsonObject entry = rect(bar->actionGeometry(title));
        entry.insert(QStringLiteral("name"), menu->objectName());
        entry.insert(QStringLiteral("title"), menu->title());
        entry.insert(QStringLiteral("dropDown"),
                     rect(QRect(menu->pos() - bar->mapToGlobal(QPoint(0, 0)), menu->size())));
        entry.insert(QStringLiteral("items"), items);
        found.append(entry);
        menu->hide();
        QApplication::processEvents();
    }
    return found;
}

// The bar's grounds in the palette the game has where no desktop theme gives
// one: its style's own.
QJsonObject titleBar()
{
    const QPalette palette = QApplication::palette();
    return QJsonObject{
        {QStringLiteral("activeGround"), rgb(desktop::titleBarColours(palette, true).ground)},
        {QStringLiteral("inactiveGround"), rgb(desktop::titleBarColours(palette, false).ground)},
        {QStringLiteral("margin"), desktop::TitleBarMargin},
        {QStringLiteral("closeSize"), desktop::TitleBarCloseSize},
    };
}

// A game played by ear (played_by_ear_test.py), as the model predicts it:
// each step's action, what the player types for it, the boxes it shows and
// the parts of what the screen reader is told after it. The hint's number is
// drawn at random: its part is null, to be read off the display it shows on.
QJsonArray playedByEar(const model::Text& wrongGuess)
{
    model::Model model;
    model::World world = model::Model::started();
    QJsonArray steps;
    const auto step = [&](const char* name, const model::Action& action, const model::Text& typed = {}) {
        const model::World after = model.apply(world, action);
        QJsonArray said;
        for (const model::Text& part : model::said(world, after, action)) {
            const bool drawn = std::holds_alternative<model::HintPress>(action) && part == after.captions[model::Label1];
            said.append(drawn ? QJsonValue(QJsonValue::Null) : QJsonValue(text(part)));
        }
        QJsonArray messages;
        for (const model::Text& message : after.messages)
            messages.append(text(message));
        steps.append(QJsonObject{{QStringLiteral("step"), QString::fromLatin1(name)},
                                 {QStringLiteral("typed"), text(typed)},
                                 {QStringLiteral("messages"), messages},
                                 {QStringLiteral("said"), said}});
        world = after;
    };
    // The second player's word, a number the draw could give too; set by Tab.
    const model::Text word = u"7";
    step("word", model::SetWordPress{word, true}, word);
    step("wrongMove", model::Turn{wrongGuess, false, 0}, wrongGuess);
    step("rightMove", model::Turn{word, false, 0}, word);
    step("stake", model::BarGesture{model::BarGesture::How::Right, {}});
    step("hint", model::HintPress{0});
    step("refusedPurchase", model::BuyMovesPress{});
    step("purchase", model::BuyPointPress{});
    return steps;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("usage: window_facts_json <output file>\n", stderr);
        return 2;
    }

    // Offscreen unless a platform is asked for: Qt's offscreen platform on
    // Windows has no fonts of its own, so there the captions' ink is read on
    // Windows' own.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    app::GameApplication application(argv);
    NoServices services;
    TForm1 form(services);
    form.show();
    QApplication::processEvents();

    QJsonObject main = window(facts::MainWindow);
    const QJsonObject grounds = labelGrounds(form);
    const QJsonObject inks = captionInks(form);
    QJsonArray controls;
    for (const facts::Control& c : facts::MainWindowControls) {
        QJsonObject entry = control(c);
        if (grounds.contains(text(c.name)))
            entry.insert(QStringLiteral("ground"), grounds[text(c.name)]);
        if (inks.contains(text(c.name)))
            entry.insert(QStringLiteral("captionInk"), inks[text(c.name)]);
        controls.append(entry);
    }
    main.insert(QStringLiteral("controls"), controls);
    main.insert(QStringLiteral("menus"), menus(form));
    main.insert(QStringLiteral("designedClientWidth"), facts::MainWindowDesignedClientSize.width);
    main.insert(QStringLiteral("designedClientHeight"), facts::MainWindowDesignedClientSize.height);

    QJsonObject about = window(facts::AboutWindow);
    about.insert(QStringLiteral("controls"), QJsonArray{control(facts::AboutHelpButton)});

    // The first move of a game: the field left empty, no super game, the
    // stake bar where it starts. An empty guess matches the empty secret; the
    // draw it takes shows on no label.
    model::Model model;
    const model::World start = model::Model::started();
    const model::World afterFirstMove = model.apply(start, model::Turn{model::Text(), false, 0});

    // Then a wrong guess: the secret is the new draw, a number, never "x".
    const model::Text wrongGuess = u"x";
    const model::World afterWrongMove = model.apply(afterFirstMove, model::Turn{wrongGuess, false, 0});

    const auto messagesOf = [](const model::World& world) {
        QJsonArray messages;
        for (const model::Text& message : world.messages)
            messages.append(text(message));
        return messages;
    };

    const QJsonObject all{
        {QStringLiteral("mainWindow"), main},
        {QStringLiteral("aboutWindow"), about},
        {QStringLiteral("firstScreen"), captions(start)},
        {QStringLiteral("afterFirstMove"), captions(afterFirstMove)},
        {QStringLiteral("firstMoveMessages"), messagesOf(afterFirstMove)},
        {QStringLiteral("wrongGuess"), text(wrongGuess)},
        {QStringLiteral("afterWrongMove"), captions(afterWrongMove)},
        {QStringLiteral("wrongMoveMessages"), messagesOf(afterWrongMove)},
        {QStringLiteral("playedByEar"), playedByEar(wrongGuess)},
        {QStringLiteral("spokenSeparator"), text(facts::SpokenSeparator)},
        {QStringLiteral("titleBar"), titleBar()},
        {QStringLiteral("applicationName"), forms::applicationName()},
        {QStringLiteral("teardownRescued"), QString::fromUtf8(desktop::workaround::TeardownRescued)},
        {QStringLiteral("appId"), QStringLiteral(SHANSOLET_APP_ID)},
    };

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    file.write(QJsonDocument(all).toJson());
    return file.flush() ? 0 : 1;
}
