// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader learns of the windows: each control's role, its
// caption as name and its hint as description, and the message box's text.
#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "U.h"
#include "U2.h"
#include "controls/message_box.h"
#include "fake_services.h"

namespace {

// A missing interface is recorded as a failure, but EXPECT does not leave the function, so null
// still reaches the caller, which must check it before use. The interface stays owned by Qt's
// accessibility cache; callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return interface;
}

// Without an interface the result is an empty string, so a test goes on to its next check instead
// of crashing; the failure has already been recorded in accessible().
QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* interface = accessible(object);
    return interface ? interface->text(text) : QString();
}

// The caption a player reads on the control; empty for a field or a bar.
QString caption(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // Covers push buttons and the check box alike, since both derive from QAbstractButton.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// The window and name together find the control and also form the test's name, so the pair must be
// unique in the list.
struct ControlCase {
    const char* window;
    const char* name;
    QAccessible::Role role;
    const char16_t* spokenName;  // nullptr: the control's caption
    // An empty string demands that the control has no description; it does not skip the check.
    const char16_t* hint;
};

// GoogleTest finds this by argument-dependent lookup and prints, say, "Form1.Edit1" for a failing
// case instead of the raw bytes of the struct.
void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.window << "." << c.name;
}

// Both windows are built afresh for each test, so captions changed by one test cannot leak into
// the next. The main window alone is shown; the about window is queried while hidden.
class AccessibilityTest : public ::testing::Test {
protected:
    AccessibilityTest()
    {
        form.setAboutWindow(&about);
        form.show();
        // EXPECT rather than ASSERT, because the fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Looks in the about window for "Form2" and in the main window for any other name. Both
    // windows have a Label1 and a Button1, so the window is needed to tell them apart. Returns
    // null after a recorded failure.
    QWidget* control(const char* window, const char* name) const
    {
        // The cast gives both branches the common type const QWidget&; TForm1 and TForm2 have no
        // conversion to each other.
        const QWidget& owner = qstrcmp(window, "Form2") == 0 ? static_cast<const QWidget&>(about) : form;
        auto* widget = owner.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << window << "." << name;
        return widget;
    }

    // Declared before the form, which is built with a reference to it, so it exists first and is
    // destroyed last.
    windows::testing::FakeServices services;
    TForm1 form{services};
    TForm2 about;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class ControlAccessibilityTest : public AccessibilityTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlAccessibilityTest, namesTheControlByItsCaptionAndDescribesItByItsHint)
{
    const ControlCase& c = GetParam();
    QWidget* widget = control(c.window, c.name);
    ASSERT_NE(widget, nullptr);
    // The fallback is read from the live widget, so the test compares what is spoken with what is
    // seen. The field and the bar have no caption and state their name: Edit1 must be spoken as
    // "Догадка".
    const QString name = c.spokenName ? QString::fromUtf16(c.spokenName) : caption(widget);
    QAccessibleInterface* interface = accessible(widget);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), c.role);
    EXPECT_EQ(interface->text(QAccessible::Name), name);
    EXPECT_EQ(interface->text(QAccessible::Description), QString::fromUtf16(c.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlAccessibilityTest,
    ::testing::Values(
        ControlCase{"Form1", "Label1", QAccessible::StaticText, nullptr, u""},
        ControlCase{"Form1", "Label2", QAccessible::StaticText, nullptr, u"Количество  раз угадано"},
        ControlCase{"Form1", "Label3", QAccessible::StaticText, nullptr, u""},
        ControlCase{"Form1", "Label4", QAccessible::StaticText, nullptr, u"жмот"},
        ControlCase{"Form1", "Label5", QAccessible::StaticText, nullptr, u"Мало"},
        ControlCase{"Form1", "Label6", QAccessible::StaticText, nullptr, u""},
        ControlCase{"Form1", "Label7", QAccessible::StaticText, nullptr, u"Осталось ходов до конца игры"},
        ControlCase{"Form1", "Label8", QAccessible::StaticText, nullptr,
                    u"повторная игра добавит до 150 ходов количество угаданных разов"},
        ControlCase{"Form1", "Label9", QAccessible::StaticText, nullptr, u"хочешь это выграть"},
        ControlCase{"Form1", "Label10", QAccessible::StaticText, nullptr, u"жалко что-ли"},
        ControlCase{"Form1", "Label11", QAccessible::StaticText, nullptr, u"тут был рекорд"},
        ControlCase{"Form1", "Button1", QAccessible::Button, nullptr, u"Жми сюда"},
        ControlCase{"Form1", "Edit1", QAccessible::EditableText, u"Догадка", u"цифра 1-10 жду"},
        ControlCase{"Form1", "Button2", QAccessible::Button, nullptr, u"ваш опонент может вам задать свое слово"},
        ControlCase{"Form1", "Button3", QAccessible::Button, nullptr, u"У тебя есть одна подсказка"},
        ControlCase{"Form1", "ScrollBar1", QAccessible::ScrollBar, u"Ставка",
                    u"Ставка изменяется только в +1 или -1 до 26"},
        ControlCase{"Form1", "CheckBox1", QAccessible::CheckBox, nullptr, u"Ваши шансы могут увеличиться"},
        ControlCase{"Form1", "Button4", QAccessible::Button, nullptr, u"угаданных очков (цена500$)"},
        ControlCase{"Form1", "Button5", QAccessible::Button, nullptr, u"попыток  (цена1000$ и 2-бонус очка 10-ходов)"},
        ControlCase{"Form2", "Label1", QAccessible::StaticText, nullptr, u""},
        ControlCase{"Form2", "Label2", QAccessible::StaticText, nullptr, u""},
        ControlCase{"Form2", "Button1", QAccessible::Button, nullptr, u""}),
    [](const ::testing::TestParamInfo<ControlCase>& info) {
        // GoogleTest wants unique names of letters, digits and underscores, hence "Form1_Label1"
        // and "Form2_Label1" rather than the dotted form PrintTo gives.
        return std::string(info.param.window) + "_" + info.param.name;
    });

TEST_F(AccessibilityTest, windowsAreNamedByTheirTitles)
{
    EXPECT_EQ(accessibleText(&form, QAccessible::Name), QStringLiteral("ШАНСОЛЁТ"));
    EXPECT_EQ(accessibleText(&about, QAccessible::Name), QStringLiteral("О програме"));
}

TEST_F(AccessibilityTest, labelsAreNamedByTheirCurrentCaptionAfterAMove)
{
    // The anchors admit just "Label" followed by digits. The count that follows keeps the loops
    // below from passing over an empty or partial list.
    const QList<QLabel*> labels = form.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$")));
    ASSERT_EQ(labels.size(), 11);
    QStringList before;
    for (const QLabel* label : labels)
        before << label->text();

    // The first guess, empty, matches the empty secret: a correct guess.
    services.draws = {0};
    QTest::mouseClick(control("Form1", "Button1"), Qt::LeftButton);
    // One message shows that the click really played a turn. The fake records it and returns at
    // once, so no box has to be closed here.
    ASSERT_EQ(services.messages.size(), 1U);

    int changed = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(accessibleText(labels[i], QAccessible::Name), labels[i]->text()) << labels[i]->objectName().toStdString();
        changed += labels[i]->text() != before[i];
    }
    // Without this lower bound a click that changed nothing would pass, because the names would
    // still match the starting captions.
    EXPECT_GE(changed, 2) << "the move changed too few captions to show that names follow them";
}

TEST(MessageBoxAccessibilityTest, boxIsNamedByItsTitleAndDescribedByItsText)
{
    const QString text = QStringLiteral("Угадано");
    // The box is inspected without being shown, so no modal loop has to be ended.
    controls::MessageBox box(text);
    EXPECT_EQ(accessibleText(&box, QAccessible::Name), QCoreApplication::applicationName());
    EXPECT_EQ(accessibleText(&box, QAccessible::Description), text);
    // The text itself is a label among the box's children, as a reader walking
    // the box finds it, and "OK" is a named button.
    QStringList childNames;
    QAccessibleInterface* interface = accessible(&box);
    ASSERT_NE(interface, nullptr);
    for (int i = 0; i < interface->childCount(); ++i)
        childNames << interface->child(i)->text(QAccessible::Name);
    // The search ignores the child's position, so the box's layout may change freely; on failure
    // the names found are printed, separated by "|".
    EXPECT_TRUE(childNames.contains(text)) << childNames.join(u'|').toStdString();
    EXPECT_EQ(accessibleText(box.okButton(), QAccessible::Name), QStringLiteral("OK"));
}

}  // namespace
