// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltips: timing hint, shown below the pointer on enabled visible controls
// (labels too), none on disabled or hidden ones, hidden by any key or click.
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include "controls/colours.h"
#include "controls/stake_bar.h"
#include "controls/tooltips.h"

namespace {

class ToolTipsTest : public ::testing::Test {
protected:
    ToolTipsTest()
    {
        window.resize(300, 100);
        label = new QLabel(QStringLiteral("1"), &window);
        label->setGeometry(10, 10, 40, 20);
        label->setToolTip(QStringLiteral("жмот"));
        button = new QPushButton(QStringLiteral("Старт"), &window);
        button->setGeometry(60, 10, 60, 20);
        button->setToolTip(QStringLiteral("Жми сюда"));
        field = new QLineEdit(&window);
        field->setGeometry(130, 10, 60, 20);
        field->setToolTip(QStringLiteral("цифра 1-10 жду"));
        bar = new controls::StakeBar(&window);
        bar->setGeometry(200, 10, 79, 14);
        bar->setToolTip(QStringLiteral("Ставка"));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Qt keeps one tooltip for the whole application, so a tip left open would still be visible to
    // the next test.
    ~ToolTipsTest() override { QToolTip::hideText(); }

    // What Qt sends once the pointer has rested over the widget.
    void restPointerOn(QWidget* widget)
    {
        // The event carries the same point twice: in the widget's coordinates and in global ones,
        // by which the tip is placed. Sending it directly skips the wake-up delay, so callers can
        // check for a tip at once.
        const QPoint local(5, 5);
        QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &event);
    }

    QWidget window;
    QLabel* label = nullptr;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    controls::StakeBar* bar = nullptr;
};

TEST_F(ToolTipsTest, wakesUpHalfASecondAfterThePointerRests)
{
    // Reads the delay the style answers for this button; no real time is measured.
    EXPECT_EQ(button->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, button), 500);
}

TEST_F(ToolTipsTest, labelShowsItsTooltipBelowThePointer)
{
    restPointerOn(label);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("жмот"));
    const QWidget* tip = nullptr;
    // QToolTip does not hand out its widget, so it is looked up by the class name Qt uses
    // internally. Hidden ones are passed over because an earlier tip can outlive its showing.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = widget;
    }
    ASSERT_NE(tip, nullptr);
    // The point is the one restPointerOn used, so the two have to change together.
    EXPECT_GT(tip->geometry().top(), label->mapToGlobal(QPoint(5, 5)).y());
    EXPECT_EQ(tip->palette().color(tip->backgroundRole()), controls::namedColour(u"clInfoBk"));
}

TEST_F(ToolTipsTest, disappearsAfterTwoAndAHalfSeconds)
{
    // The tip is hidden by its own timer, 2500 ms after it shows (Qt's own
    // duration for a text this short would be ten seconds). Two timers of
    // the test's look at it before and after that, and the order in which
    // timers fire tells the rest, not the clock: Qt fires the timers that
    // are due in the order of their deadlines, however late a loaded machine
    // lets the event loop run. The tip's timer is a coarse one, which may
    // fire up to 5 % early (2375 ms). So the look at 90 % of its time,
    // started before the tip shows, always comes before the tip's timer, and
    // the look at 160 %, started after, always after it: the tip stays at
    // least 2250 ms and goes by 4000 ms, however long the test takes.
    constexpr int Duration = 2500;
    bool shownBefore = false;
    bool shownAfter = true;
    QTimer before;
    before.setTimerType(Qt::PreciseTimer);
    before.setSingleShot(true);
    QObject::connect(&before, &QTimer::timeout, [&] { shownBefore = QToolTip::isVisible(); });
    QTimer after;
    after.setTimerType(Qt::PreciseTimer);
    after.setSingleShot(true);
    QObject::connect(&after, &QTimer::timeout, [&] { shownAfter = QToolTip::isVisible(); });

    before.start(Duration * 9 / 10);
    restPointerOn(button);
    after.start(Duration * 8 / 5);
    ASSERT_TRUE(QToolTip::isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !after.isActive(); }, 60000));
    EXPECT_TRUE(shownBefore) << "the tip went before 2250 ms";
    EXPECT_FALSE(shownAfter) << "the tip still shows after 4000 ms";
}

struct KeyCase {
    Qt::Key key;
    // Becomes part of the test's name, so letters, digits and underscores only.
    const char* name;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolTipKeyTest : public ToolTipsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ToolTipKeyTest, anyKeyPressHidesIt)
{
    restPointerOn(button);
    ASSERT_TRUE(QToolTip::isVisible());
    // As the window system reports the key (QTest knows no AltGr).
    QKeyEvent press(QEvent::KeyPress, GetParam().key, Qt::NoModifier, QString());
    // Goes to the field while the button's tip is showing, so the hiding cannot depend on the key
    // reaching the control the tip belongs to.
    QApplication::sendEvent(field, &press);
    EXPECT_FALSE(QToolTip::isVisible());
    // Sent after the check, so that it is the press that hid the tip. It also completes the pair
    // for the modifier and lock keys.
    QKeyEvent release(QEvent::KeyRelease, GetParam().key, Qt::NoModifier, QString());
    QApplication::sendEvent(field, &release);
}

// Modifier and lock keys are keys too.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToolTipKeyTest,
    ::testing::Values(KeyCase{Qt::Key_A, "A"}, KeyCase{Qt::Key_Space, "Space"}, KeyCase{Qt::Key_Escape, "Esc"},
                      KeyCase{Qt::Key_Shift, "Shift"}, KeyCase{Qt::Key_Control, "Ctrl"}, KeyCase{Qt::Key_Alt, "Alt"},
                      KeyCase{Qt::Key_AltGr, "AltGr"}, KeyCase{Qt::Key_Meta, "Meta"},
                      KeyCase{Qt::Key_CapsLock, "CapsLock"}, KeyCase{Qt::Key_NumLock, "NumLock"},
                      KeyCase{Qt::Key_ScrollLock, "ScrollLock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolTipsTest, anyMousePressHidesIt)
{
    restPointerOn(label);
    ASSERT_TRUE(QToolTip::isVisible());
    // Again on a control other than the tip's own, the label.
    QTest::mousePress(field, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(QToolTip::isVisible());
}

// The parameter is an index rather than a pointer, because the values are listed before any
// fixture, and so any control, exists.
class DisabledToolTipTest : public ToolTipsTest, public ::testing::WithParamInterface<int> {
protected:
    QWidget* control() const
    {
        switch (GetParam()) {
        case 0: return button;
        case 1: return field;
        default: return bar;
        }
    }
};

TEST_P(DisabledToolTipTest, disabledControlShowsNone)
{
    control()->setEnabled(false);
    // The event is sent straight to the disabled control, so the tip has to be held back while the
    // event is handled.
    restPointerOn(control());
    EXPECT_FALSE(QToolTip::isVisible());
}

// Counterpart of the disabled case: the same control and event do show a tip, so its absence there
// comes from the disabling.
TEST_P(DisabledToolTipTest, enabledControlShowsIts)
{
    restPointerOn(control());
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), control()->toolTip());
}

// The names repeat the numbering in control(): 0 is the button, 1 the field, anything else the
// bar. A new control needs an entry in both places.
INSTANTIATE_TEST_SUITE_P(ButtonFieldBar, DisabledToolTipTest, ::testing::Values(0, 1, 2),
                         [](const auto& info) { return std::string(info.param == 0 ? "Button" : info.param == 1 ? "Field" : "Bar"); });

TEST_F(ToolTipsTest, hiddenControlShowsNone)
{
    button->hide();
    // A hidden widget still receives an event sent to it directly, so this checks the handling and
    // not the pointer's reach.
    restPointerOn(button);
    EXPECT_FALSE(QToolTip::isVisible());
}

}  // namespace
