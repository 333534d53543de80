// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever goes into the guess field is compared exactly as it stands there:
// empty, as long as the field holds, Cyrillic, combining marks,
// right-to-left, emoji, control characters and NULs, typed or pasted; a
// longer paste as the part of it the field holds.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "forms/U.h"
#include "tests/support/active_window.h"
#include "controls/guess_field.h"
#include "tests/support/fake_services.h"

namespace {

using game::testing::FakeServices;

enum class Entry { Typed, Pasted };

struct GuessCase {
    const char* name;
    QString text;         // what the player enters
    Entry entry;
    QString fieldHolds;   // what the field then holds
};

void PrintTo(const GuessCase& c, std::ostream* os)
{
    *os << c.name;
}

QString units(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

// That many code units, a bit of every kind.
QString mixed(qsizetype length)
{
    const QString piece = units(u"Кот 7 🎲 e\u0301 שלום ");
    QString text;
    text.reserve(length);
    while (text.size() < length)
        text += piece;
    text.truncate(length);
    return text;
}

// The most the field holds, and more than it holds (10 Mi code units).
const QString Fill = mixed(controls::GuessField::TextLimit);
const QString TenMebi = mixed(10 * 1024 * 1024);

// The same text with its last code unit changed by one (an empty text gains
// one): the smallest difference there is.
QString offByOneUnit(QString text)
{
    if (text.isEmpty())
        return QStringLiteral(" ");
    text.back() = QChar(static_cast<char16_t>(text.back().unicode() + 1));
    return text;
}

class GuessTextTest : public ::testing::Test {
protected:
    GuessTextTest()
    {
        form.show();
        form.activateWindow();
        EXPECT_TRUE(forms::testing::waitUntilActive(form));
    }

    QLineEdit* edit1() const { return form.findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    QPushButton* button(const char* name) const { return form.findChild<QPushButton*>(QLatin1String(name)); }

    // Clicks into the field, empties it and enters the text as the case says.
    void enter(const QString& text, Entry entry)
    {
        QTest::mouseClick(edit1(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::keyClick(edit1(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit1(), Qt::Key_Delete);
        if (entry == Entry::Pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(edit1(), Qt::Key_V, Qt::ControlModifier);
            return;
        }
        // Key by key, one character (one or two code units) per key.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, edit1(), Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
            i += length - 1;
        }
    }

    // "Загадать слово" by Tab from the field, as a second player would.
    void setWord() { QTest::keyClick(edit1(), Qt::Key_Tab); }
    void start() { QTest::mouseClick(button("Button1"), Qt::LeftButton, {}, QPoint(5, 5)); }

    FakeServices services;
    TForm1 form{services};
    forms::testing::FramesLandFirst framesLandFirst;
};

class GuessTextEntryTest : public GuessTextTest, public ::testing::WithParamInterface<GuessCase> {};

TEST_P(GuessTextEntryTest, fieldHoldsTheTextAsEntered)
{
    enter(GetParam().text, GetParam().entry);
    EXPECT_TRUE(edit1()->text() == GetParam().fieldHolds);
}

TEST_P(GuessTextEntryTest, theSameTextGuessesTheWordItSet)
{
    enter(GetParam().text, GetParam().entry);
    setWord();
    EXPECT_TRUE(units(form.state().Secret) == GetParam().fieldHolds);
    services.draws = {0};
    enter(GetParam().text, GetParam().entry);
    start();
    EXPECT_EQ(services.messages, std::vector<game::Text>{u"Угадано"});
    EXPECT_EQ(form.state().Points, 1);
    EXPECT_EQ(form.state().Secret, u"1");
}

TEST_P(GuessTextEntryTest, aTextOneCodeUnitApartMisses)
{
    enter(GetParam().text, GetParam().entry);
    setWord();
    const QString other = offByOneUnit(GetParam().fieldHolds);
    enter(other, Entry::Pasted);
    ASSERT_TRUE(edit1()->text() == other);
    start();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(form.state().Points, 0);
    EXPECT_TRUE(units(form.state().Secret) == GetParam().fieldHolds);
    // A miss leaves the guess in the field, selected for the next one.
    EXPECT_TRUE(edit1()->text() == other);
    EXPECT_TRUE(edit1()->selectedText() == other);
}

const QString Cyrillic = QStringLiteral("Кот в мешке");
const QString Combining = units(u"е\u0301ж\u0308\u0301");          // marks after their letters
const QString RightToLeft = units(u"\u200Fשלום 7 مرحبا");            // a right-to-left mark first
const QString Emoji = units(u"🎲7👍🏽");                            // surrogate pairs, a skin tone
const QString Controls = units(u"a\tb\u0001\u001B\u007F\u0085c");  // tab, SOH, ESC, DEL, NEL
const QString WithNul = units(std::u16string_view(u"1\u00002", 3));

INSTANTIATE_TEST_SUITE_P(
    Texts, GuessTextEntryTest,
    ::testing::Values(GuessCase{"EmptyTyped", QString(), Entry::Typed, QString()},
                      GuessCase{"EmptyPasted", QString(), Entry::Pasted, QString()},
                      GuessCase{"CyrillicTyped", Cyrillic, Entry::Typed, Cyrillic},
                      GuessCase{"CyrillicPasted", Cyrillic, Entry::Pasted, Cyrillic},
                      GuessCase{"CombiningMarksTyped", Combining, Entry::Typed, Combining},
                      GuessCase{"CombiningMarksPasted", Combining, Entry::Pasted, Combining},
                      GuessCase{"RightToLeftTyped", RightToLeft, Entry::Typed, RightToLeft},
                      GuessCase{"RightToLeftPasted", RightToLeft, Entry::Pasted, RightToLeft},
                      GuessCase{"EmojiTyped", Emoji, Entry::Typed, Emoji},
                      GuessCase{"EmojiPasted", Emoji, Entry::Pasted, Emoji},
                      // Typed control characters are keys, not text: the field takes none.
                      GuessCase{"ControlCharactersTyped", Controls, Entry::Typed, QStringLiteral("abc")},
                      GuessCase{"ControlCharactersPasted", Controls, Entry::Pasted, Controls},
                      GuessCase{"NulPasted", WithNul, Entry::Pasted, WithNul}),
    [](const auto& info) { return std::string(info.param.name); });

// Offscreen only: on a compositor with a seat a mebibyte pasted goes through
// its clipboard, and on a busy machine the seconds that takes can cost the
// test its connection.
INSTANTIATE_TEST_SUITE_P(Offscreen, GuessTextEntryTest,
                         ::testing::Values(GuessCase{"FullFieldPasted", Fill, Entry::Pasted, Fill},
                                           GuessCase{"TenMebiUnitsPasted", TenMebi, Entry::Pasted, Fill}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unicode calls these the same letter; the game compares code units.
TEST_F(GuessTextTest, composedAndDecomposedLettersDiffer)
{
    enter(units(u"\u00E9"), Entry::Typed);
    setWord();
    enter(units(u"e\u0301"), Entry::Typed);
    start();
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(form.state().Secret, u"\u00E9");
}

}  // namespace
