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

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "forms/U.h"
#include "forms/U2.h"
#include "tests/support/active_window.h"
#include "controls/message_box.h"
#include "tests/support/fake_services.h"
#include "tests/facts/window_facts.h"

namespace {

// Qt keeps and owns the interface, so callers must not delete it. A missing one is recorded as a
// failure and still returned as null, so a caller that goes on to use it has to check.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(interface, nullptr);
    return interface;
}

QString accessibleText(QObject* object, QAccessible::Text text)
{
    // Without an interface the text is empty: the failure is already recorded, and the test goes
    // on instead of crashing.
    QAccessibleInterface* interface = accessible(object);
    return interface ? interface->text(text) : QString();
}

QString qtext(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption a player reads on the control; empty for a field or a bar.
QString caption(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    // Takes in the check box as well as the push buttons, since both derive from QAbstractButton.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

// One control and what a screen reader should learn of it. The views point at string literals,
// which live as long as the program, so cases built when the tests are registered still hold when
// they run.
struct ControlCase {
    std::string window;
    std::string name;
    QAccessible::Role role;
    std::u16string_view spokenName;  // empty: the control's caption
    std::u16string_view hint;
};

void PrintTo(const ControlCase& c, std::ostream* os)
{
    *os << c.window << "." << c.name;
}

QAccessible::Role roleOf(facts::Kind kind)
{
    // Without a default, a compiler that warns about unhandled enumerators points here when a kind
    // is added.
    switch (kind) {
    case facts::Kind::Label: return QAccessible::StaticText;
    case facts::Kind::Button: return QAccessible::Button;
    case facts::Kind::Field: return QAccessible::EditableText;
    case facts::Kind::Bar: return QAccessible::ScrollBar;
    case facts::Kind::CheckBox: return QAccessible::CheckBox;
    }
    return QAccessible::NoRole;
}

// Every control of the main window from the table, and the about window's.
std::vector<ControlCase> controlCases()
{
    std::vector<ControlCase> cases;
    for (const facts::Control& c : facts::MainWindowControls)
        cases.push_back({"Form1", std::string(c.name), roleOf(c.kind), c.accessibleName, c.hint});
    // The fact table holds just the button of this window, so its controls are listed by hand. The
    // empty name means the control's own caption, and the empty hint is checked too: these
    // controls must have no description.
    cases.push_back({"Form2", "Label1", QAccessible::StaticText, u"", u""});
    cases.push_back({"Form2", "Label2", QAccessible::StaticText, u"", u""});
    cases.push_back({"Form2", "Button1", QAccessible::Button, u"", u""});
    return cases;
}

// Shows the main window and waits until it is exposed. The about window is built but not shown by
// the fixture, so its names are read while it is hidden.
class AccessibilityWithoutSeatTest : public ::testing::Test {
protected:
    AccessibilityWithoutSeatTest()
    {
        form.setAboutWindow(&about);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    QWidget* control(const std::string& window, const std::string& name) const
    {
        // Names repeat between the windows (each has a Button1), so the window has to be given.
        // Any name but "Form2" means the main window.
        const QWidget& owner = window == "Form2" ? static_cast<const QWidget&>(about) : form;
        auto* widget = owner.findChild<QWidget*>(QString::fromStdString(name));
        EXPECT_NE(widget, nullptr) << window << "." << name;
        return widget;
    }

    // Declared before the form, which takes it in its constructor: members are built in this order
    // and destroyed in reverse.
    game::testing::FakeServices services;
    TForm1 form{services};
    TForm2 about;
    forms::testing::FramesLandFirst framesLandFirst;
};

class ControlAccessibilityWithoutSeatTest : public AccessibilityWithoutSeatTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlAccessibilityWithoutSeatTest, namesTheControlByItsCaptionAndDescribesItByItsHint)
{
    const ControlCase& c = GetParam();
    QWidget* widget = control(c.window, c.name);
    ASSERT_NE(widget, nullptr);
    // Edit1 shows no caption, so the table's "Догадка" is expected. Button1 has no spoken name
    // there, so the caption on the live widget is, whatever the form has written on it by now.
    const QString name = c.spokenName.empty() ? caption(widget) : qtext(c.spokenName);
    QAccessibleInterface* interface = accessible(widget);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), c.role);
    EXPECT_EQ(interface->text(QAccessible::Name), name);
    EXPECT_EQ(interface->text(QAccessible::Description), qtext(c.hint));
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlAccessibilityWithoutSeatTest, ::testing::ValuesIn(controlCases()),
                         [](const ::testing::TestParamInfo<ControlCase>& info) {
                             // GoogleTest wants each suffix unique and made of letters, digits and
                             // underscores, hence Form1_Button1 beside Form2_Button1 and no dot as
                             // in PrintTo.
                             return info.param.window + "_" + info.param.name;
                         });

TEST_F(AccessibilityWithoutSeatTest, windowsAreNamedByTheirTitles)
{
    EXPECT_EQ(accessibleText(&form, QAccessible::Name), qtext(facts::MainWindow.title));
    EXPECT_EQ(accessibleText(&about, QAccessible::Name), qtext(facts::AboutWindow.title));
}

TEST_F(AccessibilityWithoutSeatTest, labelsAreNamedByTheirCurrentCaptionAfterAMove)
{
    // The anchored pattern keeps out labels with other names, and the count below then has to
    // match the table's 11, so a label lost or added stops the test here.
    const QList<QLabel*> labels = form.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^Label\\d+$")));
    const auto labelCount = std::count_if(facts::MainWindowControls.begin(), facts::MainWindowControls.end(),
                                          [](const facts::Control& c) { return c.kind == facts::Kind::Label; });
    ASSERT_EQ(labels.size(), labelCount);
    // Kept in the order of the labels list, since the loop after the move compares the two by
    // index.
    QStringList before;
    for (const QLabel* label : labels)
        before << label->text();

    // The first guess, empty, matches the empty secret: a correct guess.
    services.draws = {0};
    QTest::mouseClick(control("Form1", "Button1"), Qt::LeftButton);
    // The one message shows that the click really played the move; without it the captions below
    // would prove nothing.
    ASSERT_EQ(services.messages.size(), 1U);

    int changed = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(accessibleText(labels[i], QAccessible::Name), labels[i]->text()) << labels[i]->objectName().toStdString();
        // Adds 1 for each caption that differs from the one before the move.
        changed += labels[i]->text() != before[i];
    }
    // Names fixed when the window was built would also equal captions that never changed, so the
    // comparison above counts for something only if the move rewrote some of them.
    EXPECT_GE(changed, 2) << "the move changed too few captions to show that names follow them";
}

// An alert named by its caption, its text in one label and nowhere else (a
// description too would have the screen reader say it twice), and "OK".
TEST(MessageBoxAccessibilityWithoutSeatTest, boxIsAnAlertNamedByItsTitleWithItsTextOnce)
{
    const QString text = QStringLiteral("Вы не использовали свой шанс.");
    controls::MessageBox box(text);
    QAccessibleInterface* interface = accessible(&box);
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->role(), QAccessible::AlertMessage);
    EXPECT_EQ(accessibleText(&box, QAccessible::Name), QCoreApplication::applicationName());
    // Empty on purpose: the text is to be found in a child, and the box itself must not repeat it.
    EXPECT_EQ(accessibleText(&box, QAccessible::Description), QString());
    QStringList childTexts;
    // Gathers the name and the description of each direct child, since a screen reader may speak
    // either.
    for (int i = 0; i < interface->childCount(); ++i) {
        for (const auto which : {QAccessible::Name, QAccessible::Description})
            childTexts << interface->child(i)->text(which);
    }
    // Counts entries equal to the whole text: 0 would mean it is never spoken, and 2 that it is
    // said twice, as when a label had it as both name and description.
    EXPECT_EQ(childTexts.count(text), 1) << childTexts.join(u'|').toStdString();
    EXPECT_EQ(accessibleText(box.okButton(), QAccessible::Name), QStringLiteral("OK"));
}

}  // namespace
