// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of random actions of a player through real input events: clicks
// anywhere, keys, typed and pasted text, drags, the menu, the about window and
// the message boxes. After every action the labels must show what the game's
// values say they show.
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

#include "U.h"
#include "U2.h"
#include "controls/game_button.h"
#include "controls/message_box.h"
#include "controls/stake_bar.h"
#include "model.h"
#include "services.h"
#include "window_facts.h"

namespace {

using controls::MessageBox;
using controls::StakeBar;

// The total for one seed over all the windows it goes through, not per window: a window that is
// won after 1200 actions leaves 3800 for the next ones.
constexpr int ActionsPerSeed = 5000;

// 32-bit two's-complement arithmetic, as the game counts.
std::int32_t wrap(std::int64_t value)
{
    // Conversion to unsigned reduces modulo 2^32, so 2147483648 comes back as -2147483648 without
    // any signed arithmetic overflowing on the way.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Takes 64 bits so that callers can pass whole sums such as 20 * s + p; the wrap happens once,
// here, just before formatting.
QString number(std::int64_t value)
{
    return QString::number(wrap(value));
}

QString qtext(std::u16string_view text)
{
    // QChar and char16_t have the same size and layout, and this constructor copies the
    // characters, so the view may end afterwards.
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// The expected captions come from the model and not from the window under test, so a wrong first
// screen fails at the first check.
QString firstScreen(std::string_view label)
{
    return qtext(model::caption(model::Model::started(), label));
}

// Random choices of one run, from a fixed seed.
class Dice {
public:
    // The engine's numbers are fixed by the standard for a seed, but the distribution's are not,
    // so a seed may play differently with another standard library.
    explicit Dice(unsigned seed) : m_engine(seed) {}

    // Gives 0 to n - 1; n must be at least 1, or the distribution's range would be reversed.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    bool chance(int percent) { return below(100) < percent; }
    QPoint pointIn(const QRect& rect)
    {
        // The lower limit of 1 keeps below() within its precondition for an empty rectangle, which
        // then yields its top left corner.
        return {rect.left() + below(std::max(rect.width(), 1)), rect.top() + below(std::max(rect.height(), 1))};
    }
    // The list must not be empty. The result refers into it, so a caller passing a temporary list
    // has to copy the item within the same expression, as the returns in someText() do.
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
class PlayServices final : public windows::Services {
public:
    explicit PlayServices(Dice& dice) : m_dice(dice) {}

    std::vector<QString> messages;
    bool ended = false;
    // True while MessageBox::show() runs. Session::noHandlerInsideABox() reads it to detect that
    // the main window reacted behind the box.
    bool boxOpen = false;

    // The box is closed from within show() by the hook that Session installs, so the calling rule
    // goes on after it as it would after a player's answer.
    void showMessage(const QString& text) override
    {
        EXPECT_FALSE(ended) << "a message after the end of the program";
        messages.push_back(text);
        boxOpen = true;
        MessageBox::show(text);
        boxOpen = false;
    }
    // The range 0 to 9 is the one the scripted draws use too. Seeding does nothing, so that the
    // draws stay tied to the run's seed.
    std::int32_t drawRandom() override { return m_dice.below(10); }
    void seedRandom() override {}
    void endProgram() override { ended = true; }

private:
    Dice& m_dice;
};

// What each display must show, kept from the moments the game writes them:
// the value displays change only when a turn or a stake change writes them,
// so after a purchase they still show the old values.
// They start as the first screen shows them (the model's start).
struct Displays {
    QString label1 = firstScreen("Label1");
    QString label2 = firstScreen("Label2");
    QString label4 = firstScreen("Label4");
    QString label5 = firstScreen("Label5");
    QString label7 = firstScreen("Label7");
    QString label9 = firstScreen("Label9");
    QString label10 = firstScreen("Label10");
    QString label11 = firstScreen("Label11");
    // The three buttons that rules hide start out shown. Each handler below hides its own, and the
    // last move of a game brings all three back.
    bool button2 = true;
    bool button3 = true;
    bool button4 = true;
    bool barEnabled = true;
};

// What a turn starts from, taken when "Старт" goes down.
struct TurnStart {
    game::GameState state;
    int bar = 1;
    bool super = false;
    QString guess;
    // The number of messages shown before the turn; those recorded after it belong to the turn.
    std::size_t messages = 0;
};

// One main window and its about window, played until the budget of actions
// is spent or the game is won.
class Session {
public:
    Session(Dice& dice, int seed) : m_dice(dice), m_seed(seed), m_services(dice)
    {
        m_form.setAboutWindow(&m_about);
        m_form.show();
        m_form.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_form));
        // The form has connected its own handlers in its constructor by now. The watchers rely on
        // running after them, when the state is already the new one.
        watch();
        // The hook is static, shared by the whole process, so two sessions must not live at once.
        MessageBox::setOpenedHook([this](MessageBox& box) { closeBox(box); });
        // A menu that runs a loop of its own (the stake bar's context menu)
        // is dealt with from inside that loop, as a person would.
        QObject::connect(&m_popupGuard, &QTimer::timeout, [this] { dealWithNestedPopup(); });
        m_popupGuard.start(10);
    }

    // The hook captures this and would outlive the session if it were not cleared. Popups are
    // closed in a loop because closing one can bring another to the top.
    ~Session()
    {
        MessageBox::setOpenedHook({});
        for (QWidget* popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget())
            popup->close();
    }

    // Returns the number of actions played.
    int play(int budget)
    {
        for (int action = 0; action < budget; ++action) {
            // The purchase checks compare with this snapshot, so an action must not contain more
            // than one purchase.
            m_beforeAction = m_form.state();
            m_setWordRuns = 0;
            // Covers failures raised while the action runs, when its description does not exist
            // yet. The second trace below adds that description for the checks that follow.
            SCOPED_TRACE("seed " + std::to_string(m_seed) + ", action " + std::to_string(action) +
                         " of this window, after: " + recentActions());
            const std::string description = act();
            SCOPED_TRACE("the action: " + description);
            m_recent.push_back(description);
            if (m_recent.size() > 12)
                m_recent.pop_front();
            // Delivers posted events and due timers first, so the labels are compared after the
            // window has settled.
            QCoreApplication::processEvents();
            checkDisplays();
            if (m_services.ended) {
                checkWin();
                // The index starts at 0, so a win on the first action counts as 1 played.
                return action + 1;
            }
            // Reports the whole budget as spent after a failure: the expected values may no longer
            // match the window, and further failures would only repeat the first.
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
        // Button2 is missing here because wordSet() makes the same check itself. This loop
        // connects before takeTurnStart(), so the check comes first on a press of Button1.
        for (const char* name : {"Button1", "Button3", "Button4", "Button5"})
            QObject::connect(button(name), &QAbstractButton::pressed, [this] { noHandlerInsideABox(); });
        // The snapshot is taken on the press and used on the click, which comes with the release.
        // A press released outside the button plays no turn, and the next press overwrites its
        // snapshot.
        QObject::connect(button("Button1"), &QAbstractButton::pressed, [this] { takeTurnStart(); });
        QObject::connect(button("Button1"), &QAbstractButton::clicked, [this] { turnPlayed(); });
        // SetWord reads the field before anything else; the filter sees the
        // event that brings it on before the button reacts.
        child("Button2")->installEventFilter(&m_button2Filter);
        m_button2Filter.onEvent = [this] { m_editBeforeSetWord = edit1()->text(); };
        // SetWord can be brought on by the button being entered as well as by a click, so both
        // signals lead to wordSet(), which checks that one action runs it once.
        QObject::connect(child<controls::GameButton>("Button2"), &controls::GameButton::entered, [this] { wordSet(); });
        QObject::connect(button("Button2"), &QAbstractButton::clicked, [this] { wordSet(); });
        QObject::connect(button("Button3"), &QAbstractButton::clicked, [this] { hintTaken(); });
        QObject::connect(button("Button4"), &QAbstractButton::clicked, [this] { pointBought(); });
        QObject::connect(button("Button5"), &QAbstractButton::clicked, [this] { movesBought(); });
        QObject::connect(bar(), &StakeBar::positionChanged, [this](int position) { stakeChanged(position); });
    }

    // An open box must block the main window. closeBox() deliberately clicks Button1 behind it now
    // and then, and a click that got through would fail here.
    void noHandlerInsideABox()
    {
        EXPECT_FALSE(m_services.boxOpen) << "a button went down while a message box was open";
    }

    void takeTurnStart()
    {
        m_turnStart = TurnStart{m_form.state(), bar()->position(), child<QCheckBox>("CheckBox1")->isChecked(),
                                edit1()->text(), m_services.messages.size()};
    }

    // Recomputes the turn from the snapshot, compares the result with the new state and records
    // what each display must now show. Stake changes made during the turn have already been
    // watched by stakeChanged(), so this function has the last word on the bar.
    void turnPlayed()
    {
        noHandlerInsideABox();
        const TurnStart& start = m_turnStart;
        const game::GameState& now = m_form.state();
        // Both are widened to 64 bits so that the products below stay exact until number() or
        // wrap() reduces them.
        const std::int64_t s = start.bar;
        const std::int64_t p = start.state.Points;
        // An exact comparison: " 5" and "05" do not match "5", while an empty guess matches an
        // empty secret.
        const bool correct = start.guess == qtext(start.state.Secret);
        const std::vector<QString> shown(m_services.messages.begin() + static_cast<std::ptrdiff_t>(start.messages),
                                         m_services.messages.end());
        EXPECT_EQ(!shown.empty() && shown.front() == QStringLiteral("Угадано"), correct)
            << "guess \"" << start.guess.toStdString() << "\", secret \"" << qtext(start.state.Secret).toStdString()
            << "\"";
        // The net effects of a turn on the money.
        std::int64_t change = correct ? 2 * s + 2 * p + 1 : -s + p;
        // With stake 3 and 2 points, an ordinary turn brings 6 + 4 + 1 = 11 or costs 1; a super
        // turn brings 51 + 8 + 2 = 61 or costs 18 - 4 = 14.
        if (start.super)
            change = correct ? 17 * s + 4 * p + 2 : -6 * s + 2 * p;
        const std::int32_t money = wrap(start.state.Money + change);
        // One move left makes this the last. With 0 left the result is -1, so the game goes on
        // counting below zero.
        const bool lastMove = wrap(std::int64_t{start.state.MovesLeft} - 1) == 0;

        // Uses the points from before the turn, even if this guess earned one. Stake 3 and 2
        // points give "выгрыш=11+супервыгрыш=62" here and "прогрыш=1+суперпрогрыш=13" in the next
        // label.
        m_expected.label9 = QStringLiteral("выгрыш=") + number(3 * s + p) + QStringLiteral("+супервыгрыш=") +
                            number(20 * s + p);
        m_expected.label10 = QStringLiteral("прогрыш=") + number(s - p) + QStringLiteral("+суперпрогрыш=") +
                             number(5 * s - p);
        // Applies to a correct empty guess too. Any other guess leaves Label1 alone, so a hint
        // stays readable.
        if (start.guess.isEmpty())
            m_expected.label1 = QStringLiteral("Думай что пишешь");
        // A wrong guess leaves the old number, so points bought in between appear here at the next
        // correct guess.
        if (correct)
            m_expected.label2 = number(p + 1);
        // Both labels show the turn's own result even on the last move: the money before it is
        // reset to 1000, and 0 moves although the state already holds the new game's count.
        m_expected.label5 = number(money) + QLatin1Char('$');
        m_expected.label7 = number(std::int64_t{start.state.MovesLeft} - 1) + QStringLiteral(" зделай-10000$");
        // A turn unlocks the bar. This has to precede the last-move branch, which may lock it
        // again.
        m_expected.barEnabled = true;
        if (correct)
            EXPECT_TRUE(edit1()->text().isEmpty());
        else
            EXPECT_EQ(edit1()->text().toStdString(), start.guess.toStdString());

        if (lastMove) {
            // Strictly less: equalling the record leaves the caption as it was.
            if (start.state.Record < money)
                m_expected.label11 = QStringLiteral("РЕКОРД-") + number(money);
            EXPECT_EQ(now.Record, std::max(start.state.Record, money));
            EXPECT_EQ(now.Money, 1000);
            // The finished game's points carry over as moves: 4 points and a correct last guess
            // give 4 + 1 + 150 = 155.
            EXPECT_EQ(now.MovesLeft, wrap(p + (correct ? 1 : 0) + 150));
            EXPECT_EQ(now.Points, 0);
            EXPECT_TRUE(now.Secret.empty());
            // The bar put back to 1 takes the stake 1 and locks; at 1 already, nothing runs.
            if (start.bar != 1) {
                m_expected.label4 = QStringLiteral("1$");
                m_expected.barEnabled = false;
            }
            m_expected.button2 = m_expected.button3 = m_expected.button4 = true;
        } else {
            EXPECT_EQ(now.Money, money);
            EXPECT_EQ(now.MovesLeft, start.state.MovesLeft - 1);
            EXPECT_EQ(now.Stake, start.bar);
            EXPECT_EQ(now.Points, wrap(p + (correct ? 1 : 0)));
            if (correct) {
                const int secret = qtext(now.Secret).toInt();
                // Converting to a number and back rejects forms such as "05" or " 5", which
                // toInt() alone would accept.
                EXPECT_TRUE(secret >= 1 && secret <= 10 && qtext(now.Secret) == QString::number(secret));
            } else {
                EXPECT_EQ(now.Secret, start.state.Secret);
            }
        }
        // Exactly 10000 does not win, and neither does any sum on the last move, where the money
        // is reset instead.
        const bool wins = !lastMove && money > 10000;
        EXPECT_EQ(m_services.ended, wins);
        m_winExpected = wins;
    }

    void wordSet()
    {
        noHandlerInsideABox();
        ++m_setWordRuns;
        EXPECT_EQ(m_setWordRuns, 1) << "one activation of Загадать слово ran it twice";
        // The field is already empty at this point, so the secret is compared with the text the
        // event filter saved beforehand.
        EXPECT_EQ(qtext(m_form.state().Secret).toStdString(), m_editBeforeSetWord.toStdString());
        EXPECT_TRUE(edit1()->text().isEmpty());
        m_expected.label1.clear();
        m_expected.button2 = false;
    }

    void hintTaken()
    {
        noHandlerInsideABox();
        const QString secret = qtext(m_form.state().Secret);
        // After the hint the secret must be a plain number from 1 to 10, even if a word such as
        // "Кот" had been set before.
        EXPECT_TRUE(secret.toInt() >= 1 && secret.toInt() <= 10 && QString::number(secret.toInt()) == secret);
        EXPECT_TRUE(edit1()->text().isEmpty());
        m_expected.label1 = secret;
        m_expected.button3 = false;
    }

    void pointBought()
    {
        const game::GameState& before = m_beforeAction;
        const game::GameState& now = m_form.state();
        // Having exactly 500 is not enough: 501 buys the point and leaves 1.
        const bool affordable = before.Money > 500;
        EXPECT_EQ(now.Money, affordable ? before.Money - 500 : before.Money);
        EXPECT_EQ(now.Points, affordable ? before.Points + 1 : before.Points);
        // Depends on the moves left alone, so the button goes even when the purchase was refused.
        if (now.MovesLeft < 100)
            m_expected.button4 = false;
    }

    void movesBought()
    {
        const game::GameState& before = m_beforeAction;
        const game::GameState& now = m_form.state();
        // Both limits are strict: 1001 in money and 3 points buy ten moves and leave 1 of each.
        const bool affordable = before.Money > 1000 && before.Points > 2;
        EXPECT_EQ(now.Money, affordable ? before.Money - 1000 : before.Money);
        EXPECT_EQ(now.MovesLeft, affordable ? before.MovesLeft + 10 : before.MovesLeft);
        EXPECT_EQ(now.Points, affordable ? before.Points - 2 : before.Points);
    }

    void stakeChanged(int position)
    {
        const std::int32_t money = m_form.state().Money;
        EXPECT_GE(position, StakeBar::Min);
        EXPECT_LE(position, StakeBar::Max);
        // With 5 in money, 4 is accepted and locks the bar, 5 is refused and leaves it enabled,
        // and 6 sends it back to 1. That last step emits its own change, which is watched first,
        // so the outer call must not touch the expectations.
        if (position < money) {
            // Accepted: shown, kept, and the bar locks.
            EXPECT_EQ(m_form.state().Stake, position);
            m_expected.label4 = number(position) + QLatin1Char('$');
            m_expected.barEnabled = false;
        } else if (position == money || position == 1) {
            // Refused as it stands (equal to the money, or at 1 with nothing
            // left): the bar stays or becomes enabled.
            m_expected.barEnabled = true;
        } else {
            // Above the money: the bar went back to 1 and that nested change
            // has already been watched.
            EXPECT_EQ(bar()->position(), 1);
        }
    }

    void checkDisplays()
    {
        // Holds references to the expected texts; the names serve both to find the label and to
        // mark a failure.
        const struct {
            const char* name;
            const QString& text;
        } labels[] = {{"Label1", m_expected.label1},   {"Label2", m_expected.label2}, {"Label4", m_expected.label4},
                      {"Label5", m_expected.label5},   {"Label7", m_expected.label7}, {"Label9", m_expected.label9},
                      {"Label10", m_expected.label10}, {"Label11", m_expected.label11}};
        for (const auto& expected : labels)
            EXPECT_EQ(label(expected.name)->text().toStdString(), expected.text.toStdString()) << expected.name;
        // The labels no rule writes keep the form's captions.
        for (const char* name : {"Label3", "Label6", "Label8"})
            EXPECT_EQ(label(name)->text().toStdString(), qtext(facts::mainWindowControl(name).caption).toStdString())
                << name;
        // isHidden() tells whether the button itself was hidden, independent of whether its window
        // is on screen, as isVisible() would not be.
        EXPECT_EQ(!button("Button2")->isHidden(), m_expected.button2) << "Button2";
        EXPECT_EQ(!button("Button3")->isHidden(), m_expected.button3) << "Button3";
        EXPECT_EQ(!button("Button4")->isHidden(), m_expected.button4) << "Button4";
        EXPECT_FALSE(button("Button5")->isHidden());
        EXPECT_EQ(bar()->isEnabled(), m_expected.barEnabled) << "ScrollBar1";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a message box was left open";
    }

    void checkWin()
    {
        EXPECT_TRUE(m_winExpected) << "the program ended without a win";
        // Protects the two accesses counted back from the end, which need at least two messages.
        ASSERT_GE(m_services.messages.size(), 2U);
        EXPECT_EQ(m_services.messages.end()[-2].toStdString(), "10000!!!-Вы человек удача");
        EXPECT_EQ(m_services.messages.end()[-1].toStdString(), "Конец Игры");
        EXPECT_GT(m_form.state().Money, 10000);
    }

    // --- The player ---

    QWindow* formWindow() const { return m_form.windowHandle(); }

    // Where the keyboard goes: the active window, as on a desktop.
    QWindow* keyWindow() const
    {
        // No window may have the focus for a moment, for example during a change of windows; the
        // main window then gets the key.
        QWindow* window = QGuiApplication::focusWindow();
        return window ? window : formWindow();
    }

    // The point of a widget's window at which the widget shows the given point.
    static QPoint inWindow(const QWidget* widget, QPoint point) { return widget->mapTo(widget->window(), point); }

    // The event goes to the window and not to a widget, so Qt picks the receiver as it does for a
    // real pointer: hidden buttons get nothing and a modal box blocks what lies behind it.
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
            // A surrogate pair such as the one in "🎲" is sent as one event, since neither half is
            // a character alone; the increment below skips the second half.
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, keyWindow(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    QString someText()
    {
        // Cases 0 to 5 take six of the eight values; 6 and 7 fall to the random text.
        switch (m_dice.below(8)) {
        case 0:
            return QString();
        case 1:
        case 2:
            return qtext(m_form.state().Secret);  // a player who knows (or was told)
        case 3:
            return QString::number(1 + m_dice.below(10));
        case 4:
            // Near misses of "5" that must not count as it, because guesses are compared as text.
            return m_dice.pick(std::vector<QString>{QStringLiteral(" 5"), QStringLiteral("05"), QStringLiteral("5 ")});
        case 5:
            // Cyrillic, a character outside the basic plane, a combining accent and right-to-left
            // text.
            return m_dice.pick(std::vector<QString>{QStringLiteral("Кот"), QStringLiteral("🎲"),
                                                    QStringLiteral("e\u0301"), QStringLiteral("שלום")});
        default: {
            QString text;
            const int length = m_dice.below(6);
            // Up to five characters from U+0020 to U+046F, which takes in control characters,
            // accented Latin, combining marks, Greek and Cyrillic.
            for (int i = 0; i < length; ++i)
                text += QChar(static_cast<char16_t>(0x20 + m_dice.below(0x450)));
            return text;
        }
        }
    }

    std::string act()
    {
        // One roll picks the action by cumulative limits: 25 in 100 click a control, 10 click
        // anywhere, 15 press a key, and so on. Changing one limit shifts the share of the next
        // action too.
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
        // Button1 appears twice so that turns are played more often. A hidden button may be picked
        // as well; the click then lands on whatever the window has at that place.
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
        // Of 20 values, 2 give a right click, 1 a middle click, 1 a double click and 16 a plain
        // left click.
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
            // Reaches up to 10 pixels past the sides and 5 past the top and bottom, so that the
            // pointer also leaves the widget while the button is held.
            to = inWindow(area, m_dice.pointIn(area->rect().adjusted(-10, -5, 10, 5)));
            // Keeps the point inside the window and off (0, 0), which QTest would take for the
            // middle.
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

    // Selecting everything makes the typed text replace the old guess. An empty text sends no key,
    // so the old contents remain and are played; turnPlayed() judges by what the field holds and
    // not by this argument.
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
        // Clicking a checked box would switch the super game off.
        if (!super->isChecked())
            clickIn(super, QPoint(5, 5));
        if (bar()->isEnabled()) {
            clickIn(bar(), QPoint(bar()->width() / 2, bar()->height() / 2));
            // The click that gives the bar the focus may itself move it, and an accepted stake
            // locks it at once, so its state is asked again before End is pressed.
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
        // Stops here if the menu did not open, so that the keys below do not go to another widget.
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
        // Falls back to an ordinary click, so the action is not wasted while the about window is
        // closed.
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
            // The window system may decline to activate the window. That is no failure, so the
            // wait is limited to 200 ms and the outcome only changes the description.
            return QTest::qWaitForWindowActive(&m_about, 200) ? "activates the about window"
                                                               : "tries to activate the about window";
        }
    }

    // Inside a message box: perhaps try the blocked main window first, then
    // close the box one of the ways a person does.
    void closeBox(MessageBox& box)
    {
        // Becomes null if the box is destroyed while the input below is being handled, which the
        // reference could not tell.
        QPointer<MessageBox> guard = &box;
        if (m_dice.chance(20)) {
            QWidget* start = button("Button1");
            clickAt(formWindow(), inWindow(start, start->rect().center()));
        }
        if (!guard)
            return;
        // A person answers the box once it is up, with "OK" focused.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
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
        // A box left open would keep showMessage() from returning and hang the run, so it is
        // reported and then dismissed by force.
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the message box \"" << box.text().toStdString() << "\" stayed open after way " << way;
            guard->reject();
        }
    }

    void dealWithNestedPopup()
    {
        QWidget* popup = QApplication::activePopupWidget();
        // The tests run without an application loop, so level 0 means the popup was opened by the
        // menu bar and the current action deals with it. A higher level means a loop is running
        // that would not end without input.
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
        // The old pointer is only compared until it proves to be the active popup still, since the
        // input above may have destroyed the menu.
        if (QApplication::activePopupWidget() == popup)
            popup->close();
    }

    // Runs a function on the events a widget receives that may bring SetWord on.
    class SetWordTriggers : public QObject {
    public:
        std::function<void()> onEvent;

    protected:
        // Runs before the button handles the event, and the base class returns false, so the
        // button still receives it. onEvent must be set before the first such event, because it is
        // called unchecked.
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
    // Must stay before m_form, which is built with a reference to it; in this order the form is
    // also destroyed first.
    PlayServices m_services;
    TForm1 m_form{m_services};
    TForm2 m_about;
    QTimer m_popupGuard;
    SetWordTriggers m_button2Filter;
    // Filled from the model before watch() connects the handlers that update it, since members are
    // built before the constructor's body runs.
    Displays m_expected;
    TurnStart m_turnStart;
    game::GameState m_beforeAction;
    QString m_editBeforeSetWord;
    int m_setWordRuns = 0;
    bool m_winExpected = false;
    std::deque<std::string> m_recent;
};

class RandomInputTest : public ::testing::TestWithParam<int> {};

TEST_P(RandomInputTest, labelsAlwaysShowTheGameAndNothingBreaks)
{
    // Shared by all the windows of a seed, so each new window continues the sequence instead of
    // repeating the previous game.
    Dice dice(static_cast<unsigned>(GetParam()));
    int played = 0;
    int windows = 0;
    while (played < ActionsPerSeed && !HasFailure()) {
        // A won game ends the program: the next player gets a fresh window.
        Session session(dice, GetParam());
        played += session.play(ActionsPerSeed - played);
        ++windows;
    }
    // Goes into the test report: a count above 1 shows that games were won during the run.
    RecordProperty("windows", windows);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace
