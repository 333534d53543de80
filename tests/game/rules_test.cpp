// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The rules against a fake board: every step, text and threshold of the game.
#include <climits>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/fake_board.h"
#include "tests/support/fake_services.h"
#include "game/rules.h"
#include "tests/facts/window_facts.h"

namespace game {
namespace {

using testing::FakeBoard;
using testing::FakeServices;

// Runs the rule functions directly, with a fake board in place of the form and fake services in
// place of message boxes, random draws and the program's end. Tests write the scene into the state
// and the board, call a rule, and check the state, captions, messages and bar afterwards. A turn
// takes its guess, switch and stake from the board, while a new secret comes from the queued
// draws. Moving the fake bar can run the stake rule and change the state, which is why some tests
// place it silently and others move it as the player does.
class Rules : public ::testing::Test {
protected:
    // Each test therefore starts with an empty secret, 1000 in money and 150 moves.
    void SetUp() override { InitGame(state, board, services); }

    // One turn with the given guess, stake position and switch.
    void turn(const Text& guess, std::int32_t position = 1, bool super = false)
    {
        board.edit1 = guess;
        board.checkBox1 = super;
        board.scrollBar1.placeAt(position);  // no ChangeStake: set the scene only
        PlayTurn(state, board, services);
    }

    // Declared before the board, which is built on it: a stake accepted through the bar is written
    // to this state.
    GameState state;
    FakeBoard board{state};
    FakeServices services;
};

TEST_F(Rules, initGameSetsUpTheFirstGameAndSeedsOnce)
{
    EXPECT_EQ(state.Secret, u"");
    EXPECT_EQ(state.Stake, 0);
    EXPECT_EQ(state.Points, 0);
    EXPECT_EQ(state.Money, 1000);
    EXPECT_EQ(state.MovesLeft, 150);
    EXPECT_EQ(state.Record, 0);
    EXPECT_EQ(board.caption(Display::Label7), u"150 зделай-10000$");
    EXPECT_EQ(board.caption(Display::Label5), u"1000$");
    EXPECT_EQ(services.seeds, 1);
    EXPECT_TRUE(services.messages.empty());
    // Untouched, as the form draws them, until a turn writes them.
    for (auto label : {Display::Label1, Display::Label2, Display::Label4, Display::Label9, Display::Label10,
                       Display::Label11})
        EXPECT_EQ(board.caption(label), facts::mainWindowControl(facts::controlName(label)).caption);
}

TEST_F(Rules, initGameEmptiesTheGuessField)
{
    board.edit1 = u"7";
    InitGame(state, board, services);
    EXPECT_EQ(board.edit1, u"");
}

// An empty guess is scolded even when it is correct, so the caption and the message box both
// appear.
TEST_F(Rules, firstTurnWithEmptyGuessMatchesTheEmptySecret)
{
    services.draws = {6};
    turn(u"");
    EXPECT_EQ(board.caption(Display::Label1), u"Думай что пишешь");
    ASSERT_EQ(services.messages, std::vector<Text>{u"Угадано"});
    EXPECT_EQ(state.Points, 1);
    EXPECT_EQ(board.caption(Display::Label2), u"1");
    EXPECT_EQ(state.Secret, u"7");  // the draw plus one
    // The turn first takes the stake less the points, 1 - 0, then pays three times the stake plus
    // the points, which now include the new one: 3 + 1. The total is 1003.
    EXPECT_EQ(state.Money, 1000 - 1 + 0 + 3 + 1);
    EXPECT_EQ(board.caption(Display::Label5), u"1003$");
    EXPECT_EQ(board.caption(Display::Label7), u"149 зделай-10000$");
    EXPECT_EQ(board.caption(Display::Label9), u"выгрыш=3+супервыгрыш=20");
    EXPECT_EQ(board.caption(Display::Label10), u"прогрыш=1+суперпрогрыш=5");
    EXPECT_EQ(board.focusEdit1Count, 1);
    EXPECT_EQ(services.ends, 0);
}

TEST_F(Rules, guessIsComparedCharacterForCharacter)
{
    struct Case {
        Text secret;
        Text guess;
        bool correct;
    };
    // The last two cases give their length explicitly, so the text goes on past the null character
    // and a difference after it must count.
    const Case cases[] = {
        {u"7", u"7", true},
        {u"7", u" 7", false},
        {u"7", u"7 ", false},
        {u"7", u"07", false},
        {u"10", u"1", false},
        {u"Кот", u"кот", false},
        {u"Кот", u"Кот", true},
        {u"ёж", u"еж", false},
        {u"cat", u"CAT", false},
        {u"", u" ", false},
        {u"", u"", true},
        {Text(u"a\0b", 3), Text(u"a\0c", 3), false},
        {Text(u"a\0b", 3), Text(u"a\0b", 3), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.guess.begin(), c.guess.end()));
        state.Secret = c.secret;
        services.messages.clear();
        services.draws = {2};
        // Points add up over the loop, so each case is compared with the value just before its
        // turn.
        const auto points = state.Points;
        turn(c.guess);
        EXPECT_EQ(!services.messages.empty(), c.correct);
        EXPECT_EQ(state.Points, points + (c.correct ? 1 : 0));
        EXPECT_EQ(state.Secret, c.correct ? u"3" : c.secret);
        // A wrong guess stays in the field; a correct one is cleared.
        EXPECT_EQ(board.edit1, c.correct ? u"" : c.guess);
        // A wrong guess draws nothing, so its queued value would be left over.
        services.draws.clear();
    }
}

// Net change of Money for stake S and points P before the turn.
TEST_F(Rules, netEffectOfATurn)
{
    struct Case {
        bool correct;
        bool super;
        std::int32_t stake;
        std::int32_t points;
        std::int32_t change;
    };
    // Every turn costs S - P, and with the switch 5S - P more. A correct guess then pays 3S + P +
    // 1, and with the switch 20S + P + 1 more. For S = 5 and P = 2 with both: -3 - 23 + 18 + 103 =
    // 95, which is 17 * 5 + 4 * 2 + 2.
    const Case cases[] = {
        {false, false, 5, 2, -5 + 2},
        {false, true, 5, 2, -6 * 5 + 2 * 2},
        {true, false, 5, 2, 2 * 5 + 2 * 2 + 1},
        {true, true, 5, 2, 17 * 5 + 4 * 2 + 2},
        {false, false, 1, 3, 2},  // more points than stake: a wrong guess earns
        {true, true, 26, 0, 17 * 26 + 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "correct " << c.correct << " super " << c.super << " S " << c.stake
                                          << " P " << c.points);
        // Money, points and secret are set again for each case because the turn before changed
        // them. From 2000 no case comes near the winning sum.
        state.Money = 2000;
        state.Points = c.points;
        state.Secret = u"4";
        services.draws = {0};
        turn(c.correct ? u"4" : u"5", c.stake, c.super);
        EXPECT_EQ(state.Money, 2000 + c.change);
        EXPECT_EQ(board.caption(Display::Label5), moneyText(2000 + c.change));
        EXPECT_EQ(state.Stake, c.stake);
        // The previews use the points before the turn.
        EXPECT_EQ(board.caption(Display::Label9), winPreviewText(c.stake, c.points));
        EXPECT_EQ(board.caption(Display::Label10), lossPreviewText(c.stake, c.points));
        services.draws.clear();
    }
}

TEST_F(Rules, previewTexts)
{
    // The win is 3 * 2 + 1 and the super win 20 * 2 + 1. The loss is the stake less the points and
    // the super loss five stakes less the points, so with more points than stake the loss turns
    // negative: 1 - 3 = -2.
    EXPECT_EQ(winPreviewText(2, 1), u"выгрыш=7+супервыгрыш=41");
    EXPECT_EQ(lossPreviewText(2, 1), u"прогрыш=1+суперпрогрыш=9");
    EXPECT_EQ(lossPreviewText(1, 3), u"прогрыш=-2+суперпрогрыш=2");
    EXPECT_EQ(winPreviewText(26, -100), u"выгрыш=-22+супервыгрыш=420");
}

TEST(NumberText, plainDecimalOf32BitValues)
{
    // INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negates the
    // value would fail on it.
    const std::tuple<std::int32_t, const char16_t*> cases[] = {
        {0, u"0"}, {7, u"7"}, {-7, u"-7"}, {10000, u"10000"}, {1234567, u"1234567"},
        {INT32_MAX, u"2147483647"}, {INT32_MIN, u"-2147483648"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(numberText(value), text) << value;
    EXPECT_EQ(moneyText(-5), u"-5$");
    EXPECT_EQ(stakeText(26), u"26$");
    EXPECT_EQ(movesText(0), u"0 зделай-10000$");
    EXPECT_EQ(pointsText(-2), u"-2");
    EXPECT_EQ(recordText(9999), u"РЕКОРД-9999");
}

TEST_F(Rules, arithmeticWrapsAroundLikeA32BitMachine)
{
    state.Money = INT32_MIN;
    state.Secret = u"x";
    turn(u"y", 1);  // -1 + 0: wraps to the top
    EXPECT_EQ(state.Money, INT32_MAX);
    // INT32_MAX is above 10000: a turn that is not the last ends the program.
    EXPECT_EQ(services.ends, 1);

    // Overflow of a signed int is undefined in C++, so the rules do their sums through these
    // functions, which wrap instead.
    EXPECT_EQ(add(INT32_MAX, 1), INT32_MIN);
    EXPECT_EQ(sub(INT32_MIN, 1), INT32_MAX);
    EXPECT_EQ(mul(20, 200000000), static_cast<std::int32_t>(4000000000U));
    // 3 + 2147483647 is 2147483650, which wraps to -2147483646; the super win adds 20 instead of
    // 3.
    EXPECT_EQ(winPreviewText(1, INT32_MAX), u"выгрыш=-2147483646+супервыгрыш=-2147483629");
}

TEST_F(Rules, emptyGuessAgainstAWordIsScoldedAndWrong)
{
    state.Secret = u"5";
    turn(u"");
    EXPECT_EQ(board.caption(Display::Label1), u"Думай что пишешь");
    EXPECT_TRUE(services.messages.empty());
    EXPECT_EQ(state.Secret, u"5");
}

TEST_F(Rules, superSwitchIsReadAgainWhenPaying)
{
    // The box blocks the window, so the switch cannot change in between; the
    // rule still reads it at each step, which this fake makes visible.
    state.Secret = u"1";
    services.draws = {0};
    // The message box for a correct guess comes after the loss is taken and before the win is
    // paid, so the switch turns on between the two.
    services.onMessage = [&](std::u16string_view) { board.checkBox1 = true; };
    turn(u"1", 2, false);
    // The loss is the plain one, 2 - 0, but both wins are paid, 7 and 41: the money ends at 1046.
    EXPECT_EQ(state.Money, 1000 - 2 + 0 + (3 * 2 + 1) + (20 * 2 + 1));
}

TEST_F(Rules, turnEnablesTheBarAndFocusesTheGuessField)
{
    // Disabled beforehand, so that the check below shows the turn enabling it.
    board.scrollBar1.setEnabled(false);
    state.Secret = u"3";
    turn(u"4");
    EXPECT_TRUE(board.scrollBar1.enabled());
    EXPECT_EQ(board.focusEdit1Count, 1);
    EXPECT_EQ(board.edit1, u"4");
}

// The turn overwrites the old stake of 3 with the bar's 20 and does not compare it with the money:
// 10 - 20 + 0 = -10.
TEST_F(Rules, stakeComesFromTheBarEvenAboveTheMoney)
{
    state.Money = 10;
    state.Stake = 3;
    state.Secret = u"x";
    turn(u"y", 20);
    EXPECT_EQ(state.Stake, 20);
    EXPECT_EQ(state.Money, -10);
    EXPECT_EQ(board.caption(Display::Label5), u"-10$");
}

// A game with one move left, so the next turn brings the count to 0 and starts the game over. The
// guess "y" is wrong against the secret "x".
class LastMove : public Rules {
protected:
    void SetUp() override
    {
        Rules::SetUp();
        state.MovesLeft = 1;
        state.Secret = u"x";
        // Captions that a new game would not show, so that a test can tell whether the reset wrote
        // them.
        board.captions[Display::Label2] = u"7";
        board.captions[Display::Label4] = u"5$";
    }
};

TEST_F(LastMove, resetsTheGameAndKeepsTheRecord)
{
    state.Points = 7;
    state.Money = 3000;
    turn(u"y", 5);
    EXPECT_EQ(state.Money, 1000);
    // The new game gets 150 moves plus the points held at the end, 7, so the points must be read
    // before they are cleared.
    EXPECT_EQ(state.MovesLeft, 157);
    EXPECT_EQ(state.Points, 0);
    EXPECT_EQ(state.Secret, u"");
    // The record is the money after the last turn, 3000 - 5 + 7, taken before the reset to 1000.
    EXPECT_EQ(state.Record, 3002);
    EXPECT_EQ(board.caption(Display::Label11), u"РЕКОРД-3002");
    EXPECT_EQ(services.messages, std::vector<Text>{u"Вы не использовали свой шанс"});
    // Only the record and the stake are written; the rest shows the ended game.
    EXPECT_EQ(board.caption(Display::Label5), u"3002$");
    EXPECT_EQ(board.caption(Display::Label7), u"0 зделай-10000$");
    EXPECT_EQ(board.caption(Display::Label2), u"7");
    EXPECT_EQ(board.caption(Display::Label9), winPreviewText(5, 7));
    // The bar stood at 5: moving it to 1 ran ChangeStake with 1000$.
    EXPECT_EQ(board.scrollBar1.position(), 1);
    EXPECT_EQ(board.changeStakeRuns, 1);
    EXPECT_EQ(state.Stake, 1);
    EXPECT_EQ(board.caption(Display::Label4), u"1$");
    // The nested stake change accepted 1, and an accepted stake locks the bar.
    EXPECT_FALSE(board.scrollBar1.enabled());
    EXPECT_EQ(services.ends, 0);
}

// The reset sets the bar to 1, where it already stands, so no stake change runs: the bar stays
// enabled and the stake caption keeps its old text. The stake of 1 comes from the turn itself.
TEST_F(LastMove, barAlreadyAtOneRunsNoChangeStake)
{
    turn(u"y", 1);
    EXPECT_EQ(board.changeStakeRuns, 0);
    EXPECT_TRUE(board.scrollBar1.enabled());
    EXPECT_EQ(board.caption(Display::Label4), u"5$");
    EXPECT_EQ(state.Stake, 1);
    EXPECT_EQ(state.MovesLeft, 150);
}

TEST_F(LastMove, recordOnlyWhenStrictlyHigher)
{
    const std::tuple<std::int32_t, std::int32_t, std::int32_t> cases[] = {
        // record before, money after the turn, record after
        {0, 0, 0},
        {0, -50, 0},
        {0, 1, 1},
        {2000, 2000, 2000},
        {2000, 2001, 2001},
        {2000, 1999, 2000},
    };
    for (const auto& [before, money, after] : cases) {
        SCOPED_TRACE(::testing::Message() << before << " " << money);
        // The reset in the previous case gave a full set of moves and emptied the secret, so both
        // are put back each time.
        state.MovesLeft = 1;
        state.Record = before;
        state.Money = money + 1;  // the wrong guess at stake 1 costs 1
        state.Points = 0;
        state.Secret = u"x";
        // A marker that survives only if the record caption is not written, as when the money
        // equals the record.
        board.captions[Display::Label11] = u"old";
        turn(u"y", 1);
        EXPECT_EQ(state.Record, after);
        EXPECT_EQ(board.caption(Display::Label11), after != before ? recordText(after) : u"old");
    }
}

TEST_F(LastMove, buttonsComeBackInOrder)
{
    for (auto button : {Action::Button2, Action::Button3, Action::Button4})
        board.visible[button] = false;
    turn(u"y", 1);
    for (auto button : {Action::Button2, Action::Button3, Action::Button4})
        EXPECT_TRUE(board.visible[button]);
}

// The turn leaves 19999, above the winning sum, but on the last move the reset takes the place of
// the win.
TEST_F(LastMove, cannotWinEvenAboveTenThousand)
{
    state.Money = 20000;
    turn(u"y", 1);
    EXPECT_EQ(services.ends, 0);
    EXPECT_EQ(state.Money, 1000);
    EXPECT_EQ(state.Record, 19999);
    EXPECT_EQ(services.messages, std::vector<Text>{u"Вы не использовали свой шанс"});
}

TEST_F(LastMove, correctGuessAlsoResets)
{
    state.Secret = u"";
    state.Points = 3;
    services.draws = {4};
    turn(u"", 1);
    // The drawn secret is thrown away by the reset.
    EXPECT_EQ(state.Secret, u"");
    // The point won by this last guess counts too: 150 + 3 + 1.
    EXPECT_EQ(state.MovesLeft, 154);
    EXPECT_EQ(services.messages, (std::vector<Text>{u"Угадано", u"Вы не использовали свой шанс"}));
}

TEST_F(Rules, aboveTenThousandOnAnOrdinaryMoveWins)
{
    // Both cases just pass 10000: 9999 - 1 + 3 + 1 = 10002, and 10000 - 1 + 2 = 10001.
    const std::tuple<const char16_t*, std::int32_t, std::int32_t> cases[] = {
        // guess, money before, points: wrong guesses earn when points exceed the stake
        {u"7", 9999, 0},   // correct: +3
        {u"8", 10000, 2},  // wrong: -1 + 2
    };
    for (const auto& [guess, money, points] : cases) {
        SCOPED_TRACE(money);
        // Each case gets its own game, so messages and the count of ends start from nothing.
        GameState fresh;
        FakeBoard b{fresh};
        FakeServices s;
        InitGame(fresh, b, s);
        fresh.Secret = u"7";
        fresh.Money = money;
        fresh.Points = points;
        fresh.Record = 5;
        b.edit1 = guess;
        s.draws = {0};
        PlayTurn(fresh, b, s);
        EXPECT_EQ(s.ends, 1);
        // Guards the iterators below, which step back two places from the end.
        ASSERT_GE(s.messages.size(), 2U);
        const std::vector<Text> last(s.messages.end() - 2, s.messages.end());
        EXPECT_EQ(last, (std::vector<Text>{u"10000!!!-Вы человек удача", u"Конец Игры"}));
        // Both boxes were shown before the program was ended.
        EXPECT_EQ(s.messagesWhenEnded, s.messages.size());
        // Winning leaves the record alone, even though the money is far above it.
        EXPECT_EQ(fresh.Record, 5);
    }
}

// The wrong guess costs 1 and leaves exactly 10000; the win needs more than that.
TEST_F(Rules, exactlyTenThousandDoesNotWin)
{
    state.Money = 10001;
    state.Secret = u"x";
    turn(u"y", 1);
    EXPECT_EQ(state.Money, 10000);
    EXPECT_EQ(services.ends, 0);
    EXPECT_TRUE(services.messages.empty());
}

// --- The stake bar ---

TEST_F(Rules, acceptedStakeLocksTheBar)
{
    // A stake of 2 is below the 1000 in hand, so it is accepted, and the bar then stays locked
    // until a turn.
    board.playerMovesBar(2);
    EXPECT_EQ(state.Stake, 2);
    EXPECT_EQ(board.caption(Display::Label4), u"2$");
    EXPECT_FALSE(board.scrollBar1.enabled());
    // A turn unlocks it for one more change.
    state.Secret = u"x";
    turn(u"y", 2);
    EXPECT_TRUE(board.scrollBar1.enabled());
}

TEST_F(Rules, stakeEqualToTheMoneyIsNotAcceptedAndAboveItResets)
{
    state.Money = 20;
    state.Stake = 4;
    board.captions[Display::Label4] = u"4$";
    // Placed without running the stake rule, so that the move to 20 is a real change and the only
    // one counted.
    board.scrollBar1.placeAt(19);

    board.playerMovesBar(20);
    EXPECT_EQ(board.changeStakeRuns, 1);
    // A stake equal to the money changes nothing: the bar stays at 20, unlocked, with the old
    // stake and caption.
    EXPECT_TRUE(board.scrollBar1.enabled());
    EXPECT_EQ(state.Stake, 4);
    EXPECT_EQ(board.caption(Display::Label4), u"4$");

    // 21 is above the money, so the rule moves the bar to 1. That move runs the rule again, and 1,
    // being below 20, is accepted and locks the bar.
    board.playerMovesBar(21);
    EXPECT_EQ(board.changeStakeRuns, 3);  // 21, then the nested 1
    EXPECT_EQ(board.scrollBar1.position(), 1);
    EXPECT_EQ(state.Stake, 1);
    EXPECT_EQ(board.caption(Display::Label4), u"1$");
    EXPECT_FALSE(board.scrollBar1.enabled());
}

TEST_F(Rules, stakeBarWithLittleOrNoMoney)
{
    // money, then whether the nested change leaves the bar enabled
    for (const std::int32_t money : {1, 0, -1, INT32_MIN}) {
        SCOPED_TRACE(money);
        GameState fresh;
        FakeBoard b{fresh};
        FakeServices s;
        InitGame(fresh, b, s);
        fresh.Money = money;
        // A stake no move here can produce, so it shows that none was accepted.
        fresh.Stake = 9;
        b.playerMovesBar(2);
        EXPECT_EQ(b.scrollBar1.position(), 1);
        EXPECT_TRUE(b.scrollBar1.enabled());
        EXPECT_EQ(fresh.Stake, 9);
        // The caption the form starts with; an accepted stake would have written it with a dollar
        // sign.
        EXPECT_EQ(b.caption(Display::Label4), u"1");
        // Money 1: the nested change finds p = money. Money 0 or less: it finds
        // p above the money and sets 1 again, which changes nothing.
        EXPECT_EQ(b.changeStakeRuns, 2);
    }
}

// This is also what ends the nesting when there is no money: the second attempt to set 1 finds the
// bar already there.
TEST_F(Rules, settingTheBarWhereItStandsDoesNothing)
{
    board.scrollBar1.setEnabled(false);
    board.setScrollBar1Position(1);
    EXPECT_EQ(board.changeStakeRuns, 0);
    EXPECT_FALSE(board.scrollBar1.enabled());
}

// --- Side actions ---

TEST_F(Rules, setWordTakesTheGuessFieldAsTheSecret)
{
    // The spaces are kept in the secret, so the guess later in this test must have them too.
    board.edit1 = u" Слово ";
    board.captions[Display::Label1] = u"что-то";
    SetWord(state, board);
    EXPECT_EQ(state.Secret, u" Слово ");
    EXPECT_EQ(board.edit1, u"");
    EXPECT_EQ(board.caption(Display::Label1), u"");
    EXPECT_EQ(board.focusEdit1Count, 1);
    EXPECT_FALSE(board.visible[Action::Button2]);

    services.draws = {0};
    turn(u" Слово ");
    EXPECT_EQ(services.messages, std::vector<Text>{u"Угадано"});
}

// The empty field replaces the old secret "4" rather than being refused.
TEST_F(Rules, setWordWithAnEmptyFieldMakesTheEmptyGuessCorrect)
{
    state.Secret = u"4";
    SetWord(state, board);
    EXPECT_EQ(state.Secret, u"");
    services.draws = {0};
    turn(u"");
    EXPECT_EQ(services.messages, std::vector<Text>{u"Угадано"});
}

TEST_F(Rules, hintShowsANewSecretThatThenWins)
{
    board.edit1 = u"old";
    // The secret is the draw plus one, so the highest draw, 9, gives the two-digit "10".
    services.draws = {9};
    TakeHint(state, board, services);
    EXPECT_EQ(state.Secret, u"10");
    EXPECT_EQ(board.caption(Display::Label1), u"10");
    EXPECT_EQ(board.edit1, u"");
    EXPECT_FALSE(board.visible[Action::Button3]);

    services.draws = {0};
    turn(u"10");
    EXPECT_EQ(services.messages, std::vector<Text>{u"Угадано"});
}

TEST_F(Rules, buyPointThresholds)
{
    struct Case {
        std::int32_t money;
        std::int32_t moves;
        std::int32_t moneyAfter;
        std::int32_t pointsAfter;
        bool buttonStays;
    };
    // A point costs 500 and needs more than 500 in hand. The button is hidden whenever fewer than
    // 100 moves are left, even if nothing was bought, as with 400 in money and 99 moves.
    const Case cases[] = {
        {500, 150, 500, 0, true},
        {501, 150, 1, 1, true},
        {1000, 100, 500, 1, true},
        {1000, 99, 500, 1, false},
        {400, 99, 400, 0, false},
        {-3000, 150, -3000, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.money << " " << c.moves);
        state.Money = c.money;
        state.MovesLeft = c.moves;
        state.Points = 0;
        // Shown again for each case, since an earlier one may have hidden it.
        board.visible[Action::Button4] = true;
        BuyPoint(state, board);
        EXPECT_EQ(state.Money, c.moneyAfter);
        EXPECT_EQ(state.Points, c.pointsAfter);
        EXPECT_EQ(state.MovesLeft, c.moves);
        EXPECT_EQ(board.visible[Action::Button4], c.buttonStays);
    }
}

TEST_F(Rules, buyMovesThresholds)
{
    struct Case {
        std::int32_t money;
        std::int32_t points;
        bool bought;
    };
    // Ten moves cost 1000 and two points, and need more than 1000 in money and more than two
    // points.
    const Case cases[] = {
        {1000, 5, false}, {1001, 5, true}, {5000, 2, false}, {5000, 3, true}, {5000, -4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.money << " " << c.points);
        state.Money = c.money;
        state.Points = c.points;
        state.MovesLeft = 40;
        BuyMoves(state, board);
        EXPECT_EQ(state.Money, c.bought ? c.money - 1000 : c.money);
        EXPECT_EQ(state.Points, c.bought ? c.points - 2 : c.points);
        EXPECT_EQ(state.MovesLeft, c.bought ? 50 : 40);
    }
}

TEST_F(Rules, purchasesWriteNoDisplay)
{
    const auto captions = board.captions;
    // Enough for both purchases to go through: the point leaves 4500 and 5 points, the moves then
    // 3500 and 3. Otherwise unchanged captions would prove nothing.
    state.Money = 5000;
    state.Points = 4;
    BuyPoint(state, board);
    BuyMoves(state, board);
    EXPECT_EQ(board.captions, captions);
}

}  // namespace
}  // namespace game
