// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The stake bar: steps of one, the position rule, and one change per press or drag.
#include <QApplication>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "controls/stake_bar.h"
#include "tests/support/test_names.h"

namespace {

using controls::StakeBar;

// Runs the event loop until every timer due within ms from now has fired.
// Qt fires the timers that are due in the order of their deadlines, however
// late a loaded machine lets the event loop run, so a timer of this call's,
// due then, fires after all of them; no clock is read. Qt's own timers are
// coarse ones, which fire within 5 % of their interval.
void runTimersDueWithin(int ms)
{
    QTimer mark;
    mark.setTimerType(Qt::PreciseTimer);
    mark.setSingleShot(true);
    mark.start(ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mark.isActive(); }, 60000));
}

// The bar at the size the main window gives it, in a window of its own with
// one more focusable control.
class StakeBarTest : public ::testing::Test {
protected:
    // The window must be active before a test runs, since a widget has the focus only inside the
    // active window. The wait is checked with EXPECT because the ASSERT macros return from the
    // function, which a constructor does not allow.
    StakeBarTest()
    {
        window.resize(200, 60);
        bar = new StakeBar(&window);
        bar->setGeometry(13, 10, 79, 14);
        other = new QPushButton(QStringLiteral("other"), &window);
        other->setGeometry(100, 10, 60, 20);
        // The position is recorded before onChange runs. A change made inside onChange is
        // therefore appended after the one that caused it, which the nested tests rely on.
        QObject::connect(bar, &StakeBar::positionChanged, [this](int position) {
            seen.push_back(position);
            if (onChange)
                onChange(position);
        });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Asks the style where a part of the scroll bar lies, from an option filled with the bar's
    // present range, value and steps. The answer moves with the thumb, so call it after the start
    // position is set, not before.
    QPoint centreOf(QStyle::SubControl part) const
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }

    // Moves the bar to a start position without reporting it.
    void startAt(int position)
    {
        // While blocked the bar emits nothing, so `seen` stays empty and onChange is not called.
        // The block ends with this scope.
        const QSignalBlocker blocker(bar);
        bar->setValue(position);
    }

    // Owns the bar and the button as child widgets, so the raw pointers below are not deleted by
    // the fixture.
    QWidget window;
    StakeBar* bar = nullptr;
    QPushButton* other = nullptr;
    // Each reported position in the order of arrival, the outer report before a nested one.
    std::vector<int> seen;
    // Optional receiver, run inside the bar's signal. Empty means that positions are only
    // recorded.
    std::function<void(int)> onChange;
};

TEST_F(StakeBarTest, startsAtOneWithinOneToTwentySix)
{
    EXPECT_EQ(bar->position(), 1);
    EXPECT_EQ(bar->minimum(), 1);
    EXPECT_EQ(bar->maximum(), 26);
    EXPECT_EQ(bar->orientation(), Qt::Horizontal);
    EXPECT_TRUE(bar->isEnabled());
}

struct KeyCase {
    // Pressed once with the bar at 5.
    Qt::Key key;
    int expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// parameter type. Without it a failing case would be listed as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << controls::testing::keyName(c.key) << " to " << c.expected;
}

class StakeBarKeyTest : public StakeBarTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(StakeBarKeyTest, focusedBarMovesByOneOrToAnEnd)
{
    // From 5 a step down (4), a step up (6), the lower end (1) and the upper end (26) all differ,
    // so one outcome cannot pass for another.
    startAt(5);
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, GetParam().key);
    EXPECT_EQ(bar->position(), GetParam().expected);
    // Compares the whole list: a second report of the same key press would fail as well.
    EXPECT_EQ(seen, std::vector<int>{GetParam().expected});
}

// Up and PageUp lead towards the minimum although the bar is horizontal, and the page keys move no
// further than the arrows do.
INSTANTIATE_TEST_SUITE_P(Keys, StakeBarKeyTest,
                         ::testing::Values(KeyCase{Qt::Key_Right, 6}, KeyCase{Qt::Key_Left, 4},
                                           KeyCase{Qt::Key_Up, 4}, KeyCase{Qt::Key_Down, 6},
                                           KeyCase{Qt::Key_PageUp, 4}, KeyCase{Qt::Key_PageDown, 6},
                                           KeyCase{Qt::Key_Home, 1}, KeyCase{Qt::Key_End, 26}));

struct ClickCase {
    QStyle::SubControl part;
    int expected;
};

void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << "part " << c.part << " to " << c.expected;
}

class StakeBarClickTest : public StakeBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(StakeBarClickTest, arrowsAndClicksBesideTheThumbMoveByOne)
{
    // The middle of the range leaves free groove on both sides of the thumb, so both page areas
    // have a place to click.
    startAt(13);
    QTest::mouseClick(bar, Qt::LeftButton, {}, centreOf(GetParam().part));
    EXPECT_EQ(bar->position(), GetParam().expected);
    EXPECT_EQ(seen, std::vector<int>{GetParam().expected});
}

INSTANTIATE_TEST_SUITE_P(Clicks, StakeBarClickTest,
                         ::testing::Values(ClickCase{QStyle::SC_ScrollBarAddLine, 14},
                                           ClickCase{QStyle::SC_ScrollBarSubLine, 12},
                                           ClickCase{QStyle::SC_ScrollBarAddPage, 14},
                                           ClickCase{QStyle::SC_ScrollBarSubPage, 12}));

struct WheelCase {
    // In eighths of a degree, as Qt counts: 120 is one notch of a common wheel, 15 a fraction of
    // one as fine-grained devices send it.
    QPoint angle;
    Qt::KeyboardModifiers modifiers;
    bool focused;
};

void PrintTo(const WheelCase& c, std::ostream* os)
{
    *os << "angle (" << c.angle.x() << ", " << c.angle.y() << "), modifiers " << c.modifiers.toInt()
        << (c.focused ? ", focused" : "");
}

class StakeBarWheelTest : public StakeBarTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(StakeBarWheelTest, wheelOverTheBarChangesNothing)
{
    const WheelCase& c = GetParam();
    startAt(13);
    if (c.focused)
        bar->setFocus(Qt::TabFocusReason);
    const QPointF at = centreOf(QStyle::SC_ScrollBarSlider);
    // Repeated because a wheel handler may carry a remainder over to the next event: three times
    // -15 adds up to -45.
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), c.angle, Qt::NoButton, c.modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(bar, &wheel);
    }
    EXPECT_EQ(bar->position(), 13);
    EXPECT_TRUE(seen.empty());
    // Shows that the wheel was ignored by a working bar, not by one that had been disabled.
    EXPECT_TRUE(bar->isEnabled());
}

// Covers both axes and directions, with and without focus. Control and Shift are included because
// a Qt slider normally turns the wheel into page steps under them.
INSTANTIATE_TEST_SUITE_P(
    Notches, StakeBarWheelTest,
    ::testing::Values(WheelCase{{0, 120}, Qt::NoModifier, false}, WheelCase{{0, -120}, Qt::NoModifier, false},
                      WheelCase{{120, 0}, Qt::NoModifier, false}, WheelCase{{-120, 0}, Qt::NoModifier, false},
                      WheelCase{{0, -120}, Qt::NoModifier, true}, WheelCase{{0, 120}, Qt::ControlModifier, true},
                      WheelCase{{0, -120}, Qt::ShiftModifier, false}, WheelCase{{0, -15}, Qt::NoModifier, true}));

TEST_F(StakeBarTest, settingAnotherPositionEnablesTheBarBeforeReportingIt)
{
    bar->setBarEnabled(false);
    bool enabledWhenReported = false;
    // Sampled inside the receiver, since after setPosition returns the bar is enabled whichever
    // came first, the enabling or the report.
    onChange = [&](int) { enabledWhenReported = bar->isEnabled(); };
    bar->setPosition(7);
    EXPECT_EQ(seen, std::vector<int>{7});
    EXPECT_TRUE(enabledWhenReported);
    EXPECT_TRUE(bar->isEnabled());
}

TEST_F(StakeBarTest, settingThePositionItHasDoesNothingAtAll)
{
    startAt(7);
    // Disabled first, so that a setter which enabled the bar even for an unchanged position would
    // be caught.
    bar->setBarEnabled(false);
    bar->setPosition(7);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(bar->isEnabled());
}

TEST_F(StakeBarTest, settingFromCodeStaysWithinOneToTwentySix)
{
    // 40 is cut to 26 and -3 to 1. The order matters: from the initial 1, starting with -3 would
    // be no change and report nothing.
    bar->setPosition(40);
    bar->setPosition(-3);
    EXPECT_EQ(seen, (std::vector<int>{26, 1}));
}

TEST_F(StakeBarTest, draggingTheThumbFollowsLive)
{
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb + QPoint(6, 0));
    // Counted before the release, to prove that the position is reported during the drag and not
    // just at its end.
    const std::size_t changesWhileDragging = seen.size();
    QTest::mouseMove(bar, thumb + QPoint(25, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(25, 0));
    // Lower bounds only, as the number of pixels per step depends on the style's thumb and groove.
    EXPECT_GE(changesWhileDragging, 1U);
    EXPECT_GT(seen.size(), changesWhileDragging);
    EXPECT_EQ(seen.back(), bar->position());
    EXPECT_GT(bar->position(), 1);
}

// A receiver that keeps the first change disables the bar, as the game does.
TEST_F(StakeBarTest, heldArrowGivesOneChangeWhenTheChangeDisablesTheBar)
{
    onChange = [&](int) { bar->setBarEnabled(false); };
    QTest::mousePress(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    // Past the arrow's auto-repeat delay (500 ms), and then past its repeat
    // (50 ms) with the bar enabled again: a repeat would step again.
    runTimersDueWithin(900);
    bar->setBarEnabled(true);
    runTimersDueWithin(300);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, centreOf(QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(seen, std::vector<int>{2});
    EXPECT_EQ(bar->position(), 2);
}

TEST_F(StakeBarTest, dragGivesOneChangeWhenTheChangeDisablesTheBar)
{
    onChange = [&](int) { bar->setBarEnabled(false); };
    const QPoint thumb = centreOf(QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb + QPoint(8, 0));
    // Stops the test if nothing was reported, since front() of an empty vector is undefined. More
    // than one report would mean that the drag went on after the bar was disabled.
    ASSERT_EQ(seen.size(), 1U);
    const int accepted = seen.front();
    // Enabled again while the button is still held: the drag is over all the same.
    bar->setBarEnabled(true);
    QTest::mouseMove(bar, thumb + QPoint(30, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(30, 0));
    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(bar->position(), accepted);
    EXPECT_FALSE(bar->isSliderDown());
}

// A receiver shaped like the game's stake rule: a position above the money
// puts the bar back to 1 (reported again, nested), a position below it is
// kept and disables the bar, a position equal to it changes nothing.
struct NestedCase {
    int money;
    int start;
    Qt::Key key;
    // Outer report first: {26, 1} means that 26 arrived and the receiver's reset to 1 was reported
    // during it.
    std::vector<int> reported;
    int finalPosition;
    bool enabledAfter;
};

void PrintTo(const NestedCase& c, std::ostream* os)
{
    *os << "money " << c.money << ", " << controls::testing::keyName(c.key) << " from " << c.start;
}

class StakeBarNestedTest : public StakeBarTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(StakeBarNestedTest, resetFromTheReceiverIsReportedNestedBeforeTheSetterReturns)
{
    const NestedCase& c = GetParam();
    std::vector<int> finishedOrder;
    // With 13 in money and End pressed, 26 is above 13, so the bar is set to 1. That reports 1 at
    // once; 13 - 1 is above 0, the bar is disabled and 1 is noted as finished. Only then does the
    // outer call note 26.
    onChange = [&](int position) {
        if (position > c.money)
            bar->setPosition(1);
        else if (c.money - position > 0)
            bar->setBarEnabled(false);
        finishedOrder.push_back(position);
    };
    startAt(c.start);
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, c.key);
    EXPECT_EQ(seen, c.reported);
    // The nested report finishes first.
    EXPECT_EQ(finishedOrder, std::vector<int>(c.reported.rbegin(), c.reported.rend()));
    EXPECT_EQ(bar->position(), c.finalPosition);
    EXPECT_EQ(bar->isEnabled(), c.enabledAfter);
}

// With money 0 even the reset to 1 is above the money, and setPosition(1) is called once more. The
// bar already stands at 1, so that call does nothing and the nesting ends there, with the bar
// still enabled. Money 20 reached from 19 is the equal case.
INSTANTIATE_TEST_SUITE_P(
    Receivers, StakeBarNestedTest,
    ::testing::Values(NestedCase{13, 1, Qt::Key_End, {26, 1}, 1, false},
                      NestedCase{1, 1, Qt::Key_Right, {2, 1}, 1, true},
                      NestedCase{0, 1, Qt::Key_Right, {2, 1}, 1, true},
                      NestedCase{20, 19, Qt::Key_Right, {20}, 20, true},
                      NestedCase{20, 20, Qt::Key_Right, {21, 1}, 1, false}));

TEST_F(StakeBarTest, disablingTheFocusedBarHandsTheFocusToTheWindow)
{
    bar->setFocus(Qt::TabFocusReason);
    // Without the focus to begin with, the checks below would prove nothing.
    ASSERT_TRUE(bar->hasFocus());
    bar->setBarEnabled(false);
    EXPECT_FALSE(bar->hasFocus());
    // Qt by default passes the focus of a disabled widget on to the next control in the tab order,
    // which would be this button.
    EXPECT_FALSE(other->hasFocus());
    EXPECT_EQ(QApplication::focusWidget(), &window);
}

TEST_F(StakeBarTest, disablingAnUnfocusedBarLeavesTheFocusAlone)
{
    other->setFocus(Qt::TabFocusReason);
    bar->setBarEnabled(false);
    EXPECT_TRUE(other->hasFocus());
}

}  // namespace
