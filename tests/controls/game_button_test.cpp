// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Buttons and the check box: Space and Enter click, arrows move the focus,
// entered() on becoming the focused control, and no second click from a press
// that hid the button.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/game_button.h"
#include "controls/game_check_box.h"
#include "tests/support/test_names.h"

namespace {

using controls::GameButton;
using controls::GameCheckBox;

// first, middle, box, last in tab order, then a text field.
class GameButtonTest : public ::testing::Test {
protected:
    // Qt puts new children of a window into its tab chain in the order they are created, so the
    // order of these `new` lines is the tab order that the arrow tests rely on.
    GameButtonTest()
    {
        window.resize(300, 100);
        first = new GameButton(&window);
        middle = new GameButton(&window);
        box = new GameCheckBox(&window);
        last = new GameButton(&window);
        field = new QLineEdit(&window);
        int x = 0;
        // The x positions come out as 0, 55, 110, 165 and 220, so the 50-wide widgets never
        // overlap and a mouse click reaches just the one meant. The casts give the braced list a
        // single element type, without which it could not be deduced.
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(middle),
                                static_cast<QWidget*>(box), static_cast<QWidget*>(last),
                                static_cast<QWidget*>(field)}) {
            widget->setGeometry(x, 10, 50, 20);
            x += 55;
        }
        // hasFocus() and focus events need an active window, so the tests may start only once
        // activation has arrived. EXPECT is used because ASSERT returns from the function, which a
        // constructor does not allow.
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Owns the widgets below as their Qt parent and deletes them with itself, so the plain
    // pointers are never deleted here.
    QWidget window;
    GameButton* first = nullptr;
    GameButton* middle = nullptr;
    GameCheckBox* box = nullptr;
    GameButton* last = nullptr;
    QLineEdit* field = nullptr;
};

class ClickKeyTest : public GameButtonTest, public ::testing::WithParamInterface<Qt::Key> {};

std::string keyParamName(const ::testing::TestParamInfo<Qt::Key>& info)
{
    return controls::testing::keyName(info.param);
}

// keyClick sends a press and a release, so a key that acts on either of them must give one click,
// and a key that acted on both would give two.
TEST_P(ClickKeyTest, focusedButtonClicksOnce)
{
    QSignalSpy clicks(middle, &QPushButton::clicked);
    middle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(middle, GetParam());
    EXPECT_EQ(clicks.count(), 1);
}

// Qt tells the main Return key from the keypad's Enter, so both are listed.
INSTANTIATE_TEST_SUITE_P(Keys, ClickKeyTest, ::testing::Values(Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter),
                         keyParamName);

// A key held down: its first press, the window system's repeated presses
// (each after a release marked as a repeat too), then the real release.
struct HeldKeyCase {
    Qt::Key key;
    // Pairs of a repeated release and a repeated press sent between the first press and the real
    // release.
    int repeats;
    int clicks;
};

// GoogleTest finds this by argument type and uses it to describe the parameter in messages, in
// place of a dump of its bytes.
void PrintTo(const HeldKeyCase& c, std::ostream* os)
{
    *os << controls::testing::keyName(c.key) << " with " << c.repeats << " repeats";
}

class HeldKeyTest : public GameButtonTest, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKeyTest, heldEnterClicksOnEveryPressAndHeldSpaceOnceOnRelease)
{
    const HeldKeyCase& c = GetParam();
    QSignalSpy clicks(middle, &QPushButton::clicked);
    middle->setFocus(Qt::TabFocusReason);
    const QString text = c.key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    // The events are built by hand so that their auto-repeat flag can be set. sendEvent delivers
    // before it returns, so an event on the stack is enough.
    auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, c.key, Qt::NoModifier, text, repeat);
        QApplication::sendEvent(middle, &event);
    };
    // Return with 4 repeats: this press and the 4 repeated ones make 5 clicks. Space with 4
    // repeats: the releases marked as repeats must not count, so only the last release clicks,
    // which makes 1.
    send(QEvent::KeyPress, false);
    for (int i = 0; i < c.repeats; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(clicks.count(), c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKeyTest,
                         ::testing::Values(HeldKeyCase{Qt::Key_Return, 4, 5}, HeldKeyCase{Qt::Key_Enter, 2, 3},
                                           HeldKeyCase{Qt::Key_Space, 4, 1}),
                         [](const auto& info) {
                             return controls::testing::keyName(info.param.key) + "Held";
                         });

TEST_F(GameButtonTest, enterElsewhereClicksNoButton)
{
    QSignalSpy firstClicks(first, &QPushButton::clicked);
    QSignalSpy middleClicks(middle, &QPushButton::clicked);
    QSignalSpy lastClicks(last, &QPushButton::clicked);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    // No button may have become the default one, since a default button is what Enter pressed
    // elsewhere would trigger. Counts cannot be negative, so a sum of 0 means 0 for each button.
    EXPECT_FALSE(first->isDefault() || middle->isDefault() || last->isDefault());
    EXPECT_EQ(firstClicks.count() + middleClicks.count() + lastClicks.count(), 0);
}

// Widgets are given by name because the parameters are built before any fixture, and so before its
// widgets exist.
struct ArrowCase {
    const char* from;
    Qt::Key key;
    const char* to;
};

void PrintTo(const ArrowCase& c, std::ostream* os)
{
    *os << c.from << ' ' << controls::testing::keyName(c.key) << " to " << c.to;
}

class ArrowKeyTest : public GameButtonTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // Turns a case's name into this fixture's widget. Any name other than the four tested, "field"
    // included, gives the text field.
    QWidget* named(const char* name)
    {
        const QString n = QString::fromLatin1(name);
        if (n == u"first") return first;
        if (n == u"middle") return middle;
        if (n == u"box") return box;
        if (n == u"last") return last;
        return field;
    }
};

TEST_P(ArrowKeyTest, arrowsMoveTheFocusLikeTabAndShiftTab)
{
    QWidget* from = named(GetParam().from);
    from->setFocus(Qt::TabFocusReason);
    QTest::keyClick(from, GetParam().key);
    // The class name is streamed only when the check fails, and shows what kind of widget took the
    // focus instead.
    EXPECT_TRUE(named(GetParam().to)->hasFocus()) << "focus is on " << qPrintable(QApplication::focusWidget()->metaObject()->className());
}

// Left and Up step back, Right and Down step forward. The last two cases check that the chain is a
// ring: back from the first button and forward from the last one both reach the text field.
INSTANTIATE_TEST_SUITE_P(
    Arrows, ArrowKeyTest,
    ::testing::Values(ArrowCase{"middle", Qt::Key_Left, "first"}, ArrowCase{"middle", Qt::Key_Up, "first"},
                      ArrowCase{"middle", Qt::Key_Right, "box"}, ArrowCase{"middle", Qt::Key_Down, "box"},
                      ArrowCase{"box", Qt::Key_Left, "middle"}, ArrowCase{"box", Qt::Key_Up, "middle"},
                      ArrowCase{"box", Qt::Key_Right, "last"}, ArrowCase{"box", Qt::Key_Down, "last"},
                      ArrowCase{"first", Qt::Key_Left, "field"}, ArrowCase{"last", Qt::Key_Right, "field"}));

TEST_F(GameButtonTest, arrowsDoNotTickTheCheckBox)
{
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Right);
    EXPECT_FALSE(box->isChecked());
}

struct FocusCase {
    Qt::FocusReason reason;
    // How many times entered() must be emitted for one setFocus with this reason.
    int entered;
};

void PrintTo(const FocusCase& c, std::ostream* os)
{
    *os << "reason " << c.reason;
}

class EnteredTest : public GameButtonTest, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(EnteredTest, enteredOnBecomingTheFocusedControlOnly)
{
    QSignalSpy entered(middle, &GameButton::entered);
    middle->setFocus(GetParam().reason);
    EXPECT_EQ(entered.count(), GetParam().entered);
}

// ActiveWindowFocusReason is what Qt gives when the window itself becomes active again. The button
// was already the focused control then, so 0 is expected.
INSTANTIATE_TEST_SUITE_P(Reasons, EnteredTest,
                         ::testing::Values(FocusCase{Qt::MouseFocusReason, 1}, FocusCase{Qt::TabFocusReason, 1},
                                           FocusCase{Qt::BacktabFocusReason, 1}, FocusCase{Qt::OtherFocusReason, 1},
                                           FocusCase{Qt::ActiveWindowFocusReason, 0}));

TEST_F(GameButtonTest, pressThatHidesTheButtonOnFocusClicksNothing)
{
    // The press gives the button the focus, entered() follows, and the button is hidden while its
    // press is still being handled. Neither that press nor the release after it may click or leave
    // the button down.
    QObject::connect(middle, &GameButton::entered, middle, &QWidget::hide);
    QSignalSpy entered(middle, &GameButton::entered);
    QSignalSpy clicks(middle, &QPushButton::clicked);
    QTest::mouseClick(middle, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(middle->isDown());
}

// As when a click hides the button: the focus goes to the window, and a
// second Space presses nothing.
TEST_F(GameButtonTest, hidingTheFocusedButtonHandsTheFocusToTheWindow)
{
    QObject::connect(middle, &QPushButton::clicked, middle, &QWidget::hide);
    QSignalSpy lastClicks(last, &QPushButton::clicked);
    middle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(middle, Qt::Key_Space);
    // Stops here if the click did not hide the button, as the focus checks below would then mean
    // nothing.
    ASSERT_FALSE(middle->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &window);
    // The box comes next after middle in tab order, so it is where the focus would land if hiding
    // moved it on as Tab does. The second Space would then tick it.
    EXPECT_FALSE(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(lastClicks.count(), 0);
}

// Handing the focus to the window must depend on the hidden button having it, not on any button
// being hidden.
TEST_F(GameButtonTest, hidingAnUnfocusedButtonLeavesTheFocusAlone)
{
    last->setFocus(Qt::TabFocusReason);
    middle->hide();
    EXPECT_TRUE(last->hasFocus());
}

// The same click as in the hiding test but with nothing hiding the button: the press enters it and
// the release clicks it.
TEST_F(GameButtonTest, mouseClickOnAVisibleButtonEntersAndClicksOnce)
{
    QSignalSpy entered(middle, &GameButton::entered);
    QSignalSpy clicks(middle, &QPushButton::clicked);
    QTest::mouseClick(middle, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
