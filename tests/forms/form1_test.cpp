// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its first screen, looks, bindings, keyboard and focus, and
// whole moves played through real controls.
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/U.h"
#include "forms/U2.h"
#include "tests/support/active_window.h"
#include "tests/support/named_child.h"
#include "controls/colours.h"
#include "controls/message_box.h"
#include "controls/stake_bar.h"
#include "desktop/frame_extents.h"
#include "forms/desktop_services.h"
#include "tests/support/fake_services.h"
#include "tests/model/model.h"
#include "tests/facts/window_facts.h"

namespace {

using controls::StakeBar;
using game::testing::FakeServices;

constexpr QSize HeldClientSize{facts::MainWindow.clientSize.width, facts::MainWindow.clientSize.height};

class Form1Test : public ::testing::Test {
protected:
    Form1Test()
    {
        form.setAboutWindow(&about);
        form.show();
        form.activateWindow();
        EXPECT_TRUE(forms::testing::waitUntilActive(form));
    }

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        return forms::testing::namedChild<T>(form, name);
    }
    QString caption(const char* label) const { return child<QLabel>(label)->text(); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QLineEdit* edit1() const { return child<QLineEdit>("Edit1"); }
    StakeBar* bar() const { return child<StakeBar>("ScrollBar1"); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    void click(const char* name) { QTest::mouseClick(child(name), Qt::LeftButton, {}, QPoint(5, 5)); }
    void typeGuess(const QString& text)
    {
        QTest::mouseClick(edit1(), Qt::LeftButton, {}, QPoint(5, 5));
        edit1()->clear();
        typeText(text);
    }
    // Key by key, Cyrillic too (QTest::keyClicks knows ASCII keys only).
    void typeText(const QString& text)
    {
        for (const QChar character : text)
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(focused(), key, modifiers);
    }
    QSize clientSize() const { return child("Client")->size(); }

    // Plays until the money passes 10000$: the secret is "1" after every
    // correct guess, the super game is on and the stake is 26.
    void playToWin()
    {
        services.draws = std::deque<std::int32_t>(40, 0);
        click("Button1");
        bar()->setFocus(Qt::TabFocusReason);
        pressKey(Qt::Key_End);
        click("CheckBox1");
        for (int move = 0; move < 40 && services.ends == 0; ++move) {
            QTest::keyClicks(edit1(), QStringLiteral("1"));
            click("Button1");
        }
    }

    FakeServices services;
    TForm1 form{services};
    TForm2 about;
    forms::testing::FramesLandFirst framesLandFirst;
};

// --- The first screen ---

QString qtext(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<facts::Control> mainWindowControls(facts::Kind kind)
{
    std::vector<facts::Control> found;
    for (const facts::Control& control : facts::MainWindowControls) {
        if (control.kind == kind)
            found.push_back(control);
    }
    return found;
}

std::string testName(const ::testing::TestParamInfo<facts::Control>& info)
{
    return std::string(info.param.name);
}

// Which platforms a test runs on is told by its suite's name. The tests in a
// suite named ...WithoutSeatTest need no keyboard and no active window, so
// they run natively on a compositor without a seat as well.
class Form1WithoutSeatTest : public Form1Test {};
// Offscreen only: where the windows are (a Wayland compositor places them),
// the window manager's buttons (the game draws its own title bar there), and
// a window the program activates again (only the compositor activates, and
// Debian's Weston knows no activation requests). Closing the main window
// with the about window open too: Qt's Wayland platform closes the about
// window with its parent, its close handler run, before the run ends. And a
// window put in the maximised or full-screen state: on Wayland the program
// only asks the compositor, which does not maximise a window whose least and
// greatest sizes are one; Weston, asked all the same, does, and Qt 6.4 then
// answers at the held size, which breaks the protocol.
class Form1OffscreenTest : public Form1Test {};

class FirstScreenTest : public Form1Test, public ::testing::WithParamInterface<facts::Control> {};

// The form's captions, and what the game's creation wrote over them as the
// independent model has it.
TEST_P(FirstScreenTest, showsTheCaptionsOfANewGame)
{
    const std::string_view name = GetParam().name;
    EXPECT_EQ(caption(std::string(name).c_str()), qtext(model::caption(model::Model::started(), name)));
}

INSTANTIATE_TEST_SUITE_P(Labels, FirstScreenTest, ::testing::ValuesIn(mainWindowControls(facts::Kind::Label)),
                         testName);

TEST_F(Form1Test, startsWithTheFocusOnStartAndAnEmptyGuess)
{
    EXPECT_EQ(form.windowTitle(), qtext(facts::MainWindow.title));
    EXPECT_EQ(focused(), button("Button1"));
    EXPECT_TRUE(edit1()->text().isEmpty());
    EXPECT_EQ(bar()->position(), 1);
    EXPECT_TRUE(bar()->isEnabled());
    EXPECT_FALSE(child<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_EQ(services.seeds, 1);
    EXPECT_TRUE(services.messages.empty());
}

TEST_F(Form1OffscreenTest, hasACloseButtonOnly)
{
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST_F(Form1OffscreenTest, isPlacedCentredFromItsDesignedSizeAndGrowsRightAndDown)
{
    // Centred as if its client area had the size it was designed at, so the
    // larger size it is held at reaches further right and down; with its
    // frame where the window system tells it before the window shows (Windows).
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QMargins frame = desktop::frameExtentsBeforeShow(&form).value_or(QMargins());
    EXPECT_EQ(form.x(),
              (desktop.width() - facts::MainWindowDesignedClientSize.width - frame.left() - frame.right()) / 2);
    EXPECT_GT(form.geometry().center().x(), desktop.center().x());
    EXPECT_GT(form.geometry().center().y(), desktop.center().y());
}

TEST_F(Form1OffscreenTest, closingTheMainWindowEndsTheRunWhateverElseIsOpen)
{
    about.show();
    auto* help = about.findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(help, Qt::LeftButton, {}, QPoint(5, 5));
    const QString rules = about.findChild<QLabel*>(QStringLiteral("Label1"))->text();
    bool runEnded = true;
    QTimer::singleShot(0, &form, [this] { form.close(); });
    // A run that goes on is stopped after a while and counts as a failure.
    QTimer::singleShot(5000, &form, [&runEnded] {
        runEnded = false;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_TRUE(runEnded);
    // The about window was not closed: its close handler would have put the
    // about text back.
    EXPECT_TRUE(about.isVisible());
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), rules);
}

// --- Looks ---

class ControlLayoutTest : public Form1Test, public ::testing::WithParamInterface<facts::Control> {};

TEST_P(ControlLayoutTest, sitsWhereTheWindowDefinitionPutsItWithItsHint)
{
    const facts::Control& c = GetParam();
    QWidget* widget = child(std::string(c.name).c_str());
    ASSERT_NE(widget, nullptr);
    const QRect geometry(c.geometry.x, c.geometry.y, c.geometry.width, c.geometry.height);
    EXPECT_EQ(widget->property("autoSize").toBool(), c.sizedToText);
    if (c.sizedToText)
        EXPECT_EQ(widget->pos(), geometry.topLeft());
    else
        EXPECT_EQ(widget->geometry(), geometry);
    EXPECT_EQ(widget->toolTip(), qtext(c.hint));
    if (auto* pushButton = qobject_cast<QPushButton*>(widget)) {
        EXPECT_EQ(pushButton->text(), qtext(c.caption));
    }
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        EXPECT_EQ(box->text(), qtext(c.caption));
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlLayoutTest, ::testing::ValuesIn(facts::MainWindowControls), testName);

struct LookCase {
    const char* name;
    const char16_t* ground;  // empty: the window's colour
    const char16_t* text;    // empty: the window's text colour
    int pixelSize;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelLookTest : public Form1Test, public ::testing::WithParamInterface<LookCase> {};

TEST_P(LabelLookTest, isOpaqueInItsColourAndFont)
{
    const LookCase& c = GetParam();
    auto* label = child<QLabel>(c.name);
    const QString ground = QString::fromUtf16(c.ground);
    const QString text = QString::fromUtf16(c.text);
    EXPECT_TRUE(label->autoFillBackground());
    EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_FALSE(label->wordWrap());
    EXPECT_EQ(label->palette().color(QPalette::Window),
              controls::namedColour(ground.isEmpty() ? QStringLiteral("clBtnFace") : ground));
    EXPECT_EQ(label->palette().color(QPalette::WindowText),
              controls::namedColour(text.isEmpty() ? QStringLiteral("clWindowText") : text));
    EXPECT_EQ(label->font().pixelSize(), c.pixelSize);
    // What is drawn: the label's top-right corner, clear of any caption.
    const QImage drawn = label->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(label->width() - 1, 0), label->palette().color(QPalette::Window));
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelLookTest,
    ::testing::Values(LookCase{"Label1", u"", u"", 10}, LookCase{"Label2", u"clBackground", u"clRed", 19},
                      LookCase{"Label3", u"clBtnHighlight", u"clGreen", 19},
                      LookCase{"Label4", u"clSkyBlue", u"clMaroon", 19}, LookCase{"Label5", u"clSkyBlue", u"clMaroon", 19},
                      LookCase{"Label6", u"clBtnHighlight", u"clGreen", 19},
                      LookCase{"Label7", u"clOlive", u"clPurple", 19}, LookCase{"Label8", u"clOlive", u"clPurple", 19},
                      LookCase{"Label9", u"clFuchsia", u"", 10}, LookCase{"Label10", u"clFuchsia", u"", 10},
                      LookCase{"Label11", u"clGradientActiveCaption", u"", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form1WithoutSeatTest, fontsAreTheWindowsSansAtTheirPixelHeights)
{
    // Designed in "MS Sans Serif": drawn in Windows' TrueType one where it is
    // installed, else in the font of its metrics (the Linux desktop, Wine).
    const QString drawing = QFontDatabase::families().contains(QStringLiteral("Microsoft Sans Serif"))
                                ? QStringLiteral("Microsoft Sans Serif")
                                : QStringLiteral("Liberation Sans");
    EXPECT_EQ(form.font().family(), drawing);
    EXPECT_EQ(QFontInfo(form.font()).family(), drawing);
    EXPECT_EQ(form.font().pixelSize(), 10);
    EXPECT_EQ(button("Button1")->font().pixelSize(), 10);
    EXPECT_TRUE(child<QLabel>("Label2")->font().underline());
    EXPECT_FALSE(child<QLabel>("Label4")->font().underline());
}

TEST_F(Form1WithoutSeatTest, labelsSizedToTheirTextFitTheirCaption)
{
    for (const char* name : {"Label3", "Label6"}) {
        auto* label = child<QLabel>(name);
        EXPECT_EQ(label->size(), label->sizeHint()) << name;
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name;
    }
}

TEST_F(Form1WithoutSeatTest, noControlOverlapsAnother)
{
    const auto controls = child("Client")->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(controls.size(), static_cast<qsizetype>(facts::MainWindowControls.size()));
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << qPrintable(controls[i]->objectName()) << " and " << qPrintable(controls[j]->objectName());
        }
    }
}

TEST_F(Form1WithoutSeatTest, menuHoldsTheAboutItemWithItsPictureAndNoAccessKeys)
{
    auto* bar = child<QMenuBar>("MainMenu1");
    auto* game = child<QMenu>("N1");
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().front(), game->menuAction());
    EXPECT_EQ(game->title(), QStringLiteral("Игра"));
    ASSERT_EQ(game->actions().size(), 1);
    QAction* item = game->actions().front();
    EXPECT_EQ(item->objectName(), QStringLiteral("N2"));
    EXPECT_EQ(item->text(), QStringLiteral("О програме"));
    EXPECT_TRUE(game->menuAction()->icon().isNull());
    const QImage picture = item->icon().pixmap(16, 16).toImage();
    ASSERT_EQ(picture.size(), QSize(16, 16));
    EXPECT_EQ(picture.pixelColor(0, 15).alpha(), 0);  // the yellow ground is gone
    bool strokes = false;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            strokes = strokes || picture.pixelColor(x, y).alpha() == 255;
    }
    EXPECT_TRUE(strokes);
    game->adjustSize();
    EXPECT_EQ(game->actionGeometry(item).height(), 19);
}

// --- The size rule ---

TEST_F(Form1WithoutSeatTest, clientAreaIsHeldAtItsSize)
{
    EXPECT_EQ(clientSize(), HeldClientSize);
    form.resize(700, 500);
    EXPECT_EQ(clientSize(), HeldClientSize);
    form.resize(300, 100);
    EXPECT_EQ(clientSize(), HeldClientSize);
}

TEST_F(Form1WithoutSeatTest, sizeGivenByTheWindowSystemSnapsBack)
{
    // As when the player drags the frame: the window system changes the size first.
    form.windowHandle()->resize(800, 600);
    QTest::qWait(50);
    EXPECT_EQ(clientSize(), HeldClientSize);
    EXPECT_EQ(form.windowHandle()->size(), form.size());
}

TEST_F(Form1OffscreenTest, maximisedOrFullScreenWindowComesBackToItsHeldSize)
{
    // Such a state promises the window system the screen's size. The window
    // leaves the state and holds its size again.
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        form.windowHandle()->setWindowState(state);
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.windowState() == Qt::WindowNoState; }, 2000)) << state;
        EXPECT_TRUE(QTest::qWaitFor([&] { return clientSize() == HeldClientSize; }, 2000)) << state;
    }
}

// --- Bindings ---

TEST_F(Form1WithoutSeatTest, startPlaysAMove)
{
    services.draws = {0};
    click("Button1");
    EXPECT_EQ(caption("Label7"), QStringLiteral("149 зделай-10000$"));
    EXPECT_EQ(caption("Label9"), QStringLiteral("выгрыш=3+супервыгрыш=20"));
    EXPECT_EQ(caption("Label10"), QStringLiteral("прогрыш=1+суперпрогрыш=5"));
}

TEST_F(Form1WithoutSeatTest, hintButtonShowsTheNewSecretAndGoes)
{
    services.draws = {4};
    click("Button3");
    EXPECT_EQ(caption("Label1"), QStringLiteral("5"));
    EXPECT_EQ(form.state().Secret, u"5");
    EXPECT_FALSE(button("Button3")->isVisible());
}

TEST_F(Form1WithoutSeatTest, buyButtonBuysAPoint)
{
    click("Button4");
    EXPECT_EQ(form.state().Money, 500);
    EXPECT_EQ(form.state().Points, 1);
    EXPECT_TRUE(button("Button4")->isVisible());
}

TEST_F(Form1WithoutSeatTest, buyMovesButtonBuysNothingWithoutThePrice)
{
    click("Button5");
    EXPECT_EQ(form.state().Money, 1000);
    EXPECT_EQ(form.state().MovesLeft, 150);
}

TEST_F(Form1Test, stakeBarChangeIsAcceptedAndLocksTheBar)
{
    bar()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(caption("Label4"), QStringLiteral("2$"));
    EXPECT_EQ(form.state().Stake, 2);
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_EQ(focused(), &form);
    // Locked until the next move.
    services.draws = {0};
    click("Button1");
    EXPECT_TRUE(bar()->isEnabled());
}

TEST_F(Form1Test, wheelOverTheStakeBarChangesNothing)
{
    const QPointF middle(bar()->width() / 2, bar()->height() / 2);
    for (const int notch : {-120, 120, -120}) {
        QWheelEvent wheel(middle, bar()->mapToGlobal(middle), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar(), &wheel);
    }
    EXPECT_EQ(bar()->position(), 1);
    EXPECT_EQ(caption("Label4"), QStringLiteral("1"));
    EXPECT_TRUE(bar()->isEnabled());
    // The move's one change is still to be had.
    bar()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Right);
    EXPECT_EQ(caption("Label4"), QStringLiteral("2$"));
}

TEST_F(Form1OffscreenTest, comingBackFromTheAboutWindowSelectsTheGuess)
{
    typeGuess(QStringLiteral("7"));
    ASSERT_FALSE(edit1()->hasSelectedText());
    child<QAction>("N2")->trigger();
    ASSERT_TRUE(forms::testing::waitUntilActive(about));
    form.activateWindow();
    ASSERT_TRUE(forms::testing::waitUntilActive(form));
    EXPECT_EQ(focused(), edit1());
    EXPECT_EQ(edit1()->selectedText(), QStringLiteral("7"));
}

TEST_F(Form1Test, openingAndLeavingTheGameMenuKeepsTheGuessAsItWas)
{
    typeGuess(QStringLiteral("7"));
    ASSERT_FALSE(edit1()->hasSelectedText());
    auto* menuBar = child<QMenuBar>("MainMenu1");
    auto* menu = child<QMenu>("N1");
    QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(menu->isVisible());
    QTest::keyClick(menu, Qt::Key_Escape);
    QTest::keyClick(menuBar, Qt::Key_Escape);
    EXPECT_EQ(focused(), edit1());
    EXPECT_FALSE(edit1()->hasSelectedText());
}

// "Купить" goes once fewer than 100 moves are left. A second Space meant for
// it must not fall on the next button, "Купить хода".
TEST_F(Form1Test, hidingTheFocusedBuyButtonLeavesTheFocusWithTheWindow)
{
    services.draws = std::deque<std::int32_t>(60, 0);
    typeGuess(QStringLiteral("x"));
    for (int move = 0; move < 51; ++move)
        click("Button1");
    ASSERT_EQ(form.state().MovesLeft, 99);
    button("Button4")->setFocus(Qt::TabFocusReason);
    const game::GameState before = form.state();
    pressKey(Qt::Key_Space);
    ASSERT_FALSE(button("Button4")->isVisible());
    EXPECT_EQ(focused(), &form);
    pressKey(Qt::Key_Space);
    EXPECT_EQ(form.state().MovesLeft, before.MovesLeft);
    EXPECT_EQ(form.state().Points, before.Points + 1);
    EXPECT_EQ(form.state().Money, before.Money - 500);
}

TEST_F(Form1Test, hidingTheFocusedHintButtonLeavesTheFocusWithTheWindow)
{
    services.draws = {4};
    button("Button3")->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Return);
    ASSERT_FALSE(button("Button3")->isVisible());
    EXPECT_EQ(focused(), &form);
    // A key meant for the hint button does not fall on the stake bar, next in
    // tab order.
    pressKey(Qt::Key_Right);
    EXPECT_EQ(caption("Label4"), QStringLiteral("1"));
}

TEST_F(Form1OffscreenTest, menuItemShowsTheAboutWindowBesideTheGame)
{
    child<QAction>("N2")->trigger();
    EXPECT_TRUE(about.isVisible());
    EXPECT_TRUE(forms::testing::waitUntilActive(about));
    // Not modal: the game still plays.
    click("Button4");
    EXPECT_EQ(form.state().Money, 500);
    // Shown again while open: it comes to the front.
    form.activateWindow();
    ASSERT_TRUE(forms::testing::waitUntilActive(form));
    child<QAction>("N2")->trigger();
    EXPECT_TRUE(forms::testing::waitUntilActive(about));
}

// --- "Загадать слово": once per activation ---

enum class Activation { MouseClick, TabFromGuess, ShiftTabFromHint, LeftFromHint, UpFromHint };

std::string activationName(Activation activation)
{
    switch (activation) {
    case Activation::MouseClick: return "MouseClick";
    case Activation::TabFromGuess: return "TabFromGuess";
    case Activation::ShiftTabFromHint: return "ShiftTabFromHint";
    case Activation::LeftFromHint: return "LeftFromHint";
    case Activation::UpFromHint: return "UpFromHint";
    }
    return {};
}

void PrintTo(Activation activation, std::ostream* os)
{
    *os << activationName(activation);
}

class SetWordTest : public Form1Test, public ::testing::WithParamInterface<Activation> {};

TEST_P(SetWordTest, takesTheGuessAsTheSecretExactlyOnce)
{
    typeGuess(QStringLiteral("слово 7"));
    switch (GetParam()) {
    case Activation::MouseClick:
        click("Button2");
        break;
    case Activation::TabFromGuess:
        pressKey(Qt::Key_Tab);
        break;
    case Activation::ShiftTabFromHint:
        button("Button3")->setFocus(Qt::OtherFocusReason);
        pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Activation::LeftFromHint:
        button("Button3")->setFocus(Qt::OtherFocusReason);
        pressKey(Qt::Key_Left);
        break;
    case Activation::UpFromHint:
        button("Button3")->setFocus(Qt::OtherFocusReason);
        pressKey(Qt::Key_Up);
        break;
    }
    // A second run would have taken the emptied field as the secret.
    EXPECT_EQ(form.state().Secret, u"слово 7");
    EXPECT_FALSE(button("Button2")->isVisible());
    EXPECT_TRUE(edit1()->text().isEmpty());
    EXPECT_EQ(caption("Label1"), QString());
    EXPECT_EQ(focused(), edit1());
}

INSTANTIATE_TEST_SUITE_P(Activations, SetWordTest,
                         ::testing::Values(Activation::MouseClick, Activation::TabFromGuess,
                                           Activation::ShiftTabFromHint, Activation::LeftFromHint,
                                           Activation::UpFromHint),
                         [](const auto& info) { return activationName(info.param); });

TEST_F(Form1Test, settingTheWordThenGuessingItWins)
{
    typeGuess(QStringLiteral("Кот"));
    click("Button2");
    services.draws = {0};
    typeText(QStringLiteral("Кот"));
    click("Button1");
    EXPECT_EQ(services.messages, std::vector<game::Text>{u"Угадано"});
    EXPECT_EQ(caption("Label2"), QStringLiteral("1"));
}

// --- Keyboard and focus ---

std::vector<QString> focusWalk(QWidget* start, Qt::Key key, int steps)
{
    std::vector<QString> names;
    start->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        names.push_back(QApplication::focusWidget()->objectName());
    }
    return names;
}

TEST_F(Form1Test, tabWalksTheControlsInTabOrderAndWraps)
{
    const std::vector<QString> expected{QStringLiteral("ScrollBar1"), QStringLiteral("CheckBox1"),
                                        QStringLiteral("Button4"),    QStringLiteral("Button5"),
                                        QStringLiteral("Button1"),    QStringLiteral("Edit1")};
    EXPECT_EQ(focusWalk(button("Button3"), Qt::Key_Tab, 6), expected);
}

TEST_F(Form1Test, tabOrderSkipsHiddenButtonsAndTheLockedBar)
{
    typeGuess(QString());
    click("Button2");
    services.draws = {2};
    click("Button3");
    bar()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Right);
    ASSERT_FALSE(bar()->isEnabled());
    const std::vector<QString> forward{QStringLiteral("Edit1"), QStringLiteral("CheckBox1"), QStringLiteral("Button4"),
                                       QStringLiteral("Button5"), QStringLiteral("Button1"), QStringLiteral("Edit1")};
    EXPECT_EQ(focusWalk(button("Button1"), Qt::Key_Tab, 6), forward);
    const std::vector<QString> backward{QStringLiteral("Button5"), QStringLiteral("Button4"),
                                        QStringLiteral("CheckBox1"), QStringLiteral("Edit1"),
                                        QStringLiteral("Button1")};
    EXPECT_EQ(focusWalk(button("Button1"), Qt::Key_Backtab, 5), backward);
}

TEST_F(Form1Test, arrowsMoveOnFromTheButtonsAndTheCheckBox)
{
    EXPECT_EQ(focusWalk(button("Button4"), Qt::Key_Right, 2),
              (std::vector<QString>{QStringLiteral("Button5"), QStringLiteral("Button1")}));
    EXPECT_EQ(focusWalk(button("Button5"), Qt::Key_Up, 2),
              (std::vector<QString>{QStringLiteral("Button4"), QStringLiteral("CheckBox1")}));
    EXPECT_EQ(focusWalk(child("CheckBox1"), Qt::Key_Down, 1), std::vector<QString>{QStringLiteral("Button4")});
}

struct ClickKeyCase {
    const char* name;
    Qt::Key key;
};

void PrintTo(const ClickKeyCase& c, std::ostream* os)
{
    *os << c.name << " key " << c.key;
}

class ButtonKeyTest : public Form1Test, public ::testing::WithParamInterface<ClickKeyCase> {};

TEST_P(ButtonKeyTest, spaceOrEnterOnTheFocusedButtonClicksIt)
{
    services.draws = {0};
    button(GetParam().name)->setFocus(Qt::TabFocusReason);
    pressKey(GetParam().key);
    if (std::string(GetParam().name) == "Button1")
        EXPECT_EQ(caption("Label7"), QStringLiteral("149 зделай-10000$"));
    else
        EXPECT_EQ(form.state().Money, 500);  // Button4 bought a point
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
                         ::testing::Values(ClickKeyCase{"Button1", Qt::Key_Space},
                                           ClickKeyCase{"Button1", Qt::Key_Return},
                                           ClickKeyCase{"Button4", Qt::Key_Space},
                                           ClickKeyCase{"Button4", Qt::Key_Enter}),
                         [](const auto& info) {
                             return std::string(info.param.name) + (info.param.key == Qt::Key_Space ? "Space" : "Enter");
                         });

TEST_F(Form1Test, enterInTheGuessFieldClicksNothing)
{
    typeGuess(QStringLiteral("3"));
    pressKey(Qt::Key_Return);
    EXPECT_EQ(caption("Label7"), QStringLiteral("150 зделай-10000$"));
    EXPECT_EQ(form.state().Money, 1000);
}

// --- Whole moves ---

TEST_F(Form1Test, wrongGuessLeavesTheOldGuessSelectedForTheNextOne)
{
    services.draws = {0};
    click("Button1");  // the empty first guess matches the empty secret; the secret is now "1"
    typeGuess(QStringLiteral("7"));
    click("Button1");
    EXPECT_EQ(focused(), edit1());
    EXPECT_EQ(edit1()->selectedText(), QStringLiteral("7"));
    QTest::keyClicks(edit1(), QStringLiteral("1"));
    EXPECT_EQ(edit1()->text(), QStringLiteral("1"));
}

// The real message box, closed with Enter as a player would.
class RealBoxServices : public FakeServices {
public:
    RealBoxServices()
    {
        onMessage = [](std::u16string_view text) { controls::MessageBox::showAndWait(QStringView(text).toString()); };
    }
};

TEST(Form1Boxes, correctFirstTurnShowsGuessedInTheGamesBoxAndGoesOn)
{
    RealBoxServices services;
    services.draws = {6};
    TForm1 form{services};
    const forms::testing::FramesLandFirst framesLandFirst;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(forms::testing::waitUntilActive(form));
    std::vector<QString> seen;
    controls::MessageBox::setOpenedHookForTests([&](controls::MessageBox& box) {
        seen.push_back(box.windowTitle() + QLatin1Char('|') + box.text());
        QTest::keyClick(box.okButton(), Qt::Key_Return);
    });
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(5, 5));
    controls::MessageBox::setOpenedHookForTests({});
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("Шансолёт|Угадано")});
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Думай что пишешь"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("1"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("1003$"));
    EXPECT_EQ(form.state().Secret, u"7");
    EXPECT_TRUE(forms::testing::waitUntilActive(form));
    EXPECT_EQ(QApplication::focusWidget(), form.findChild<QWidget*>(QStringLiteral("Edit1")));
}

TEST(Form1Boxes, closingAMessageBoxDoesNotEndTheRun)
{
    RealBoxServices services;
    services.draws = {0};
    TForm1 form{services};
    const forms::testing::FramesLandFirst framesLandFirst;
    form.show();
    controls::MessageBox::setOpenedHookForTests(
        [](controls::MessageBox& box) { QTest::keyClick(box.okButton(), Qt::Key_Return); });
    bool stillRunning = false;
    QTimer::singleShot(0, &form, [&form] {
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton, {}, QPoint(5, 5));
    });
    QTimer::singleShot(500, &form, [&stillRunning] {
        stillRunning = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    controls::MessageBox::setOpenedHookForTests({});
    EXPECT_EQ(services.messages, std::vector<game::Text>{u"Угадано"});
    EXPECT_TRUE(stillRunning);
}

TEST_F(Form1Test, stakeAboveTheMoneyPutsTheBarBackToOneThroughTheNestedChange)
{
    // Down to 13$ by play: a point bought, three super moves and one plain
    // move at the highest stake, all guessed wrong.
    click("Button4");
    bar()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_End);
    ASSERT_EQ(caption("Label4"), QStringLiteral("26$"));
    click("CheckBox1");
    typeGuess(QStringLiteral("x"));
    for (int move = 0; move < 3; ++move)
        click("Button1");
    click("CheckBox1");
    click("Button1");
    ASSERT_EQ(caption("Label5"), QStringLiteral("13$"));
    ASSERT_TRUE(bar()->isEnabled());
    ASSERT_EQ(bar()->position(), 26);

    // One click on the bar's left arrow: 25 is above the money, the bar goes
    // back to 1, and that nested change is accepted and locks the bar.
    bar()->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Left);
    EXPECT_EQ(bar()->position(), 1);
    EXPECT_EQ(caption("Label4"), QStringLiteral("1$"));
    EXPECT_EQ(form.state().Stake, 1);
    EXPECT_FALSE(bar()->isEnabled());
    EXPECT_EQ(focused(), &form);
}

TEST_F(Form1Test, winningShowsTheTwoClosingBoxesAndEndsTheProgram)
{
    about.show();
    playToWin();
    ASSERT_EQ(services.ends, 1);
    ASSERT_GE(services.messages.size(), 2U);
    const std::vector<game::Text> last(services.messages.end() - 2, services.messages.end());
    EXPECT_EQ(last, (std::vector<game::Text>{u"10000!!!-Вы человек удача", u"Конец Игры"}));
    EXPECT_GT(form.state().Money, 10000);
}

// Ends the process with code 3 on any close event: the real end of the
// program must run none.
class CloseWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            std::_Exit(3);
        return QObject::eventFilter(watched, event);
    }
};

TEST_F(Form1Test, winningEndsTheProcessAtOnceWithCodeZeroWithoutClosingTheWindows)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            forms::DesktopServices desktop;
            services.onEnd = [&desktop] { desktop.endProgram(); };
            CloseWatch watch;
            form.installEventFilter(&watch);
            about.installEventFilter(&watch);
            about.show();
            playToWin();
            std::fputs("the winning move returned\n", stderr);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
