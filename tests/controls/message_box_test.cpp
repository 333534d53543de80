// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The message box: caption, one default "OK", every way of closing it, placement and focus.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "controls/message_box.h"
#include "tests/support/test_names.h"

namespace {

using controls::MessageBox;

// Runs `whileOpen` on each box as soon as it waits for the player; a box
// still open after that is closed so that a failing test cannot hang.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::setOpenedHookForTests([this](MessageBox& box) {
            ++opened;
            wasModal = QApplication::activeModalWidget() == &box;
            whileOpen(box);
            if (box.isVisible()) {
                stillOpen = true;
                box.reject();
            }
        });
    }
    void TearDown() override { MessageBox::setOpenedHookForTests({}); }

    std::function<void(MessageBox&)> whileOpen = [](MessageBox&) {};
    int opened = 0;
    bool wasModal = false;
    bool stillOpen = false;
};

TEST_F(MessageBoxTest, showsTheTextUnderTheApplicationsNameWithOneDefaultOk)
{
    whileOpen = [](MessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Шансолёт"));
        EXPECT_EQ(box.text(), QStringLiteral("Угадано"));
        const auto buttons = box.findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons.front()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(buttons.front()->isDefault());
        // The text is the only label: no icon beside it.
        const auto labels = box.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 1);
        EXPECT_TRUE(labels.front()->pixmap().isNull());
        EXPECT_FALSE(box.windowFlags() & Qt::WindowContextHelpButtonHint);
        box.accept();
    };
    MessageBox::showAndWait(QStringLiteral("Угадано"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(stillOpen);
}

TEST_F(MessageBoxTest, wrapsTheTextAtHalfTheScreensWidthAndOpensCentred)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    whileOpen = [&](MessageBox& box) {
        const auto* label = box.findChild<QLabel*>();
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->width(), screen.width() / 2);
        EXPECT_GT(label->height(), label->fontMetrics().height());  // wrapped onto several lines
        const QPoint offCentre = box.frameGeometry().center() - screen.center();
        EXPECT_LE(offCentre.manhattanLength(), 1);
        box.accept();
    };
    MessageBox::showAndWait(QString(400, QLatin1Char('x')).replace(QLatin1String("xxxxx"), QLatin1String("xxxx ")));
    EXPECT_EQ(opened, 1);
}

TEST_F(MessageBoxTest, shortTextKeepsToOneLine)
{
    whileOpen = [](MessageBox& box) {
        const auto* label = box.findChild<QLabel*>();
        EXPECT_EQ(label->height(), label->sizeHint().height());
        EXPECT_LT(label->height(), 2 * label->fontMetrics().height());
        box.accept();
    };
    MessageBox::showAndWait(QStringLiteral("10000!!!-Вы человек удача"));
    EXPECT_EQ(opened, 1);
}

// "Угадано" and "OK" alone make a box about 100 px wide, and window managers
// then give up the caption first. The caption in a bold title font, with room
// for three buttons as wide as the bar is tall on either side of it.
TEST_F(MessageBoxTest, isWideEnoughForItsCaptionBesideTheFramesButtons)
{
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int needed = title.horizontalAdvance(QStringLiteral("Шансолёт")) + 2 * 3 * title.height();
    whileOpen = [&](MessageBox& box) {
        EXPECT_GE(box.width(), needed);
        EXPECT_NEAR(box.okButton()->geometry().center().x(), box.width() / 2, 1);
        box.accept();
    };
    MessageBox::showAndWait(QStringLiteral("Угадано"));
    EXPECT_EQ(opened, 1);
}

class MessageBoxKeyTest : public MessageBoxTest, public ::testing::WithParamInterface<Qt::Key> {};

TEST_P(MessageBoxKeyTest, keyClosesTheBox)
{
    whileOpen = [](MessageBox& box) { QTest::keyClick(box.okButton(), GetParam()); };
    MessageBox::showAndWait(QStringLiteral("Конец Игры"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxKeyTest,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape),
                         [](const auto& info) { return controls::testing::keyName(info.param); });

TEST_F(MessageBoxTest, ctrlCCopiesTheBoxAsTextAndLeavesItOpen)
{
    QGuiApplication::clipboard()->clear();
    bool openAfterCopy = false;
    whileOpen = [&](MessageBox& box) {
        QTest::keyClick(box.okButton(), Qt::Key_C, Qt::ControlModifier);
        openAfterCopy = box.isVisible();
    };
    MessageBox::showAndWait(QStringLiteral("Конец Игры"));
    EXPECT_TRUE(openAfterCopy);
    const QString rule(27, u'-');
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringList({rule, QStringLiteral("Шансолёт"), rule, QStringLiteral("Конец Игры"), rule,
                           QStringLiteral("OK"), rule, QString()})
                  .join(u'\n'));
}

TEST_F(MessageBoxTest, closeButtonClosesTheBox)
{
    // What the window system's close button and Alt+F4 ask for.
    whileOpen = [](MessageBox& box) { box.close(); };
    MessageBox::showAndWait(QStringLiteral("Конец Игры"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(stillOpen);
}

TEST_F(MessageBoxTest, theWindowActiveBeforeIsActiveAgainAfterwards)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    whileOpen = [](MessageBox& box) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
        box.accept();
    };
    MessageBox::showAndWait(QStringLiteral("Угадано"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::activeWindow(), &window);
}

}  // namespace
