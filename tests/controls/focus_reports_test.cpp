// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The workarounds for Qt: a control that hands the focus on as it receives
// it is not reported as the focus.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/accessibility_events.h"
#include "controls/game_button.h"
#include "controls/workarounds/focus_reports.h"

namespace {

using controls::GameButton;
using controls::testing::AccessibilityEvents;

// A field, then a button that, like the set-word button, gives the focus
// back to the field and hides itself as it receives it, then another field.
class HeldFocusTest : public ::testing::Test {
protected:
    HeldFocusTest()
    {
        window.resize(300, 100);
        field = new QLineEdit(&window);
        button = new GameButton(&window);
        next = new QLineEdit(&window);
        field->setGeometry(0, 10, 90, 20);
        button->setGeometry(100, 10, 90, 20);
        next->setGeometry(200, 10, 90, 20);
        QObject::connect(button, &GameButton::entered, [this] {
            field->setFocus(Qt::OtherFocusReason);
            button->hide();
        });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    QLineEdit* field = nullptr;
    GameButton* button = nullptr;
    QLineEdit* next = nullptr;
};

TEST_F(HeldFocusTest, aButtonThatHandsTheFocusBackIsNotReportedAsTheFocus)
{
    AccessibilityEvents events;
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(field->hasFocus());
    ASSERT_FALSE(events.focus.empty());
    for (const auto& reported : events.focus)
        EXPECT_NE(reported, button) << "the button that handed the focus back was reported as the focus";
    EXPECT_EQ(events.focus.back(), field);
}

TEST_F(HeldFocusTest, aFocusThatMovesIsReported)
{
    button->hide();
    AccessibilityEvents events;
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_TRUE(next->hasFocus());
    ASSERT_EQ(events.focus.size(), 1U);
    EXPECT_EQ(events.focus.back(), next);
}

TEST_F(HeldFocusTest, aFocusOnAPartOfAControlIsReported)
{
    // As a menu bar reports its items, which never hold the focus themselves.
    QAccessibleEvent item(next, QAccessible::Focus);
    item.setChild(0);
    EXPECT_FALSE(controls::workaround::holdsBack(&item));
    QAccessibleEvent whole(next, QAccessible::Focus);
    EXPECT_TRUE(controls::workaround::holdsBack(&whole));
}

TEST_F(HeldFocusTest, aFieldWithoutTheFocusChangesUnreported)
{
    AccessibilityEvents events;
    next->setText(QStringLiteral("7"));
    next->clear();
    EXPECT_TRUE(events.textChanges.empty()) << "a field without the focus reported its text";
    field->setText(QStringLiteral("7"));
    EXPECT_FALSE(events.textChanges.empty()) << "the focused field reported no change of its text";
    for (const auto& reported : events.textChanges)
        EXPECT_EQ(reported, field);
}

}  // namespace
