// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random actions of a player through real input events: clicks
// anywhere, keys, typed and pasted text, drags, the menu, the about window and
// the message boxes. Every change the game makes is predicted by the
// independent model (tests/model), fed with the random draws the run took;
// after every action the labels, the buttons, the bar and the game's values
// must be what the model says, and the screen reader must have been told
// what the model says of each change (model::said).
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "forms/U.h"
#include "forms/U2.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/active_window.h"
#include "controls/game_button.h"
#include "controls/message_box.h"
#include "controls/stake_bar.h"
#include "tests/model/model.h"
#include "tests/support/fake_services.h"
#include "tests/facts/window_facts.h"

namespace {

using controls::MessageBox;
using controls::StakeBar;

constexpr int ActionsPerSeed = 5000;

QString qtext(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// Random choices of one run, from a fixed seed.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    bool chance(int percent) { return below(100) < percent; }
    QPoint pointIn(const QRect& rect)
    {
        return {rect.left() + below(std::max(rect.width(), 1)), rect.top() + below(std::max(rect.height(), 1))};
    }
    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))];
    }

private:
    std::mt19937 m_engine;
};

// The real message box, random draws from the run's dice, and an end of the
// program that only records itself (the test then starts a fresh window).
class PlayServices final : public game::testing::FakeServices {
public:
    explicit PlayServices(Dice& dice) : m_dice(dice)
    {
        onMessage = [this](std::u16string_view text) {
            boxOpen = true;
            MessageBox::showAndWait(QStringView(text).toString(), owner);
            boxOpen = false;
        };
    }

    std::vector<std::int32_t> taken;  // every draw taken, in order
    bool boxOpen = false;
    // The boxes belong to the main window, as the program's do.
    QWidget* owner = nullptr;

    std::int32_t drawRandom() override
    {
        taken.push_back(m_dice.below(10));
        return taken.back();
    }

private:
    Dice& m_dice;
};

// One main window and its about window, played until the budget of actions
// is spent or the game is won.
class Session {
public:
    Session(Dice& dice, int seed) : m_dice(dice), m_seed(seed), m_services(dice)
    {
        m_form.setAboutWindow(&m_about);
        m_services.owner = &m_form;
        m_form.show();
        m_form.activateWindow();
        EXPECT_TRUE(forms::testing::waitUntilActive(m_form));
        watch();
        MessageBox::setOpenedHookForTests([this](MessageBox& box) { closeBox(box); });
        // A menu that runs a loop of its own (the stake bar's context menu)
        // is dealt with from inside that loop, as a person would.
        QObject::connect(&m_popupGuard, &QTimer::timeout, [this] { dealWithNestedPopup(); });
        m_popupGuard.start(10);
    }

    ~Session()
    {
        MessageBox::setOpenedHookForTests({});
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Returns the number of actions played.
    int play(int budget)
    {
        for (int action = 0; action < budget; ++action) {
            m_setWordRuns = 0;
            SCOPED_TRACE("seed " + std::to_string(m_seed) + ", action " + std::to_string(action) +
                         " of this window, after: " + recentActions());
            const std::string description = act();
            SCOPED_TRACE("the action: " + description);
            m_recent.push_back(description);
            if (m_recent.size() > 12)
                m_recent.pop_front();
            QCoreApplication::processEvents();
            predictStakeChanges();
            checkDisplays();
            checkSaid();
            if (m_services.ends > 0) {
                checkWin();
                return action + 1;
            }
            if (::testing::Test::HasFailure())
                return budget;
        }
        return budget;
    }

private:
    template <typename T = QWidget>
    T* child(const char* name) const
    {
        T* widget = m_form.findChild<T*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLabel* label(const char* name) const { return child<QLabel>(name); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* edit1() const { return child<QLineEdit>("Edit1"); }
    StakeBar* bar() const { return child<StakeBar>("ScrollBar1"); }

    std::string recentActions() const
    {
        std::string text;
        for (const std::string& action : m_recent)
            text += action + "; ";
        return text;
    }

    // --- What the game must have written, watched from the same signals
    // --- its handlers run on (connected after them, so run after them).

    void watch()
    {
        // A button goes down before its handler runs (on clicked): the bar's
        // changes until then are predicted first.
        for (const char* name : {"Button1", "Button3", "Button4", "Button5"}) {
            QObject::connect(button(name), &QAbstractButton::pressed, [this] {
                noHandlerInsideABox();
                predictStakeChanges();
            });
        }
        QObject::connect(button("Button1"), &QAbstractButton::pressed, [this] { takeTurnStart(); });
        QObject::connect(button("Button1"), &QAbstractButton::clicked, [this] { turnPlayed(); });
        // SetWord reads the field before anything else; the filter sees the
        // event that brings it on before the button reacts.
        child("Button2")->installEventFilter(&m_button2Filter);
        m_button2Filter.onEvent = [this] {
            predictStakeChanges();
            m_editBeforeSetWord = edit1()->text();
        };
        QObject::connect(child<controls::GameButton>("Button2"), &controls::GameButton::entered, [this] { wordSet(); });
        QObject::connect(button("Button2"), &QAbstractButton::clicked, [this] { wordSet(); });
        QObject::connect(button("Button3"), &QAbstractButton::clicked, [this] { hintTaken(); });
        QObject::connect(button("Button4"), &QAbstractButton::clicked, [this] { pointBought(); });
        QObject::connect(button("Button5"), &QAbstractButton::clicked, [this] { movesBought(); });
        QObject::connect(bar(), &StakeBar::positionChanged, [this](int position) { stakeChanged(position); });
    }

    void noHandlerInsideABox()
    {
        EXPECT_FALSE(m_services.boxOpen) << "a button went down while a message box was open";
    }

    // --- The model's prediction, one game event at a time ---

    // The window and the game's values as the model describes a world, with
    // the boxes shown and the draws taken since the last prediction.
    model::World observed() const
    {
        model::World world = model::withValues(m_form.state());
        for (std::size_t i = 0; i < facts::DisplayNames.size(); ++i)
            world.captions[i] = label(std::string(facts::DisplayNames[i]).c_str())->text().toStdU16String();
        world.edit1 = edit1()->text().toStdU16String();
        world.barPosition = bar()->position();
        world.barEnabled = bar()->isEnabled();
        for (std::size_t i = 0; i < facts::ActionNames.size(); ++i)
            world.visible[i] = !button(std::string(facts::ActionNames[i]).c_str())->isHidden();
        for (std::size_t i = m_messagesSeen; i < m_services.messages.size(); ++i)
            world.messages.push_back(m_services.messages[i]);
        world.drawsTaken = static_cast<int>(m_services.taken.size() - m_drawsSeen);
        world.ended = m_services.ends > 0;
        // Not watched here: the focus has tests of its own, and seeding does
        // nothing in this test.
        world.focusEdit1 = m_predicted.focusEdit1;
        world.seeds = m_predicted.seeds;
        return world;
    }

    // The model's world after the event, compared with the window's. The
    // field holds what the player typed into it; a turn and "Загадать слово"
    // name what it held before.
    void predict(const model::Action& action, const char* what)
    {
        m_predicted.edit1 = edit1()->text().toStdU16String();
        const model::World before = m_predicted;
        m_predicted = m_model.apply(m_predicted, action);
        if (const std::vector<model::Text> parts = model::said(before, m_predicted, action); !parts.empty()) {
            QStringList texts;
            for (const model::Text& part : parts)
                texts << qtext(part);
            m_saidPredicted.push_back(texts.join(qtext(facts::SpokenSeparator)).toStdString());
        }
        const model::World actual = observed();
        const std::vector<std::string> differences = model::differences(m_predicted, actual);
        std::string listed;
        for (const std::string& difference : differences)
            listed += "\n  " + difference;
        EXPECT_TRUE(differences.empty()) << what << " differs from the model:" << listed;
        if (!differences.empty())
            m_predicted = actual;
        m_messagesSeen = m_services.messages.size();
        m_drawsSeen = m_services.taken.size();
    }

    // The draw the last event took, or none.
    std::int32_t lastDraw() const
    {
        return m_services.taken.size() > m_drawsSeen ? m_services.taken.back() : 0;
    }

    // A change of the bar is predicted once it and any nested change are
    // over: after the action, or as a button goes down (before its handler
    // runs), whichever comes first.
    void predictStakeChanges()
    {
        std::vector<std::int32_t> positions;
        positions.swap(m_stakeChanges);
        for (const std::int32_t position : positions)
            predict(model::BarGesture{model::BarGesture::How::Drag, {position}}, "a stake change");
    }

    void takeTurnStart()
    {
        m_turnStart = TurnStart{child<QCheckBox>("CheckBox1")->isChecked(), edit1()->text().toStdU16String()};
    }

    void turnPlayed()
    {
        noHandlerInsideABox();
        // The turn's own stake change (the last move's) is part of the turn.
        m_stakeChanges.clear();
        predict(model::Turn{m_turnStart.guess, m_turnStart.super, lastDraw()}, "the turn");
        m_winExpected = m_predicted.ended;
    }

    void wordSet()
    {
        noHandlerInsideABox();
        ++m_setWordRuns;
        EXPECT_EQ(m_setWordRuns, 1) << "one activation of Загадать слово ran it twice";
        const bool byTab = child<controls::GameButton>("Button2")->enteredBy() == Qt::TabFocusReason;
        predict(model::SetWordPress{m_editBeforeSetWord.toStdU16String(), byTab}, "Загадать слово");
    }

    void hintTaken()
    {
        noHandlerInsideABox();
        predict(model::HintPress{lastDraw()}, "the hint");
    }

    void pointBought()
    {
        predict(model::BuyPointPress{}, "Купить");
    }

    void movesBought()
    {
        predict(model::BuyMovesPress{}, "Купить хода");
    }

    void stakeChanged(int position)
    {
        EXPECT_GE(position, StakeBar::Min);
        EXPECT_LE(position, StakeBar::Max);
        m_stakeChanges.push_back(position);
    }

    void checkDisplays()
    {
        for (const facts::Control& control : facts::MainWindowControls) {
            if (control.kind != facts::Kind::Label)
                continue;
            const std::string name(control.name);
            EXPECT_EQ(label(name.c_str())->text().toStdString(),
                      qtext(model::caption(m_predicted, control.name)).toStdString())
                << name;
        }
        for (std::size_t i = 0; i < facts::ActionNames.size(); ++i) {
            const std::string name(facts::ActionNames[i]);
            EXPECT_EQ(!button(name.c_str())->isHidden(), m_predicted.visible[i]) << name;
        }
        EXPECT_FALSE(button("Button5")->isHidden());
        EXPECT_EQ(bar()->isEnabled(), m_predicted.barEnabled) << "ScrollBar1";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a message box was left open";
    }

    // What the main window told the screen reader since the last action, one
    // announcement per game event that changed something said.
    void checkSaid()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&m_form);
        std::vector<std::string> heard;
        for (const auto& announcement : m_heard.announcements) {
            for (QAccessibleInterface* up = announcement.about; up; up = up->parent()) {
                if (up == window) {
                    heard.push_back(announcement.text.toStdString());
                    break;
                }
            }
        }
        EXPECT_EQ(heard, m_saidPredicted) << "what the screen reader was told";
        m_heard.announcements.clear();
        m_saidPredicted.clear();
    }

    // The closing boxes and the money were compared with the model's with the turn.
    void checkWin() { EXPECT_TRUE(m_winExpected) << "the program ended where the model saw no win"; }

    // --- The player ---

    QWindow* formWindow() const { return m_form.windowHandle(); }

    // Where the keyboard goes: the active window, as on a desktop.
    QWindow* keyWindow() const
    {
        QWindow* window = QGuiApplication::focusWindow();
        return window ? window : formWindow();
    }

    // The point of a widget's window at which the widget shows the given point.
    static QPoint inWindow(const QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }

    void clickAt(QWindow* window, QPoint point, Qt::MouseButton which = Qt::LeftButton)
    {
        // QTest takes (0, 0) for "the middle".
        if (point.isNull())
            point = QPoint(1, 1);
        QTest::mouseClick(window, which, {}, point);
    }

    void clickIn(QWidget* widget, QPoint point) { clickAt(widget->window()->windowHandle(), inWindow(widget, point)); }

    void key(Qt::Key which, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(keyWindow(), which, modifiers); }

    void type(const QString& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, keyWindow(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    QString someText()
    {
        switch (m_dice.below(8)) {
        case 0:
            return QString();
        case 1:
        case 2:
            return qtext(m_form.state().Secret);  // a player who knows (or was told)
        case 3:
            return QString::number(1 + m_dice.below(10));
        case 4:
            return m_dice.pick(std::vector<QString>{QStringLiteral(" 5"), QStringLiteral("05"), QStringLiteral("5 ")});
        case 5:
            return m_dice.pick(std::vector<QString>{QStringLiteral("Кот"), QStringLiteral("🎲"),
                                                    QStringLiteral("e\u0301"), QStringLiteral("שלום")});
        default: {
            QString text;
            const int length = m_dice.below(6);
            for (int i = 0; i < length; ++i)
                text += QChar(static_cast<char16_t>(0x20 + m_dice.below(0x450)));
            return text;
        }
        }
    }

    std::string act()
    {
        const int roll = m_dice.below(100);
        if (roll < 25)
            return clickAControl();
        if (roll < 35)
            return clickAnywhere();
        if (roll < 50)
            return pressAKey();
        if (roll < 58) {
            const QString text = someText();
            type(text);
            return "types \"" + text.toStdString() + "\"";
        }
        if (roll < 63) {
            const QString text = someText();
            QGuiApplication::clipboard()->setText(text);
            key(Qt::Key_V, Qt::ControlModifier);
            return "pastes \"" + text.toStdString() + "\"";
        }
        if (roll < 70)
            return drag(bar());
        if (roll < 73)
            return drag(nullptr);
        if (roll < 82)
            return guess();
        if (roll < 88)
            return playToWin();
        if (roll < 93)
            return openTheAboutWindow();
        return useTheAboutWindow();
    }

    std::string clickAControl()
    {
        static const std::vector<const char*> names{
            "Label1", "Label2", "Label3", "Label4", "Label5", "Label6",  "Label7",  "Label8",    "Label9",   "Label10",
            "Label11", "Button1", "Button1", "Edit1", "Button2", "Button3", "ScrollBar1", "CheckBox1", "Button4",
            "Button5", "MainMenu1"};
        const char* name = m_dice.pick(names);
        QWidget* widget = child(name);
        const QPoint point = m_dice.pointIn(widget->rect());
        clickIn(widget, point);
        return std::string("clicks ") + name + " at " + std::to_string(point.x()) + "," + std::to_string(point.y());
    }

    std::string clickAnywhere()
    {
        QWidget* window = m_about.isVisible() && m_dice.chance(30) ? static_cast<QWidget*>(&m_about) : &m_form;
        const QPoint point = m_dice.pointIn(window->rect());
        const int kind = m_dice.below(20);
        std::string how = "left";
        if (kind < 2) {
            clickAt(window->windowHandle(), point, Qt::RightButton);
            how = "right";
        } else if (kind < 3) {
            clickAt(window->windowHandle(), point, Qt::MiddleButton);
            how = "middle";
        } else if (kind < 4) {
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, point.isNull() ? QPoint(1, 1) : point);
            how = "double";
        } else {
            clickAt(window->windowHandle(), point);
        }
        return how + "-clicks " + window->objectName().toStdString() + " at " + std::to_string(point.x()) + "," +
               std::to_string(point.y());
    }

    std::string pressAKey()
    {
        struct Key {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
        };
        static const std::vector<Key> keys{
            {Qt::Key_Tab, {}, "Tab"},          {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Left, {}, "Left"},        {Qt::Key_Right, {}, "Right"},
            {Qt::Key_Up, {}, "Up"},            {Qt::Key_Down, {}, "Down"},
            {Qt::Key_Home, {}, "Home"},        {Qt::Key_End, {}, "End"},
            {Qt::Key_PageUp, {}, "PageUp"},    {Qt::Key_PageDown, {}, "PageDown"},
            {Qt::Key_Escape, {}, "Esc"},       {Qt::Key_Return, {}, "Enter"},
            {Qt::Key_Enter, {}, "keypad Enter"}, {Qt::Key_Space, {}, "Space"},
            {Qt::Key_Backspace, {}, "Backspace"}, {Qt::Key_Delete, {}, "Delete"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"}, {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_F10, {}, "F10"},          {Qt::Key_Alt, {}, "Alt"}};
        const Key& chosen = m_dice.pick(keys);
        key(chosen.key, chosen.modifiers);
        return std::string("presses ") + chosen.name;
    }

    // Presses, moves a few times and lets go; without a widget, anywhere in the window.
    std::string drag(QWidget* widget)
    {
        QWidget* area = widget ? widget : &m_form;
        QWindow* window = formWindow();
        const QPoint from = inWindow(area, m_dice.pointIn(area->rect()));
        QTest::mousePress(window, Qt::LeftButton, {}, from.isNull() ? QPoint(1, 1) : from);
        QPoint to = from;
        const int moves = 1 + m_dice.below(5);
        for (int i = 0; i < moves; ++i) {
            to = inWindow(area, m_dice.pointIn(area->rect().adjusted(-10, -5, 10, 5)));
            to = QPoint(std::clamp(to.x(), 1, m_form.width() - 1), std::clamp(to.y(), 1, m_form.height() - 1));
            QTest::mouseMove(window, to);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        return std::string("drags ") + (widget ? "the stake bar" : "the window") + " from " +
               std::to_string(from.x()) + "," + std::to_string(from.y()) + " to " + std::to_string(to.x()) + "," +
               std::to_string(to.y());
    }

    // The purposeful player: into the field, everything selected, a guess, "Старт".
    std::string guess()
    {
        // Often told the secret (a hint, a word set by a friend): games get won.
        const QString text = m_dice.chance(50) ? qtext(m_form.state().Secret) : someText();
        enterAndStart(text);
        return "guesses \"" + text.toStdString() + "\"";
    }

    void enterAndStart(const QString& text)
    {
        clickIn(edit1(), QPoint(3, 3));
        QTest::keyClick(keyWindow(), Qt::Key_A, Qt::ControlModifier);
        type(text);
        clickIn(button("Button1"), m_dice.pointIn(button("Button1")->rect()));
    }

    // The bold player: the super game, the highest stake and the known secret.
    std::string playToWin()
    {
        auto* super = child<QCheckBox>("CheckBox1");
        if (!super->isChecked())
            clickIn(super, QPoint(5, 5));
        if (bar()->isEnabled()) {
            clickIn(bar(), QPoint(bar()->width() / 2, bar()->height() / 2));
            if (bar()->isEnabled() && bar()->hasFocus())
                key(Qt::Key_End);
        }
        const QString secret = qtext(m_form.state().Secret);
        enterAndStart(secret);
        return "plays to win with \"" + secret.toStdString() + "\"";
    }

    std::string openTheAboutWindow()
    {
        auto* menuBar = child<QMenuBar>("MainMenu1");
        auto* menu = child<QMenu>("N1");
        clickIn(menuBar, menuBar->actionGeometry(menu->menuAction()).center());
        if (!menu->isVisible())
            return "clicks Игра, which opens nothing";
        switch (m_dice.below(4)) {
        case 0:
            key(Qt::Key_Escape);
            return "opens Игра and leaves it with Esc";
        case 1:
            key(Qt::Key_Down);
            key(Qt::Key_Return);
            return "opens Игра and takes О програме by keys";
        default:
            clickAt(menu->windowHandle(), menu->actionGeometry(menu->actions().front()).center());
            return "opens Игра and clicks О програме";
        }
    }

    std::string useTheAboutWindow()
    {
        if (!m_about.isVisible())
            return clickAControl();
        switch (m_dice.below(3)) {
        case 0: {
            auto* help = m_about.findChild<QPushButton*>(QStringLiteral("Button1"));
            clickIn(help, m_dice.pointIn(help->rect()));
            return "clicks Help";
        }
        case 1:
            // The close button's way: a close request from the window system.
            m_about.windowHandle()->close();
            return "closes the about window";
        default:
            m_about.activateWindow();
            return QTest::qWaitForWindowActive(&m_about, 200) ? "activates the about window"
                                                               : "tries to activate the about window";
        }
    }

    // Inside a message box: perhaps try the blocked main window first, then
    // close the box one of the ways a person does.
    void closeBox(MessageBox& box)
    {
        QPointer<MessageBox> guard = &box;
        if (m_dice.chance(20)) {
            QWidget* start = button("Button1");
            clickAt(formWindow(), inWindow(start, start->rect().center()));
        }
        if (!guard)
            return;
        // A person answers the box once it is up, with "OK" focused.
        EXPECT_TRUE(forms::testing::waitUntilActive(box));
        EXPECT_EQ(QApplication::focusWidget(), box.okButton());
        QWindow* window = box.windowHandle();
        const int way = m_dice.below(5);
        switch (way) {
        case 0:
            QTest::keyClick(window, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(window, Qt::Key_Space);
            break;
        case 2:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case 3:
            clickAt(window, box.okButton()->mapTo(&box, box.okButton()->rect().center()));
            break;
        default:
            window->close();
        }
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the message box \"" << box.text().toStdString() << "\" stayed open after way " << way;
            guard->reject();
        }
    }

    void dealWithNestedPopup()
    {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup || QThread::currentThread()->loopLevel() == 0)
            return;
        auto* menu = qobject_cast<QMenu*>(popup);
        const QList<QAction*> items = menu ? menu->actions() : QList<QAction*>();
        if (!items.isEmpty() && m_dice.chance(50)) {
            QAction* item = items.at(m_dice.below(static_cast<int>(items.size())));
            clickAt(menu->windowHandle(), menu->actionGeometry(item).center());
        } else {
            QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        }
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }

    // Runs a function on the events a widget receives that may bring SetWord on.
    class SetWordTriggers : public QObject {
    public:
        std::function<void()> onEvent;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                onEvent();
                break;
            default:
                break;
            }
            return QObject::eventFilter(watched, event);
        }
    };

    Dice& m_dice;
    int m_seed;
    // As a screen reader hears it, from before the window is made.
    controls::testing::AccessibilityEvents m_heard;
    PlayServices m_services;
    TForm1 m_form{m_services};
    TForm2 m_about;
    QTimer m_popupGuard;
    SetWordTriggers m_button2Filter;
    // What the turn starts from, taken when "Старт" goes down.
    struct TurnStart {
        bool super = false;
        model::Text guess;
    };

    model::Model m_model;
    model::World m_predicted = model::Model::started();
    std::size_t m_messagesSeen = 0;
    std::size_t m_drawsSeen = 0;
    std::vector<std::int32_t> m_stakeChanges;
    std::vector<std::string> m_saidPredicted;
    TurnStart m_turnStart;
    QString m_editBeforeSetWord;
    int m_setWordRuns = 0;
    bool m_winExpected = false;
    std::deque<std::string> m_recent;
};

// Offscreen only: its simulated drags and clicks are checked against the model
// as the offscreen platform delivers them, at once. On a compositor with a
// seat its activation comes between, and the runs part from the model (a drag
// of the stake bar, a click on "Купить" that the model thought blocked).
class RandomInputOffscreenTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomInputOffscreenTest, labelsAlwaysShowTheGameAndNothingBreaks)
{
    Dice dice(static_cast<unsigned>(GetParam()));
    int played = 0;
    int windows = 0;
    while (played < ActionsPerSeed && !HasFailure()) {
        // A won game ends the program: the next player gets a fresh window.
        Session session(dice, GetParam());
        played += session.play(ActionsPerSeed - played);
        ++windows;
    }
    RecordProperty("windows", windows);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputOffscreenTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
