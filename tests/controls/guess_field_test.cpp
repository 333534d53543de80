// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The guess field: whole text selected on keyboard or programmatic focus, no length limit.
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/guess_field.h"

namespace {

using controls::GuessField;

// Checks when the field selects its text, by moving the focus with different reasons, by mouse, by
// Tab, through a second window and through a menu. Each test starts from the same state: the
// window active, the focus on the button, and the field holding "old guess" with nothing selected.
// A selection seen later therefore comes from the step under test.
class GuessFieldTest : public ::testing::Test {
protected:
    GuessFieldTest()
    {
        window.resize(300, 60);
        field = new GuessField(&window);
        field->setGeometry(10, 10, 200, 21);
        button = new QPushButton(&window);
        button->setGeometry(220, 10, 50, 21);
        field->setText(QStringLiteral("old guess"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // Parks the focus elsewhere, because setFocus on a widget that already has it sends no
        // focus event. The deselect after it clears any selection made while the window was being
        // activated.
        button->setFocus(Qt::OtherFocusReason);
        field->deselect();
    }

    QWidget window;
    GuessField* field = nullptr;
    QPushButton* button = nullptr;
};

struct ReasonCase {
    Qt::FocusReason reason;
    // True when the whole text is expected to be selected, false when nothing is.
    bool selectsAll;
};

void PrintTo(const ReasonCase& c, std::ostream* os)
{
    *os << "reason " << c.reason;
}

class GuessFieldFocusTest : public GuessFieldTest, public ::testing::WithParamInterface<ReasonCase> {};

TEST_P(GuessFieldFocusTest, selectsItsWholeTextUnlessFocusedByTheMouse)
{
    field->setFocus(GetParam().reason);
    ASSERT_TRUE(field->hasFocus());
    // With nothing selected, selectedText is empty, which compares equal to a default QString.
    EXPECT_EQ(field->selectedText(), GetParam().selectsAll ? QStringLiteral("old guess") : QString());
}

INSTANTIATE_TEST_SUITE_P(Reasons, GuessFieldFocusTest,
                         ::testing::Values(ReasonCase{Qt::TabFocusReason, true},
                                           ReasonCase{Qt::BacktabFocusReason, true},
                                           ReasonCase{Qt::OtherFocusReason, true},
                                           ReasonCase{Qt::ShortcutFocusReason, true},
                                           ReasonCase{Qt::ActiveWindowFocusReason, true},
                                           ReasonCase{Qt::MouseFocusReason, false},
                                           ReasonCase{Qt::PopupFocusReason, false},
                                           ReasonCase{Qt::MenuBarFocusReason, false}));

// The field had the focus, the player clicked into it (no selection), went to
// another window and came back.
TEST_F(GuessFieldTest, comingBackToTheWindowSelectsTheWholeText)
{
    // The click gives the field the focus without a selection, so the one found at the end must
    // come from the return to the window.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_FALSE(field->hasSelectedText());
    QWidget other;
    other.resize(100, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(field->selectedText(), QStringLiteral("old guess"));
}

// A menu takes the keyboard while it is open but never the window's focus.
TEST_F(GuessFieldTest, aMenuOpeningAndClosingOverTheFieldKeepsItsCursor)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_FALSE(field->hasSelectedText());
    QMenu menu;
    menu.addAction(QStringLiteral("О програме"));
    // Unlike exec, popup returns at once, so the test can go on and send Escape itself.
    menu.popup(field->mapToGlobal(QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Escape);
    ASSERT_FALSE(menu.isVisible());
    ASSERT_TRUE(field->hasFocus());
    // Selecting everything here would lose the place the player had clicked, and the next key
    // typed would replace the whole guess.
    EXPECT_FALSE(field->hasSelectedText());
}

// The field was created before the button, so Tab from the button wraps around to it. The "7"
// replaces the text only because all of it is selected; otherwise the old guess would remain
// beside it.
TEST_F(GuessFieldTest, tabIntoTheFieldThenTypingReplacesTheOldGuess)
{
    QTest::keyClick(button, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("7"));
    EXPECT_EQ(field->text(), QStringLiteral("7"));
}

TEST_F(GuessFieldTest, mouseClickPlacesTheCursorWithoutSelecting)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_FALSE(field->hasSelectedText());
}

// A QLineEdit stops at 32767 characters by default and setText cuts off the rest, so 100000
// characters survive only if the field raises that limit.
TEST_F(GuessFieldTest, holdsTextOfAnyLength)
{
    const QString longGuess(100000, QLatin1Char('9'));
    field->setText(longGuess);
    EXPECT_EQ(field->text(), longGuess);
}

}  // namespace
