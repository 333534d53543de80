// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told after each action of the player, whatever
// has the focus: once per action, in the game's words, as the model predicts
// (model::said over the facts' spoken displays).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/U.h"
#include "forms/U2.h"
#include "tests/support/accessibility_events.h"
#include "tests/support/active_window.h"
#include "tests/support/named_child.h"
#include "controls/stake_bar.h"
#include "tests/support/fake_services.h"
#include "tests/model/model.h"
#include "tests/facts/window_facts.h"

namespace {

using controls::testing::AccessibilityEvents;

// Plays a scripted game through the real main window and checks what a screen reader hears after
// each action. Each step records announcements while the action is played, applies the same action
// to the model, and compares the two as one joined string. The model's world is carried from step
// to step, so the actions must reach the window and the model in the same order and with the same
// values. A second test does the same for the help window, against the text it shows.
QString qtext(std::u16string_view text)
{
    // The length is passed because a string view need not end in a null character.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The one announcement the model predicts, or none.
std::vector<std::string> predicted(const std::vector<model::Text>& parts)
{
    // No parts means no announcement at all, which differs from one announcement with empty text.
    if (parts.empty())
        return {};
    QStringList texts;
    for (const model::Text& part : parts)
        texts << qtext(part);
    return {texts.join(qtext(facts::SpokenSeparator)).toStdString()};
}

class SpokenTest : public ::testing::Test {
protected:
    SpokenTest()
    {
        // Every correct guess draws 0: the new secret is "1".
        services.draws = std::deque<std::int32_t>(400, 0);
        form.setAboutWindow(&about);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(forms::testing::waitUntilActive(form));
    }

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return forms::testing::namedChild<T>(form, name);
    }
    QLineEdit* edit1() const { return child<QLineEdit>("Edit1"); }

    void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    void typeGuess(const QString& text)
    {
        // The field is cleared first because a wrong guess stays in it: typing "7" after "x" would
        // otherwise give "x7".
        edit1()->setFocus(Qt::OtherFocusReason);
        edit1()->clear();
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, edit1(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    // The key goes to whatever has the focus, so a step must focus the right control before it
    // calls this.
    void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    // Plays one action and compares what it said with the model's words.
    void step(const std::string& what, const model::Action& action, const std::function<void()>& play)
    {
        SCOPED_TRACE(what);
        // Created just before the action, so that announcements of earlier steps are not counted
        // in this one.
        AccessibilityEvents events;
        play();
        // The model's words depend on the worlds before and after the action, so m_world moves on
        // only after the comparison.
        const model::World after = m_model.apply(m_world, action);
        EXPECT_EQ(events.heard(), predicted(model::said(m_world, after, action)));
        m_world = after;
    }

    // Declared before the form, which is built with it, and so destroyed after it.
    game::testing::FakeServices services;
    TForm1 form{services};
    TForm2 about;
    forms::testing::FramesLandFirst framesLandFirst;
    model::Model m_model;
    model::World m_world = model::Model::started();
};

TEST_F(SpokenTest, eachActionIsSaidOnceInTheGamesWords)
{
    step("the first move, with an empty guess", model::Turn{model::Text(), false, 0}, [&] { click("Button1"); });
    step("a wrong guess", model::Turn{u"x", false, 0}, [&] {
        typeGuess(QStringLiteral("x"));
        click("Button1");
    });
    step("the same wrong guess again", model::Turn{u"x", false, 0}, [&] { click("Button1"); });
    step("a word set by Tab", model::SetWordPress{u"7", true}, [&] {
        typeGuess(QStringLiteral("7"));
        pressKey(Qt::Key_Tab);
    });
    step("the word guessed", model::Turn{u"7", false, 0}, [&] {
        typeGuess(QStringLiteral("7"));
        click("Button1");
    });
    step("the stake one up", model::BarGesture{model::BarGesture::How::Right, {}}, [&] {
        child("ScrollBar1")->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_Right);
    });
    // The draw given to the model and the one put at the front of the queue must agree; otherwise
    // the window would take the next 0.
    step("the hint", model::HintPress{4}, [&] {
        services.draws.push_front(4);
        click("Button3");
    });
    // Two correct guesses have given two points, and buying moves needs at least three.
    step("moves refused", model::BuyMovesPress{}, [&] { click("Button5"); });
    step("a point bought", model::BuyPointPress{}, [&] { click("Button4"); });
    // With the earlier guesses at a stake of 1 the money is 1008, so two purchases at 500 leave 8
    // and the third is refused.
    step("another point bought", model::BuyPointPress{}, [&] { click("Button4"); });
    step("a point refused", model::BuyPointPress{}, [&] { click("Button4"); });
    // Wrong guesses to the last move: the game starts over, the record is set.
    typeGuess(QStringLiteral("x"));
    // Setting a word hid Button2 and the last move shows it again, which marks the end. A failure
    // also stops the loop, as the button might then never return.
    while (!form.findChild<QPushButton*>(QStringLiteral("Button2"))->isVisible() && !HasFailure())
        step("a move with " + std::to_string(form.state().MovesLeft) + " moves left", model::Turn{u"x", false, 0},
             [&] { click("Button1"); });
    EXPECT_EQ(services.messages.back(), u"Вы не использовали свой шанс");
    // The last wrong guess is still in the field, so "x" becomes the word.
    step("a word set by a click", model::SetWordPress{u"x", false}, [&] { click("Button2"); });
}

TEST_F(SpokenTest, helpSaysTheRulesWhenItShowsThem)
{
    about.show();
    QPushButton* help = about.findChild<QPushButton*>(QStringLiteral("Button1"));
    ASSERT_NE(help, nullptr);
    const QLabel* text = about.findChild<QLabel*>(QStringLiteral("Label1"));
    AccessibilityEvents events;
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.heard(), std::vector<std::string>{text->text().toStdString()});
    // The same recorder is still listening, so a repeated announcement would raise the count to 2.
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.heard().size(), 1U) << "the rules, already shown, were said again";
}

}  // namespace
