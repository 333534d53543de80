// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The guess field: whole text selected on keyboard or programmatic focus; the classic
// single-line edit control's length.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "controls/guess_field.h"

namespace {

using controls::GuessField;

// Each test starts with "old guess" in the field, nothing selected and the focus on the button
// next to it.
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
        // The focus is put elsewhere because setFocus on a widget that already has it sends no
        // focus event. deselect() comes last, to drop any selection the field gained while the
        // window was being activated.
        button->setFocus(Qt::OtherFocusReason);
        field->deselect();
    }

    QWidget window;
    GuessField* field = nullptr;
    QPushButton* button = nullptr;
};

struct ReasonCase {
    Qt::FocusReason reason;
    // Whether focus gained for this reason must select the whole text; if not, nothing may be
    // selected.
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
    // selectedText() is empty when nothing is selected, so one comparison covers both kinds of
    // case.
    EXPECT_EQ(field->selectedText(), GetParam().selectsAll ? QStringLiteral("old guess") : QString());
}

// The three false rows are those where a selection would get in the way: a click places the cursor
// itself, and focus coming back from a popup or the menu bar should find the cursor as it was.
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
    // The click is inside the 200 by 21 field and leaves a cursor without a selection, so a
    // selection seen at the end can only come from the return.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_FALSE(field->hasSelectedText());
    // Without a parent this is a window of its own, so activating it takes the focus from the
    // field's window, which still remembers the field as its focus widget.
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
    // popup() returns at once, where exec() would wait for the menu to close, so the test itself
    // can send Escape.
    menu.popup(field->mapToGlobal(QPoint(5, 5)));
    // The menu must really be on the screen before it is closed, or opening and closing would not
    // have been tested.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(&menu, Qt::Key_Escape);
    ASSERT_FALSE(menu.isVisible());
    ASSERT_TRUE(field->hasFocus());
    EXPECT_FALSE(field->hasSelectedText());
}

TEST_F(GuessFieldTest, tabIntoTheFieldThenTypingReplacesTheOldGuess)
{
    // The field was created before the button, so Tab from the button wraps round to it. The old
    // guess is then selected and the typed 7 replaces it; without the selection, the 7 would be
    // inserted into it.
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

// The classic single-line edit control's limit until its program sets
// another: 32767 characters.
constexpr qsizetype Limit = 32767;

// The ways text gets in: by setText, by Ctrl+V from the clipboard, or by key presses into a field
// that is already full.
enum class Entry { Set, Pasted, TypedAtTheLimit };

struct LengthCase {
    // Also the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    qsizetype length;  // code units entered
    Entry entry;
    qsizetype holds;   // code units the field then holds
};

void PrintTo(const LengthCase& c, std::ostream* os)
{
    *os << c.name;
}

class GuessFieldLengthTest : public GuessFieldTest, public ::testing::WithParamInterface<LengthCase> {};

// Every code unit different from its neighbours, so that a cut anywhere
// but at the limit shows.
QString numbered(qsizetype length)
{
    // Left unfilled because the loop writes every unit; this matters for the ten-million-unit
    // text. The letters run from a to z and start again, so unit 26 is an a once more.
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
    return text;
}

TEST_P(GuessFieldLengthTest, holdsTheTextUpToTheLimit)
{
    const QString text = numbered(GetParam().length);
    // Focuses the field without selecting, and clear() then drops the old guess so that the whole
    // limit is free.
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(150, 10));
    field->clear();
    switch (GetParam().entry) {
    case Entry::Set:
        field->setText(text);
        break;
    case Entry::Pasted:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Entry::TypedAtTheLimit:
        // For Limit + 3 units, the first Limit fill the field and the last 3 are typed with the
        // cursor at the end. None of the 3 may go in.
        field->setText(text.left(Limit));
        field->end(false);
        QTest::keyClicks(field, text.mid(Limit));
        break;
    }
    EXPECT_EQ(field->maxLength(), Limit);
    ASSERT_EQ(field->text().size(), GetParam().holds);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, tens of thousands of
    // characters, on failure. The length is asserted first and gives the readable message.
    EXPECT_TRUE(field->text() == text.left(GetParam().holds));
}

// Each way in is tried past the limit, and setting and pasting also exactly at it, so a cut one
// unit too early shows as well. The large paste is 10,485,760 units, far over the limit.
INSTANTIATE_TEST_SUITE_P(
    Lengths, GuessFieldLengthTest,
    ::testing::Values(LengthCase{"SetAtTheLimit", Limit, Entry::Set, Limit},
                      LengthCase{"SetOneOver", Limit + 1, Entry::Set, Limit},
                      LengthCase{"PastedAtTheLimit", Limit, Entry::Pasted, Limit},
                      LengthCase{"PastedTenMebibytes", 10 * 1024 * 1024, Entry::Pasted, Limit},
                      LengthCase{"TypedPastTheLimit", Limit + 3, Entry::TypedAtTheLimit, Limit}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
