// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every colour name the window definitions give is one the colour table knows:
// a misspelt name would otherwise paint with an invalid colour, unnoticed.
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

#include "forms/U.h"
#include "forms/U2.h"
#include "controls/colours.h"
#include "tests/support/fake_services.h"

namespace {

// The names given in the window and its controls, checked one by one; returns how many.
int checkColourNames(const QWidget& window)
{
    int names = 0;
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>())
        widgets.append(child);
    for (const QWidget* widget : widgets) {
        for (const char* property : {"colour", "textColour"}) {
            const QVariant value = widget->property(property);
            if (!value.isValid())
                continue;
            ++names;
            EXPECT_TRUE(controls::namedColour(value.toString()).isValid())
                << widget->objectName().toStdString() << "." << property << " names no colour: \""
                << value.toString().toStdString() << "\"";
        }
    }
    return names;
}

TEST(ColourNamesWithoutSeatTest, everyColourNameOfTheMainWindowIsInTheTable)
{
    game::testing::FakeServices services;
    const TForm1 form{services};
    // A walk that found no names would prove nothing.
    EXPECT_GT(checkColourNames(form), 10);
}

TEST(ColourNamesWithoutSeatTest, everyColourNameOfTheAboutWindowIsInTheTable)
{
    const TForm2 about;
    EXPECT_GT(checkColourNames(about), 1);
}

}  // namespace
