// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's operations, step by step in the order the player sees them.
#include "game/rules.h"

#include "game/texts.h"

namespace game {

namespace {

constexpr std::int32_t StartMoney = 1000;
constexpr std::int32_t StartMoves = 150;
constexpr std::int32_t WinningMoney = 10000;
constexpr std::int32_t PointPrice = 500;
constexpr std::int32_t MovesPrice = 1000;
constexpr std::int32_t MovesPricePoints = 2;
constexpr std::int32_t MovesBought = 10;
constexpr std::int32_t PointSalesEnd = 100;  // moves left below which points are no longer sold
// A move's pay and the super game's, in stakes; what the super game costs besides the stake.
constexpr std::int32_t WinStakes = 3;
constexpr std::int32_t SuperWinStakes = 20;
constexpr std::int32_t SuperCostStakes = 5;

Text concat(std::initializer_list<std::u16string_view> parts)
{
    Text text;
    for (auto part : parts)
        text += part;
    return text;
}

Text drawSecret(Services& services)
{
    return numberText(add(services.drawRandom(), 1));
}

}  // namespace

Text numberText(std::int32_t value)
{
    // Work on the magnitude as unsigned so that INT32_MIN has one too.
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (value < 0)
        magnitude = 0U - magnitude;
    Text digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10U));
        magnitude /= 10U;
    } while (magnitude != 0U);
    if (value < 0)
        digits.insert(digits.begin(), u'-');
    return digits;
}

Text moneyText(std::int32_t money) { return concat({numberText(money), texts::Dollar}); }
Text stakeText(std::int32_t stake) { return concat({numberText(stake), texts::Dollar}); }
Text movesText(std::int32_t movesLeft) { return concat({numberText(movesLeft), texts::MovesSuffix}); }
Text pointsText(std::int32_t points) { return numberText(points); }
Text recordText(std::int32_t record) { return concat({texts::RecordPrefix, numberText(record)}); }

Text winPreviewText(std::int32_t stake, std::int32_t points)
{
    return concat({texts::WinPrefix, numberText(add(mul(WinStakes, stake), points)),
                   texts::SuperWinPrefix, numberText(add(mul(SuperWinStakes, stake), points))});
}

Text lossPreviewText(std::int32_t stake, std::int32_t points)
{
    return concat({texts::LossPrefix, numberText(sub(stake, points)),
                   texts::SuperLossPrefix, numberText(sub(mul(SuperCostStakes, stake), points))});
}

void InitGame(GameState& state, Board& board, Services& services)
{
    state.Points = 0;
    board.setEdit1Text(u"");
    state.Money = StartMoney;
    state.MovesLeft = StartMoves;
    state.Record = 0;
    board.setCaption(Display::Label7, movesText(state.MovesLeft));
    board.setCaption(Display::Label5, moneyText(state.Money));
    services.seedRandom();
}

void PlayTurn(GameState& state, Board& board, Services& services)
{
    state.Stake = board.scrollBar1Position();
    state.Money = add(sub(state.Money, state.Stake), state.Points);
    if (board.checkBox1Checked())
        state.Money = add(sub(state.Money, mul(SuperCostStakes, state.Stake)), state.Points);

    board.setCaption(Display::Label9, winPreviewText(state.Stake, state.Points));
    board.setCaption(Display::Label10, lossPreviewText(state.Stake, state.Points));

    // An empty guess is scolded but still played: it matches an empty secret.
    if (board.edit1TextEquals(u""))
        board.setCaption(Display::Label1, texts::EmptyGuess);

    if (board.edit1TextEquals(state.Secret)) {
        services.showMessage(texts::Guessed);
        state.Points = add(state.Points, 1);
        board.setCaption(Display::Label2, pointsText(state.Points));
        board.setEdit1Text(u"");
        // Paid with the points already counted up, unlike the previews.
        state.Money = add(state.Money, add(mul(WinStakes, state.Stake), state.Points));
        state.Secret = drawSecret(services);
        if (board.checkBox1Checked())
            state.Money = add(state.Money, add(mul(SuperWinStakes, state.Stake), state.Points));
    }

    board.focusEdit1();
    board.setCaption(Display::Label5, moneyText(state.Money));
    board.setScrollBar1Enabled(true);
    state.MovesLeft = sub(state.MovesLeft, 1);
    board.setCaption(Display::Label7, movesText(state.MovesLeft));

    if (state.MovesLeft == 0) {
        // The last move resets the game before the win test below, so a last
        // move can never win: its money only becomes the record. The displays
        // other than the record and the stake keep the ended game's values
        // until the next turn writes them.
        if (state.Record < state.Money) {
            board.setCaption(Display::Label11, recordText(state.Money));
            state.Record = state.Money;
        }
        state.Stake = 1;
        state.MovesLeft = add(state.Points, StartMoves);
        state.Points = 0;
        state.Secret.clear();
        state.Money = StartMoney;
        services.showMessage(texts::OutOfMoves);
        // Runs ChangeStake (nested) only when the bar stood elsewhere.
        board.setScrollBar1Position(1);
        board.setVisible(Action::Button3, true);
        board.setVisible(Action::Button2, true);
        board.setVisible(Action::Button4, true);
    }

    if (state.Money > WinningMoney) {
        services.showMessage(texts::Won);
        services.showMessage(texts::GameOver);
        services.endProgram();
    }
}

void ChangeStake(GameState& state, Board& board)
{
    const std::int32_t position = board.scrollBar1Position();
    if (position > state.Money) {
        // Runs ChangeStake again, nested, when the bar was not at 1.
        board.setScrollBar1Position(1);
        return;
    }
    // A stake equal to the money is not accepted and leaves the bar enabled.
    if (sub(state.Money, position) > 0) {
        state.Stake = position;
        board.setCaption(Display::Label4, stakeText(position));
        board.setScrollBar1Enabled(false);
    }
}

void SetWord(GameState& state, Board& board)
{
    state.Secret = board.edit1Text();
    board.setEdit1Text(u"");
    board.setCaption(Display::Label1, u"");
    board.focusEdit1();
    board.setVisible(Action::Button2, false);
}

void TakeHint(GameState& state, Board& board, Services& services)
{
    state.Secret = drawSecret(services);
    board.setEdit1Text(u"");
    board.setCaption(Display::Label1, state.Secret);
    board.setVisible(Action::Button3, false);
}

void BuyPoint(GameState& state, Board& board)
{
    if (state.Money > PointPrice) {
        state.Money = sub(state.Money, PointPrice);
        state.Points = add(state.Points, 1);
    }
    // Tested on every press, bought or not.
    if (state.MovesLeft < PointSalesEnd)
        board.setVisible(Action::Button4, false);
}

void BuyMoves(GameState& state, Board& /*board*/)
{
    if (state.Money > MovesPrice && state.Points > MovesPricePoints) {
        state.Money = sub(state.Money, MovesPrice);
        state.MovesLeft = add(state.MovesLeft, MovesBought);
        state.Points = sub(state.Points, MovesPricePoints);
    }
}

}  // namespace game
