// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Texts said about a window: each announced once, about that window, with
// nothing added to the window.
#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include "tests/support/accessibility_events.h"
#include "controls/announcer.h"

namespace {

using controls::Announcer;
using controls::testing::AccessibilityEvents;

// Shows a window holding one label and ties an announcer to it; the tests then announce texts and
// check what is heard, about which object, and that the window stays unchanged.
class AnnouncerWithoutSeatTest : public ::testing::Test {
protected:
    AnnouncerWithoutSeatTest()
    {
        new QLabel(QStringLiteral("Ваши деньги"), &window);
        window.show();
    }

    QWidget window;
    // Declared after the window it points to, so it is destroyed first.
    Announcer announcer{&window};
};

// The window's own accessible object, or one below it.
bool isAbout(QAccessibleInterface* about, QWidget& window)
{
    QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(&window);
    // Climbs from the reported object to the root; a null start skips the loop and gives false.
    for (QAccessibleInterface* up = about; up; up = up->parent()) {
        if (up == windowInterface)
            return true;
    }
    return false;
}

TEST_F(AnnouncerWithoutSeatTest, eachTextIsHeardOnceAboutTheWindow)
{
    AccessibilityEvents events;
    // The repeated "Ставка 2$" must be heard twice: three texts in, three out, in the same order,
    // so dropping a duplicate fails.
    const std::vector<std::string> texts{"Ваши деньги 999$", "Ставка 2$", "Ставка 2$"};
    for (const std::string& text : texts)
        announcer.announce(QString::fromStdString(text));
    EXPECT_EQ(events.heard(), texts);
    for (const AccessibilityEvents::Announcement& announcement : events.announcements)
        EXPECT_TRUE(isAbout(announcement.about, window)) << announcement.text.toStdString();
}

TEST_F(AnnouncerWithoutSeatTest, anEmptyTextSaysNothing)
{
    AccessibilityEvents events;
    announcer.announce(QString());
    EXPECT_TRUE(events.heard().empty());
}

TEST_F(AnnouncerWithoutSeatTest, addsNothingToTheWindow)
{
    QAccessibleInterface* windowInterface = QAccessible::queryAccessibleInterface(&window);
    // Stops here on null, since childCount() is called through this pointer next.
    ASSERT_NE(windowInterface, nullptr);
    const int accessibleChildren = windowInterface->childCount();
    // Keeps the pointers, not just a count, so swapping one child widget for another would also
    // show.
    const auto widgets = window.findChildren<QWidget*>();
    announcer.announce(QStringLiteral("Количество  раз угадано 1"));
    EXPECT_EQ(windowInterface->childCount(), accessibleChildren);
    EXPECT_EQ(window.findChildren<QWidget*>(), widgets);
}

}  // namespace
