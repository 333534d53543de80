// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The model's account of the game, from the net effect of every action.
#include "tests/model/model.h"

#include <string>
#include <string_view>
#include <variant>

#include "tests/facts/window_facts.h"

namespace model {

namespace {

// Predicts, one action at a time, the values, window texts and message boxes that should come
// next. apply copies the world it is given, clears what belongs to a single action and hands the
// copy to one helper per kind of action, so the caller's world stays as it was. A turn can run on
// into the last move, which resets the game and moves the bar through the same code as a player's
// gesture. Between calls the model keeps nothing but its region counters. said works on two
// finished worlds and turns what changed between them into spoken parts.
constexpr long long StartMoney = 1000;
constexpr long long StartMoves = 150;
constexpr long long WinAbove = 10000;
constexpr long long PointPrice = 500;
constexpr long long MovesPrice = 1000;
constexpr long long MovesPricePoints = 2;
constexpr long long MovesPerPurchase = 10;
constexpr long long PointSalesBelowMoves = 100;

Text number(long long value)
{
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

// Written out here again, as the player reads them, so that a misspelt text
// in the rules shows up.
Text money(std::int32_t value) { return number(value) + u"$"; }
Text moves(std::int32_t value) { return number(value) + u" зделай-10000$"; }

// Decides by the text and not by its origin: a 7 typed as the secret word counts as a drawn
// number, while 11, 07 and an empty text do not.
bool isDrawnNumber(const Text& text)
{
    for (long long n = 1; n <= 10; ++n)
        if (text == number(n))
            return true;
    return false;
}

Text named(std::string_view label, const Text& text)
{
    // A display that is not listed, or that has an empty namedBy, is spoken as its bare text;
    // otherwise the naming control's hint or caption goes in front, with one space between.
    for (const facts::SpokenDisplay& display : facts::SpokenDisplays) {
        if (display.label != label || display.namedBy.empty())
            continue;
        const facts::Control& by = facts::mainWindowControl(display.namedBy);
        return Text(display.byHint ? by.hint : by.caption) + u" " + text;
    }
    return text;
}

std::size_t displayIndex(std::string_view label)
{
    for (std::size_t i = 0; i < facts::DisplayNames.size(); ++i) {
        if (facts::DisplayNames[i] == label)
            return i;
    }
    throw "no such display";
}

}  // namespace

std::vector<Text> said(const World& before, const World& after, const Action& action)
{
    std::vector<Text> parts;
    // Buttons that vanished are announced ahead of any value. Buttons that come back, as they can
    // after the last move, are not announced.
    for (std::size_t i = 0; i < facts::ActionNames.size(); ++i) {
        if (before.visible[i] && !after.visible[i])
            parts.emplace_back(facts::mainWindowControl(facts::ActionNames[i]).caption);
    }
    const bool purchase = std::holds_alternative<BuyPointPress>(action) || std::holds_alternative<BuyMovesPress>(action);
    // A purchase changes values but writes no caption, so the caption comparison further down
    // would find nothing to say. With 1000$ shown, a bought point leaves 500$ while Label5 still
    // reads 1000$; these parts are therefore built from the values.
    if (purchase) {
        std::vector<Text> bought;
        if (after.points != before.points)
            bought.push_back(named("Label2", number(after.points)));
        if (after.money != before.money)
            bought.push_back(named("Label5", money(after.money)));
        if (after.movesLeft != before.movesLeft)
            bought.push_back(named("Label7", moves(after.movesLeft)));
        // No value changed, so the purchase was refused. The refusal word comes first, then the
        // money, and for moves the points as well, since either of the two can be what was
        // lacking.
        if (bought.empty()) {
            bought.emplace_back(facts::mainWindowControl(facts::RefusedPurchaseWordFrom).hint);
            bought.push_back(named("Label5", money(after.money)));
            if (std::holds_alternative<BuyMovesPress>(action))
                bought.push_back(named("Label2", number(after.points)));
        }
        parts.insert(parts.end(), bought.begin(), bought.end());
        return parts;
    }
    for (const facts::SpokenDisplay& display : facts::SpokenDisplays) {
        const std::size_t i = displayIndex(display.label);
        // An accepted stake is said even when its text is the same as before. With 1000$ and an
        // open bar at 1 showing 1$, a move above the money lands on 1, writes 1$ again and locks
        // the bar; only the lock shows that something happened.
        const bool stakeAccepted = display.label == "Label4" && before.barEnabled && !after.barEnabled;
        if ((after.captions[i] != before.captions[i] || stakeAccepted) && !after.captions[i].empty())
            parts.push_back(named(display.label, after.captions[i]));
    }
    if (const auto* press = std::get_if<SetWordPress>(&action); press && press->byTab && !parts.empty())
        parts.emplace_back(facts::mainWindowControl("Edit1").accessibleName);
    return parts;
}

const char* name(Region region)
{
    // The entries must stand in the order of Region, because the enum value is the index. With an
    // entry too few the array would still compile and end in a null pointer.
    static constexpr std::array<const char*, RegionCount> Names{
        "money 0",
        "money 1",
        "money below 0",
        "stake above the money",
        "stake equal to the money",
        "point refused at 500$",
        "point bought at 501$",
        "point sales closed",
        "moves refused at 1000$",
        "moves refused with 2 points",
        "moves bought with 3 points",
        "empty secret guessed",
        "typed word guessed",
        "super game won",
        "super game lost",
        "last move",
        "last move above 10000$",
        "new record",
        "game won",
        "32-bit wrap-around",
    };
    return Names[static_cast<std::size_t>(region)];
}

World Model::started()
{
    World world;
    world.money = static_cast<std::int32_t>(StartMoney);
    world.movesLeft = static_cast<std::int32_t>(StartMoves);
    // The window as its form draws it, then what the game's creation writes.
    for (std::size_t i = 0; i < world.captions.size(); ++i)
        world.captions[i] = Text(facts::mainWindowControl(facts::DisplayNames[i]).caption);
    // These two texts must be written after the loop, which would otherwise put the form's own
    // captions over them.
    world.captions[Label5] = money(world.money);
    world.captions[Label7] = moves(world.movesLeft);
    world.seeds = 1;
    return world;
}

World Model::apply(const World& before, const Action& action)
{
    World world = before;
    // These three describe a single action, so they start afresh each time; ended and seeds carry
    // over. An impossible action returns just after this, with the old values but no messages,
    // draws or focus change.
    world.messages.clear();
    world.drawsTaken = 0;
    world.focusEdit1 = 0;
    if (!possible(action, before))
        return world;

    std::visit(Overloaded{
                   [&](const Turn& a) { turn(world, a); },
                   [&](const BarGesture& a) { gesture(world, a); },
                   [&](const SetWordPress& a) { setWord(world, a); },
                   [&](const HintPress& a) { hint(world, a); },
                   [&](const BuyPointPress&) { buyPoint(world); },
                   [&](const BuyMovesPress&) { buyMoves(world); },
                   [&](const Jump& a) { land(a, world.money, world.points, world.movesLeft); },
               },
               action);

    // Counted after every possible action that ends with such an amount, whatever its kind, so
    // staying at 0$ through several actions counts several times.
    if (world.money == 0)
        reach(Region::MoneyZero);
    if (world.money == 1)
        reach(Region::MoneyOne);
    if (world.money < 0)
        reach(Region::MoneyNegative);
    return world;
}

std::int32_t Model::wrap(long long value)
{
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648. The comparison
    // is made on the wide value, so it tells whether anything was lost, and the region is counted
    // for previews as well as for stored values.
    const auto wrapped = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<unsigned long long>(value)));
    if (wrapped != value)
        reach(Region::WrappedAround);
    return wrapped;
}

// A turn, by its net effect with S the bar's position and P the points before:
// a wrong guess costs S - P (6S - 2P in the super game), a correct one pays
// 2S + 2P + 1 (17S + 4P + 2), wins a point and draws a new secret.
void Model::turn(World& world, const Turn& turn)
{
    // A turn without a guess of its own plays what Edit1 already holds, and the comparison is on
    // exact text. An empty field therefore hits an empty secret, which is what the last move
    // leaves behind.
    if (turn.guess)
        world.edit1 = *turn.guess;
    const long long s = world.barPosition;
    const long long p = world.points;
    const bool hit = world.edit1 == world.secret;

    // With S = 10 and P = 3, a hit gains 27 and a miss loses 7; in the super game they are 184 and
    // 54. A miss can even pay: with S = 1 and P = 3 the gain is 2.
    long long gain = 0;
    if (hit)
        gain = turn.super ? 17 * s + 4 * p + 2 : 2 * s + 2 * p + 1;
    else
        gain = turn.super ? -6 * s + 2 * p : -s + p;
    world.stake = static_cast<std::int32_t>(s);
    world.money = wrap(world.money + gain);

    // The previews count the points the turn started with.
    world.captions[Label9] = u"выгрыш=" + number(wrap(3 * s + p)) + u"+супервыгрыш=" + number(wrap(20 * s + p));
    world.captions[Label10] = u"прогрыш=" + number(wrap(s - p)) + u"+суперпрогрыш=" + number(wrap(5 * s - p));
    // Has to be tested before a hit clears Edit1, or every correct guess would count as an empty
    // one.
    if (world.edit1.empty())
        world.captions[Label1] = u"Думай что пишешь";

    if (hit) {
        if (world.secret.empty())
            reach(Region::EmptySecretGuessed);
        else if (!isDrawnNumber(world.secret))
            reach(Region::WordGuessed);
        if (turn.super)
            reach(Region::SuperWin);
        world.messages.push_back(u"Угадано");
        world.points = wrap(p + 1);
        world.captions[Label2] = number(world.points);
        world.edit1.clear();
        world.secret = number(turn.draw + 1);
        world.drawsTaken = 1;
    } else if (turn.super) {
        reach(Region::SuperLoss);
    }

    world.focusEdit1 = 1;
    world.captions[Label5] = money(world.money);
    world.barEnabled = true;
    world.movesLeft = wrap(world.movesLeft - 1LL);
    world.captions[Label7] = moves(world.movesLeft);

    // Only exactly 0 ends the game; a count already below 0 just goes on falling. This must come
    // before the check for a win, because lastMove puts the money back to 1000, so a last move
    // that ends above 10000$ does not win.
    if (world.movesLeft == 0)
        lastMove(world);
    if (world.money > WinAbove) {
        reach(Region::Won);
        world.messages.push_back(u"10000!!!-Вы человек удача");
        world.messages.push_back(u"Конец Игры");
        world.ended = true;
    }
}

// The game that ran out of moves gives way to a new one before anything can
// be won; only the record and the stake display are written.
void Model::lastMove(World& world)
{
    reach(Region::LastMove);
    if (world.money > WinAbove)
        reach(Region::LastMoveAbove10000);
    // The record has to take the money before the reset below replaces it, and an equal amount is
    // no new record.
    if (world.record < world.money) {
        reach(Region::NewRecord);
        world.record = world.money;
        world.captions[Label11] = u"РЕКОРД-" + number(world.record);
    }
    // Leftover points become extra moves, so 4 points give the new game 154. They must be read
    // before they are cleared.
    world.movesLeft = wrap(world.points + StartMoves);
    world.points = 0;
    world.secret.clear();
    world.money = static_cast<std::int32_t>(StartMoney);
    // Set here as well because moveBar returns at once when the bar already stands at 1. The money
    // must be back at 1000 by the time of that call, since the bar is judged against it.
    world.stake = 1;
    world.messages.push_back(u"Вы не использовали свой шанс");
    moveBar(world, 1);
    world.visible = {true, true, true};
}

// A move of the bar to a new position, by the player or the program: above the
// money it lands on 1 instead; then a position below the money becomes the
// stake and locks the bar, and one equal to the money leaves it open.
void Model::moveBar(World& world, std::int32_t position)
{
    // Setting the bar to where it stands does nothing at all, so it neither locks the bar nor
    // writes a stake.
    if (position == world.barPosition)
        return;
    if (position > world.money) {
        reach(Region::StakeRefused);
        position = 1;
    }
    world.barPosition = position;
    world.barEnabled = true;
    // With 1$ or less, a refused position lands on 1 and is not below the money, so the bar stays
    // open and the old stake and its text remain.
    if (position < world.money) {
        world.stake = position;
        world.captions[Label4] = number(position) + u"$";
        world.barEnabled = false;
    } else if (position == world.money) {
        reach(Region::StakeEqualToMoney);
    }
}

void Model::gesture(World& world, const BarGesture& gesture)
{
    // The positions are worked out once, from where the bar stood at the start. With 5$, a pass
    // over 5 and then 6 leaves the bar open at 5, then sends it to 1 and locks it; with more than
    // 5$ it locks at 5 and 6 is dropped.
    for (auto position : barPositions(gesture, world.barPosition)) {
        if (!world.barEnabled)
            break;
        moveBar(world, position);
    }
}

void Model::setWord(World& world, const SetWordPress& press)
{
    if (press.word)
        world.edit1 = *press.word;
    // The secret must be taken before the field is cleared. With nothing typed, the secret becomes
    // empty.
    world.secret = world.edit1;
    world.edit1.clear();
    world.captions[Label1].clear();
    world.focusEdit1 = 1;
    world.visible[Button2] = false;
}

void Model::hint(World& world, const HintPress& press)
{
    world.secret = number(press.draw + 1);
    world.drawsTaken = 1;
    world.edit1.clear();
    world.captions[Label1] = world.secret;
    world.visible[Button3] = false;
}

void Model::buyPoint(World& world)
{
    if (world.money == PointPrice)
        reach(Region::PointRefusedAt500);
    if (world.money > PointPrice) {
        if (world.money == PointPrice + 1)
            reach(Region::PointBoughtAt501);
        world.money = wrap(world.money - PointPrice);
        world.points = wrap(world.points + 1LL);
    }
    // Checked after every press, bought or refused, so the press that finds 99 moves can still buy
    // a point and then hides the button.
    if (world.movesLeft < PointSalesBelowMoves) {
        reach(Region::PointSalesClosed);
        world.visible[Button4] = false;
    }
}

void Model::buyMoves(World& world)
{
    const bool rich = world.money > MovesPrice;
    const bool enoughPoints = world.points > MovesPricePoints;
    if (world.money == MovesPrice && enoughPoints)
        reach(Region::MovesRefusedAt1000);
    if (rich && world.points == MovesPricePoints)
        reach(Region::MovesRefusedWithTwoPoints);
    // Both limits are strict and nothing is taken unless both are met: 1001$ with 3 points becomes
    // 1$, 1 point and 10 more moves.
    if (!rich || !enoughPoints)
        return;
    if (world.points == MovesPricePoints + 1)
        reach(Region::MovesBoughtWithThreePoints);
    world.money = wrap(world.money - MovesPrice);
    world.movesLeft = wrap(world.movesLeft + MovesPerPurchase);
    world.points = wrap(world.points - MovesPricePoints);
}


}  // namespace model
