// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The workarounds for what Qt tells a screen reader of a line edit's text:
// the guess field answers as Qt's own line edit does, but gives its text's
// attributes as one run; a paste cut to the field's size is reported as the
// text that went in.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "controls/guess_field.h"
#include "tests/support/accessibility_events.h"

namespace {

using controls::GuessField;
using controls::testing::AccessibilityEvents;

// Every code unit different from its neighbours, so that a cut anywhere but
// where it belongs shows.
QString numbered(qsizetype length)
{
    // Every unit is written by the loop, so filling the string first would be wasted work.
    QString text(length, Qt::Uninitialized);
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(static_cast<char16_t>(u'a' + i % 26));
    return text;
}

// Words, sentences, Cyrillic, a character of two code units.
const QString Sample = QStringLiteral("Кот 7 \U0001F3B2 шансолёт. Second, sentence! x");

// The guess field beside a plain QLineEdit, which Qt's own accessible
// interface serves, alike in all but their class.
class FieldInterfaceTest : public ::testing::Test {
protected:
    // The two fields get the same size, tool tip and accessible name, so that any difference found
    // later comes from their class. Only their places differ, which local() takes out.
    FieldInterfaceTest()
    {
        window.resize(520, 60);
        field = new GuessField(&window);
        plain = new QLineEdit(&window);
        other = new QLineEdit(&window);
        field->setGeometry(10, 10, 200, 21);
        plain->setGeometry(250, 10, 200, 21);
        other->setGeometry(460, 10, 50, 21);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), plain}) {
            edit->setToolTip(QStringLiteral("цифра 1-10 жду"));
            edit->setAccessibleName(QStringLiteral("Догадка"));
        }
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // A third field takes the focus, so that neither compared field has it; just one of them
        // could, and their states would then differ.
        other->setFocus(Qt::OtherFocusReason);
    }

    // Places are on the screen: each field's own, compared from its corner.
    static QRect local(const QRect& rect, const QWidget* widget)
    {
        // A null rectangle stays as it is: moved by each field's own corner, two null answers
        // would end up at different places and compare unequal.
        return rect.isNull() ? rect : rect.translated(-widget->mapToGlobal(QPoint(0, 0)));
    }
    // The interface belongs to Qt's accessibility cache, so callers must not delete it.
    static QAccessibleInterface* of(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
    static QAccessibleTextInterface* textOf(QWidget* widget) { return of(widget)->textInterface(); }

    // Both hold the text, the cursor and the selection given.
    void setBoth(const QString& text, int cursor, int selectionStart = -1, int selectionLength = 0)
    {
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), plain}) {
            edit->setText(text);
            edit->setCursorPosition(cursor);
            // The default start of -1 means no selection.
            if (selectionStart >= 0)
                edit->setSelection(selectionStart, selectionLength);
        }
    }

    // Everything a screen reader can read of the two, compared.
    void expectAlike()
    {
        QAccessibleInterface* mine = of(field);
        QAccessibleInterface* qts = of(plain);
        ASSERT_NE(mine, nullptr);
        ASSERT_NE(qts, nullptr);
        EXPECT_EQ(mine->role(), qts->role());
        for (const QAccessible::Text which : {QAccessible::Name, QAccessible::Description, QAccessible::Value,
                                              QAccessible::Help, QAccessible::Accelerator})
            EXPECT_EQ(mine->text(which), qts->text(which)) << "text " << which;
        EXPECT_EQ(mine->state(), qts->state());
        EXPECT_EQ(mine->childCount(), qts->childCount());
        ASSERT_NE(mine->actionInterface(), nullptr);
        ASSERT_NE(qts->actionInterface(), nullptr);
        EXPECT_EQ(mine->actionInterface()->actionNames(), qts->actionInterface()->actionNames());
        ASSERT_NE(mine->editableTextInterface(), nullptr);
        ASSERT_NE(qts->editableTextInterface(), nullptr);
        // Compares only whether each has a value interface, not what it says.
        EXPECT_EQ(mine->valueInterface() == nullptr, qts->valueInterface() == nullptr);

        QAccessibleTextInterface* myText = mine->textInterface();
        QAccessibleTextInterface* qtText = qts->textInterface();
        ASSERT_NE(myText, nullptr);
        ASSERT_NE(qtText, nullptr);
        const int count = qtText->characterCount();
        EXPECT_EQ(myText->characterCount(), count);
        EXPECT_EQ(myText->cursorPosition(), qtText->cursorPosition());
        EXPECT_EQ(myText->selectionCount(), qtText->selectionCount());
        // A line edit has at most one selection, so index 0 asks for it and index 1 for one that
        // cannot exist.
        for (const int index : {0, 1}) {
            // Both sides start from the same odd value, so outputs left untouched on one side and
            // set on the other show as a difference.
            int myStart = 7, myEnd = 7, qtStart = 7, qtEnd = 7;
            myText->selection(index, &myStart, &myEnd);
            qtText->selection(index, &qtStart, &qtEnd);
            EXPECT_EQ(std::make_pair(myStart, myEnd), std::make_pair(qtStart, qtEnd)) << "selection " << index;
        }
        // Covers the special values -2 and -1, the start, the middle, the end and one past it. In
        // Sample, offsets 6 and 7 are the two halves of the character that takes two code units.
        // For an empty text some values repeat, which does no harm.
        const std::vector<int> offsets{-2, -1, 0, 1, 4, 6, 7, count / 2, count - 1, count, count + 1};
        // Every pair is asked, those with the start after the end included.
        for (const int start : offsets) {
            for (const int end : offsets)
                EXPECT_EQ(myText->text(start, end), qtText->text(start, end)) << start << ".." << end;
        }
        for (const int offset : offsets) {
            for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                        QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                        QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                SCOPED_TRACE("offset " + std::to_string(offset) + ", boundary " + std::to_string(boundary));
                int myStart = 7, myEnd = 7, qtStart = 7, qtEnd = 7;
                // Qt's own search for the word or the sentence at the text's
                // end (-1 stands for it, -2 for the cursor) never ends.
                const int at = offset == -2 ? qtText->cursorPosition() : offset;
                // -2 is first turned into the cursor's offset, so a cursor at the end is caught as
                // well. An empty text is not excluded, nor are the questions about the text before
                // and after the offset.
                const bool endless =
                    (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary) &&
                    count > 0 && (at == -1 || at == count);
                if (!endless) {
                    EXPECT_EQ(myText->textAtOffset(offset, boundary, &myStart, &myEnd),
                              qtText->textAtOffset(offset, boundary, &qtStart, &qtEnd));
                    EXPECT_EQ(std::make_pair(myStart, myEnd), std::make_pair(qtStart, qtEnd)) << "at";
                }
                EXPECT_EQ(myText->textBeforeOffset(offset, boundary, &myStart, &myEnd),
                          qtText->textBeforeOffset(offset, boundary, &qtStart, &qtEnd));
                EXPECT_EQ(std::make_pair(myStart, myEnd), std::make_pair(qtStart, qtEnd)) << "before";
                EXPECT_EQ(myText->textAfterOffset(offset, boundary, &myStart, &myEnd),
                          qtText->textAfterOffset(offset, boundary, &qtStart, &qtEnd));
                EXPECT_EQ(std::make_pair(myStart, myEnd), std::make_pair(qtStart, qtEnd)) << "after";
            }
            EXPECT_EQ(local(myText->characterRect(offset), field), local(qtText->characterRect(offset), plain))
                << "rectangle at " << offset;
        }
        // The points are in a field's own coordinates and are mapped to the screen for each field
        // separately. (199, 20) is the last pixel of a 200 by 21 field.
        for (const QPoint point : {QPoint(0, 0), QPoint(3, 10), QPoint(40, 10), QPoint(150, 5), QPoint(199, 20)})
            EXPECT_EQ(myText->offsetAtPoint(field->mapToGlobal(point)),
                      qtText->offsetAtPoint(plain->mapToGlobal(point)))
                << "offset at " << point.x() << "," << point.y();
        EXPECT_EQ(field->text(), plain->text());
        EXPECT_EQ(field->cursorPosition(), plain->cursorPosition());
        EXPECT_EQ(field->selectionStart(), plain->selectionStart());
        EXPECT_EQ(field->selectedText(), plain->selectedText());
    }

    // What the same request of both leaves.
    template <typename Change>
    void changeBoth(Change change)
    {
        change(textOf(field), of(field)->editableTextInterface(), of(field));
        change(textOf(plain), of(plain)->editableTextInterface(), of(plain));
        expectAlike();
    }

    QWidget window;
    GuessField* field = nullptr;
    QLineEdit* plain = nullptr;
    QLineEdit* other = nullptr;
};

// With no characters nothing is skipped in expectAlike, so words and sentences are compared at the
// end too.
TEST_F(FieldInterfaceTest, answersAsQtsLineEditEmpty)
{
    setBoth(QString(), 0);
    expectAlike();
}

TEST_F(FieldInterfaceTest, answersAsQtsLineEditWithACursor)
{
    setBoth(Sample, 5);
    expectAlike();
}

TEST_F(FieldInterfaceTest, answersAsQtsLineEditWithASelection)
{
    // Selects units 4 to 12, and the cursor goes to 13, not to the 0 given.
    setBoth(Sample, 0, 4, 9);
    expectAlike();
}

TEST_F(FieldInterfaceTest, answersAsQtsLineEditWithTheFocus)
{
    setBoth(Sample, 3);
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(field->hasFocus());
    // Only one widget can have the focus at a time, so the state is kept by value and compared
    // once the plain field has had its turn.
    const QAccessible::State focused = of(field)->state();
    EXPECT_TRUE(focused.focused);
    EXPECT_TRUE(focused.focusable);
    EXPECT_TRUE(focused.editable);
    EXPECT_TRUE(focused.selectableText);
    plain->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(plain->hasFocus());
    // The guess field selects its text as it gets the focus; the plain one is
    // given the same.
    plain->selectAll();
    EXPECT_EQ(of(plain)->state(), focused);
    // Takes the focus from both again, since expectAlike needs their states to match. Both texts
    // are still to be compared after having been focused.
    other->setFocus(Qt::OtherFocusReason);
    expectAlike();
}

TEST_F(FieldInterfaceTest, answersAsQtsLineEditReadOnlyAndHidden)
{
    setBoth(Sample, 2);
    // Read-only stays on through the echo modes below, so those are checked together with it.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(field), plain})
        edit->setReadOnly(true);
    expectAlike();
    // These modes show something other than the text itself, or nothing, so they check that the
    // guess field gives away no more and no less than Qt's own.
    for (const auto mode : {QLineEdit::Password, QLineEdit::NoEcho, QLineEdit::PasswordEchoOnEdit}) {
        for (QLineEdit* edit : {static_cast<QLineEdit*>(field), plain})
            edit->setEchoMode(mode);
        SCOPED_TRACE("echo mode " + std::to_string(mode));
        expectAlike();
    }
}

TEST_F(FieldInterfaceTest, changesAsQtsLineEdit)
{
    // The requests build on each other: each one works on the text, cursor and selection left by
    // the one before, so changing their order changes what is tested.
    setBoth(Sample, 5);
    changeBoth([](QAccessibleTextInterface* text, QAccessibleEditableTextInterface*, QAccessibleInterface*) {
        text->setSelection(0, 2, 8);
    });
    changeBoth([](QAccessibleTextInterface* text, QAccessibleEditableTextInterface*, QAccessibleInterface*) {
        text->removeSelection(0);
    });
    changeBoth([](QAccessibleTextInterface* text, QAccessibleEditableTextInterface*, QAccessibleInterface*) {
        text->addSelection(1, 3);
    });
    changeBoth([](QAccessibleTextInterface* text, QAccessibleEditableTextInterface*, QAccessibleInterface*) {
        text->setCursorPosition(9);
    });
    changeBoth([](QAccessibleTextInterface* text, QAccessibleEditableTextInterface*, QAccessibleInterface*) {
        text->scrollToSubstring(3, 12);
    });
    // The next three requests, traced from "Кот 7": the insertion at 4 gives "Кот вставка 7",
    // deleting 0 to 4 leaves "вставка 7", and replacing 2 to 6 gives "вс7а 7", each followed by
    // the rest of Sample. The end offset is not included.
    changeBoth([](QAccessibleTextInterface*, QAccessibleEditableTextInterface* edit, QAccessibleInterface*) {
        edit->insertText(4, QStringLiteral("вставка "));
    });
    changeBoth([](QAccessibleTextInterface*, QAccessibleEditableTextInterface* edit, QAccessibleInterface*) {
        edit->deleteText(0, 4);
    });
    changeBoth([](QAccessibleTextInterface*, QAccessibleEditableTextInterface* edit, QAccessibleInterface*) {
        edit->replaceText(2, 6, QStringLiteral("7"));
    });
    changeBoth([](QAccessibleTextInterface*, QAccessibleEditableTextInterface*, QAccessibleInterface* whole) {
        whole->setText(QAccessible::Value, QStringLiteral("новое"));
    });
    changeBoth([](QAccessibleTextInterface*, QAccessibleEditableTextInterface*, QAccessibleInterface* whole) {
        whole->setText(QAccessible::Name, QStringLiteral("имя"));
    });
    // The request to set the name came after the one that set the value, so this also shows that
    // it left the text alone.
    EXPECT_EQ(field->text(), QStringLiteral("новое"));
}

// Qt's own line edit never answers these: there is no word or sentence at the
// end of a text, as there is no character there.
TEST_F(FieldInterfaceTest, theWordAndTheSentenceAtTheEndAreNone)
{
    // With the cursor at the end, -2, -1 and the text's length all mean the same place, the one
    // expectAlike has to skip. No comparison with Qt is possible here, so the answer is written
    // out: an empty text and -1 for both offsets, replacing the 7s.
    setBoth(Sample, static_cast<int>(Sample.size()));
    for (const int offset : {-2, -1, static_cast<int>(Sample.size())}) {
        for (const auto boundary : {QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
            int start = 7;
            int end = 7;
            EXPECT_EQ(textOf(field)->textAtOffset(offset, boundary, &start, &end), QString());
            EXPECT_EQ(std::make_pair(start, end), std::make_pair(-1, -1)) << offset << ", " << boundary;
        }
    }
}

// Asked run by run, as Orca asks when it says the field: one question.
std::vector<std::array<int, 3>> runs(QAccessibleTextInterface* text)
{
    // Each entry holds the offset asked, then the start and the end answered, so the number of
    // entries is the number of questions.
    std::vector<std::array<int, 3>> found;
    for (int offset = 0; offset < text->characterCount();) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        found.push_back({offset, start, end});
        // The next question starts where the run ended. If an answer's end is not past the offset,
        // the walk still moves on by one, for example from 5 to 6 after an end of -1, so the loop
        // always finishes.
        offset = std::max(end, offset + 1);
    }
    return found;
}

TEST_F(FieldInterfaceTest, aFullFieldsAttributesComeAsOneRun)
{
    field->setText(numbered(GuessField::TextLimit));
    ASSERT_EQ(field->text().size(), GuessField::TextLimit);
    // A single question at offset 0 must be answered with the whole text. Answers of one character
    // each would give as many entries as the field has characters.
    const std::vector<std::array<int, 3>> expected{{0, 0, GuessField::TextLimit}};
    EXPECT_EQ(runs(textOf(field)), expected);
    // Asked anywhere, the same run.
    int start = -1;
    int end = -1;
    EXPECT_EQ(textOf(field)->attributes(GuessField::TextLimit / 2, &start, &end), QString());
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, GuessField::TextLimit));
}

TEST_F(FieldInterfaceTest, anEmptyFieldHasNoRun)
{
    setBoth(QString(), 0);
    // With no characters the loop asks nothing, so the direct question below is needed to see what
    // an empty field answers: an empty run at 0, written over the -1s.
    EXPECT_TRUE(runs(textOf(field)).empty());
    int start = -1;
    int end = -1;
    EXPECT_EQ(textOf(field)->attributes(0, &start, &end), QString());
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 0));
}

// A field in a window, and what the accessibility bridge is told of it.
class FieldReportsTest : public ::testing::Test {
protected:
    // The field gets the focus here, so the tests can send it keys straight away.
    FieldReportsTest()
    {
        window.resize(300, 60);
        field = new GuessField(&window);
        field->setGeometry(10, 10, 200, 21);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }

    void paste(const QString& text)
    {
        // The clipboard must hold the text before Ctrl+V is sent, as the paste reads it at that
        // moment.
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }

    // The insertions reported, by place and text; the texts' sizes, for
    // readable failures.
    static std::vector<std::pair<int, qsizetype>> sizes(const AccessibilityEvents& events)
    {
        std::vector<std::pair<int, qsizetype>> found;
        for (const AccessibilityEvents::Insertion& insertion : events.insertions)
            found.emplace_back(insertion.position, insertion.text.size());
        return found;
    }

    QWidget window;
    GuessField* field = nullptr;
};

TEST_F(FieldReportsTest, tenMebibytesPastedAreReportedAsTheTextThatWentIn)
{
    AccessibilityEvents events;
    paste(numbered(10 * 1024 * 1024));
    ASSERT_EQ(field->text().size(), GuessField::TextLimit);
    // An ASSERT, because front() below needs at least one insertion. It also demands exactly one,
    // so a paste reported in pieces, or reported twice, fails.
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{0, GuessField::TextLimit}}));
    EXPECT_TRUE(events.insertions.front().text == field->text());
    EXPECT_EQ(events.insertions.front().into, field);
}

TEST_F(FieldReportsTest, aPasteIntoTheMiddleIsReportedAsThePartThatFits)
{
    field->setText(QStringLiteral("7788"));
    field->setCursorPosition(2);
    // Created after the starting text and the cursor are set, because the check below expects the
    // paste's insertion and no other.
    AccessibilityEvents events;
    const QString offered = numbered(GuessField::TextLimit);
    paste(offered);
    // The field already holds 4 units, so 4 fewer than the limit fit. They go in at offset 2,
    // between 77 and 88, and the rest of the offered text is dropped from its end.
    const QString went = offered.left(GuessField::TextLimit - 4);
    ASSERT_TRUE(field->text() == QStringLiteral("77") + went + QStringLiteral("88"));
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{2, went.size()}}));
    EXPECT_TRUE(events.insertions.front().text == went);
}

TEST_F(FieldReportsTest, aPasteOverASelectionIsReportedAsThePartThatFits)
{
    field->setText(numbered(GuessField::TextLimit));
    // The field is full, but replacing units 100 to 109 frees 10 places. Of the 30 letters
    // offered, 10 go in, reported at 100 with length 10.
    field->setSelection(100, 10);
    AccessibilityEvents events;
    const QString offered = QString(30, u'ё');
    paste(offered);
    ASSERT_EQ(field->text().size(), GuessField::TextLimit);
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{100, 10}}));
    EXPECT_TRUE(events.insertions.front().text == offered.left(10));
}

// Here nothing is cut: all 5 units go in at offset 1, and the report must match them in place,
// length and content.
TEST_F(FieldReportsTest, aPasteThatFitsIsReportedWhole)
{
    field->setText(QStringLiteral("ab"));
    field->setCursorPosition(1);
    AccessibilityEvents events;
    paste(QStringLiteral("Кот 7"));
    ASSERT_EQ(field->text(), QStringLiteral("aКот 7b"));
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{1, 5}}));
    EXPECT_EQ(events.insertions.front().text, QStringLiteral("Кот 7"));
}

// Typing does not go through the clipboard, so a single key is checked on its own: one insertion
// of one unit at 0.
TEST_F(FieldReportsTest, aTypedCharacterIsReportedAsTyped)
{
    AccessibilityEvents events;
    QTest::keyClicks(field, QStringLiteral("7"));
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{0, 1}}));
    EXPECT_EQ(events.insertions.front().text, QStringLiteral("7"));
}

// As a screen reader's request sets it (AT-SPI's SetTextContents), into an
// empty field and over a text.
TEST_F(FieldReportsTest, aTextSetLongerThanTheFieldIsReportedAsTheTextKept)
{
    const QString offered = numbered(GuessField::TextLimit + 100);
    AccessibilityEvents events;
    // Goes through the accessible interface, as a screen reader would, and not through the
    // widget's own setText.
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, offered);
    ASSERT_TRUE(field->text() == offered.left(GuessField::TextLimit));
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{0, GuessField::TextLimit}}));
    EXPECT_TRUE(events.insertions.front().text == field->text());

    // Forgets the first report, so that the second one is counted alone.
    events.insertions.clear();
    // The x in front shifts every letter by one, so this text really differs from the one already
    // held. What is kept is the x and the first TextLimit - 1 units of the offered text, reported
    // as one insertion at 0.
    QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, QStringLiteral("x") + offered);
    ASSERT_EQ(field->text().size(), GuessField::TextLimit);
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{0, GuessField::TextLimit}}));
    EXPECT_TRUE(events.insertions.front().text == field->text());
}

TEST_F(FieldReportsTest, aTextSetThatFitsIsReportedWhole)
{
    // One unit below the limit, the longest text that fits without filling the field. It is set
    // through the widget itself, so that way in is covered too.
    const QString offered = numbered(GuessField::TextLimit - 1);
    AccessibilityEvents events;
    field->setText(offered);
    ASSERT_EQ(sizes(events), (std::vector<std::pair<int, qsizetype>>{{0, offered.size()}}));
    EXPECT_TRUE(events.insertions.front().text == offered);
}

}  // namespace
