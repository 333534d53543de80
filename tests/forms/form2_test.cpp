// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The about window: its texts, "Help", closing that only hides, and the size rule.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <random>

#include "forms/U2.h"
#include "tests/support/active_window.h"
#include "controls/colours.h"
#include "controls/message_box.h"
#include "tests/facts/window_facts.h"

namespace {

QString qtext(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

const QSize HeldSize{facts::AboutWindow.clientSize.width, facts::AboutWindow.clientSize.height};

const QString AboutStart = QStringLiteral("Программа была написана 08.07.2003.          Правила игры !");
const QString Rules = QStringLiteral(
    "Это игра лоторея. Угадывай числа от 1-10 включая число 10.Первый ход можно в поле ввода ничего не вводить жми "
    "старт.Удача и если её мало то твёрдая логика и 10000$ в ваших руках.Удачи!!!");

class Form2Test : public ::testing::Test {
protected:
    Form2Test()
    {
        about.show();
        about.activateWindow();
        EXPECT_TRUE(forms::testing::waitUntilActive(about));
    }

    QLabel* text() const { return about.findChild<QLabel*>(QStringLiteral("Label1")); }
    QPushButton* help() const { return about.findChild<QPushButton*>(QStringLiteral("Button1")); }
    void clickHelp() { QTest::mouseClick(help(), Qt::LeftButton, {}, QPoint(5, 5)); }

    TForm2 about;
    forms::testing::FramesLandFirst framesLandFirst;
};

// Needs no keyboard and no active window: also on a compositor without a seat.
class Form2WithoutSeatTest : public Form2Test {};
// Offscreen only: where the window opens, which a Wayland compositor decides.
class Form2OffscreenTest : public Form2Test {};

TEST_F(Form2OffscreenTest, opensWithTheAboutTextAtItsPlace)
{
    EXPECT_EQ(about.windowTitle(), qtext(facts::AboutWindow.title));
    EXPECT_TRUE(text()->text().startsWith(AboutStart));
    EXPECT_TRUE(text()->text().contains(QStringLiteral("@example.com")));
    EXPECT_EQ(about.pos(), QPoint(318, 150));
    EXPECT_EQ(about.size(), HeldSize);
    const facts::Rect& place = facts::AboutHelpButton.geometry;
    EXPECT_EQ(help()->geometry(), QRect(place.x, place.y, place.width, place.height));
    EXPECT_EQ(help()->text(), qtext(facts::AboutHelpButton.caption));
    EXPECT_EQ(about.palette().color(QPalette::Window), controls::namedColour(u"clSkyBlue"));
    // The desktop colour, or its classic value where the desktop's own would
    // leave the text too faint.
    EXPECT_EQ(text()->palette().color(QPalette::Window),
              controls::legibleColours(u"clBackground", u"clWindowText", text()->font()).ground);
    EXPECT_TRUE(text()->wordWrap());
    EXPECT_EQ(QApplication::focusWidget(), help());
    EXPECT_FALSE(about.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

TEST_F(Form2WithoutSeatTest, noticeLineFitsItsLabel)
{
    auto* notice = about.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->text().isEmpty());
    EXPECT_LE(notice->heightForWidth(notice->width()), notice->height());
}

TEST_F(Form2WithoutSeatTest, helpShowsTheRulesAndPressedTwiceKeepsThem)
{
    clickHelp();
    EXPECT_EQ(text()->text(), Rules);
    clickHelp();
    EXPECT_EQ(text()->text(), Rules);
}

TEST_F(Form2Test, enterOnHelpShowsTheRules)
{
    QTest::keyClick(help(), Qt::Key_Return);
    EXPECT_EQ(text()->text(), Rules);
}

TEST_F(Form2WithoutSeatTest, closingHidesTheWindowAndBringsTheAboutTextBack)
{
    clickHelp();
    EXPECT_TRUE(about.close());
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(text()->text().startsWith(AboutStart));
    EXPECT_TRUE(text()->text().endsWith(QStringLiteral("@example.com ")));
    about.show();
    EXPECT_TRUE(text()->text().startsWith(AboutStart));
}

TEST_F(Form2WithoutSeatTest, closingItNeverEndsTheRun)
{
    bool runEnded = true;
    QTimer::singleShot(0, &about, [this] { about.close(); });
    QTimer::singleShot(300, &about, [&runEnded] {
        runEnded = false;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(runEnded);
}

TEST_F(Form2OffscreenTest, reopenedWindowStaysWhereThePlayerPutIt)
{
    about.move(40, 60);
    about.close();
    about.show();
    EXPECT_EQ(about.pos(), QPoint(40, 60));
}

TEST_F(Form2WithoutSeatTest, sizeIsHeld)
{
    // The client area: the whole window, or below a title bar the window
    // draws itself (on Wayland).
    about.resize(500, 100);
    EXPECT_EQ(about.contentsRect().size(), HeldSize);
    about.windowHandle()->resize(200, 400);
    QTest::qWait(50);
    EXPECT_EQ(about.contentsRect().size(), HeldSize);
}

// A window drawn anew and closed a moment later, while the compositor may be
// putting that frame on the screen: the about window by its close button and a
// box by "OK", each many times at uneven moments. On Wayland with a Qt whose
// frame callbacks race with closing windows, this takes the program down
// within a few dozen windows unless they let their frames land first.
TEST(ClosingWithoutSeatTest, windowsClosedJustAsTheirFramesArriveLeaveTheProgramRunning)
{
    std::mt19937 random(20260701);
    std::uniform_int_distribution<int> moment(0, 20);
    TForm2 about;
    const forms::testing::FramesLandFirst framesLandFirst;
    auto* help = about.findChild<QPushButton*>(QStringLiteral("Button1"));
    for (int round = 0; round < 100; ++round) {
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        help->click();
        QTest::qWait(moment(random));
        about.close();
        ASSERT_FALSE(about.isVisible());

        controls::MessageBox box(QStringLiteral("Угадано"));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.okButton()->setDown(true);
        QTest::qWait(moment(random));
        box.okButton()->click();
        ASSERT_FALSE(box.isVisible());
    }
}

}  // namespace
