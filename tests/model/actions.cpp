// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The player's actions and the random player.
#include "tests/model/actions.h"

#include <algorithm>
#include <climits>

namespace model {

namespace {

// Chooses what a random player does next, and supplies the helpers that interpret an action:
// whether it can be made, where it moves the bar, what it sets and how it reads in a report. The
// choice starts from the model's world: a mood is drawn when play starts afresh, then either a
// jump is returned or a weighted roll builds an action with help from the guess, miss and gesture
// methods. Rolls go on until one passes possible(). Every random number comes from one seeded
// generator, so adding or reordering draws changes the sequence a seed gives.
constexpr std::int32_t BarMin = 1;
constexpr std::int32_t BarMax = 26;

// Copies character by character, which is enough because digits and the minus sign are ASCII: -3
// becomes u"-3".
Text number(long long value)
{
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

// Draws count from 0 and the text counts from 1: a draw of 4 reads as 5.
std::string drawn(std::int32_t draw) { return quoted(number(draw + 1)); }

// Texts a player might type that are no number at all, including what a
// field must take as it is: combining marks, right-to-left text, a character
// outside the BMP, a NUL, control characters.
const std::vector<Text> Words{
    u"слово", u"abc", u"ABC", u"Шансолёт", u"е\u0301", u"\u05E9\u05DC\u05D5\u05DD",
    u"\U0001F600", Text(u"1\0", 2), u"\t7", u"\x7F", u" ",
};

// Values around every limit of the rules, and at the ends of 32 bits.
const std::vector<std::int32_t> JumpMoney{
    0, 1, -1, 2, 19, 20, 21, 25, 26, 27, 499, 500, 501, 999, 1000, 1001, 1002, 9950, 9999, 10000,
    10001, INT32_MAX, INT32_MAX - 20, INT32_MIN, INT32_MIN + 20, -100000,
};
const std::vector<std::int32_t> JumpPoints{
    0, 1, 2, 3, 4, 50, -3, INT32_MAX, INT32_MAX - 1, INT32_MIN, INT32_MIN + 2, 1 << 30,
};
const std::vector<std::int32_t> JumpMoves{1, 2, 3, 99, 100, 101, 150, 0, -2, INT32_MAX, INT32_MIN};

}  // namespace

// A value the jump leaves unset keeps what the caller passed in. Nothing is clamped, so the ends
// of 32 bits arrive as they are.
void land(const Jump& jump, std::int32_t& money, std::int32_t& points, std::int32_t& movesLeft)
{
    money = jump.money.value_or(money);
    points = jump.points.value_or(points);
    movesLeft = jump.movesLeft.value_or(movesLeft);
}

bool possible(const Action& action, const World& world)
{
    // The generic lambda takes the kinds not listed before it, since an exact non-template
    // overload wins. A new kind of action would therefore count as possible without a compile
    // error.
    return std::visit(Overloaded{
                          [&](const BarGesture&) { return world.barEnabled; },
                          [&](const SetWordPress&) { return world.visible[Button2]; },
                          [&](const HintPress&) { return world.visible[Button3]; },
                          [&](const BuyPointPress&) { return world.visible[Button4]; },
                          [](const auto&) { return true; },
                      },
                      action);
}

// The arrows stop at the ends but still yield one position: Right from 26 gives {26}. A drag's
// positions are returned unchanged, whatever `from` is.
std::vector<std::int32_t> barPositions(const BarGesture& gesture, std::int32_t from)
{
    switch (gesture.how) {
    case BarGesture::How::Right: return {std::min(from + 1, BarMax)};
    case BarGesture::How::Left: return {std::max(from - 1, BarMin)};
    case BarGesture::How::Home: return {BarMin};
    case BarGesture::How::End: return {BarMax};
    case BarGesture::How::Drag: break;
    }
    return gesture.through;
}

std::string describe(const Action& action)
{
    return std::visit(
        Overloaded{
            [](const Turn& turn) {
                return std::string("Старт: guess ") + (turn.guess ? quoted(*turn.guess) + " typed" : "left in the field") +
                       ", super " + (turn.super ? "on" : "off") + ", next draw gives " + drawn(turn.draw);
            },
            [](const BarGesture& gesture) {
                switch (gesture.how) {
                case BarGesture::How::Right: return std::string("stake bar: right arrow");
                case BarGesture::How::Left: return std::string("stake bar: left arrow");
                case BarGesture::How::Home: return std::string("stake bar: Home");
                case BarGesture::How::End: return std::string("stake bar: End");
                case BarGesture::How::Drag: break;
                }
                std::string out = "stake bar: drag through";
                for (auto position : gesture.through)
                    out += " " + std::to_string(position);
                return out;
            },
            [](const SetWordPress& press) {
                return "Загадать слово with " + (press.word ? quoted(*press.word) + " typed" : "the field as it is");
            },
            [](const HintPress& press) { return "Число (1-10)подсказка, draw gives " + drawn(press.draw); },
            [](const BuyPointPress&) { return std::string("Купить"); },
            [](const BuyMovesPress&) { return std::string("Купить хода"); },
            [](const Jump& jump) {
                std::string out = "set directly:";
                if (jump.money)
                    out += " Money=" + std::to_string(*jump.money);
                if (jump.points)
                    out += " Points=" + std::to_string(*jump.points);
                if (jump.movesLeft)
                    out += " MovesLeft=" + std::to_string(*jump.movesLeft);
                return out;
            },
        },
        action);
}

Action RandomPlayer::next(const World& world, bool freshProgram)
{
    // A new program, a new game or bought moves: a fresh stretch of play.
    if (freshProgram || world.movesLeft > m_lastMovesLeft) {
        // A jump that raises the moves gets here too: after one from 5 to 100, the following call
        // draws a new mood.
        newMood();
        m_stretch = 0;
    }
    m_lastMovesLeft = world.movesLeft;

    // Endless games (moves set far away, or points buying moves forever) are
    // brought to their last moves now and then.
    if (++m_stretch > 400) {
        // After 400 calls without a fresh stretch, the 401st lands here. Without the reset, the
        // calls after it would jump as well.
        m_stretch = 0;
        return jump(true);
    }
    if ((freshProgram && percent(35)) || below(1000) < 3)
        return jump(false);

    for (;;) {
        // The bar's share is a weight on top of 75, not a percentage: 40 means 40 rolls in 115,
        // about 35%, and 5 means 5 in 80, about 6%.
        const int roll = static_cast<int>(below(static_cast<std::uint64_t>(75 + m_mood.barPercent)));
        Action action;
        if (roll < 55)
            action = Turn{percent(10) ? std::nullopt : std::optional<Text>(guess(world)), percent(m_mood.superPercent),
                          static_cast<std::int32_t>(below(10))};
        else if (roll < 58)
            action = SetWordPress{percent(25) ? std::nullopt : std::optional<Text>(percent(50) ? number(1 + below(10)) : miss(world))};
        else if (roll < 61)
            action = HintPress{static_cast<std::int32_t>(below(10))};
        else if (roll < 68)
            action = BuyPointPress{};
        else if (roll < 75)
            action = BuyMovesPress{};
        else
            action = gesture(world);
        // A roll for a hidden button or a disabled bar is thrown away and made again. The loop can
        // end in any world because turns and bought moves are possible in all of them.
        if (possible(action, world))
            return action;
    }
}

void RandomPlayer::newMood()
{
    static const std::vector<int> Hits{3, 30, 60, 90, 99};
    static const std::vector<int> Supers{0, 20, 60, 95};
    static const std::vector<int> Bars{5, 20, 40};
    // Filled by position, so the order here must follow the fields of Mood.
    m_mood = {pick(Hits), pick(Supers), pick(Bars), percent(40)};
}

Text RandomPlayer::guess(const World& world)
{
    // The miss may still equal the secret, for example when it returns a plain number from 1 to
    // 10, so hitPercent is a lower bound on correct guesses.
    return percent(m_mood.hitPercent) ? world.secret : miss(world);
}

// Mostly near misses: what differs from the secret by a space, a zero, a digit.
Text RandomPlayer::miss(const World& world)
{
    const Text& secret = world.secret;
    // Rolls 7 and 8 both reach the default, so plain numbers come twice as often as any other
    // case. For the secret "7", cases 1 to 5 give " 7", "7 ", "07", an empty text and "77".
    switch (below(9)) {
    case 0: return u"";
    case 1: return u" " + secret;
    case 2: return secret + u" ";
    case 3: return u"0" + secret;
    case 4: return secret.empty() ? secret : secret.substr(0, secret.size() - 1);
    case 5: return secret + secret;
    case 6: return pick(Words);
    default: return number(1 + below(10));
    }
}

BarGesture RandomPlayer::gesture(const World& world)
{
    const int roll = static_cast<int>(below(100));
    if (roll < 25)
        return {BarGesture::How::Right, {}};
    if (roll < 45)
        return {BarGesture::How::Left, {}};
    if (roll < 52)
        return {BarGesture::How::Home, {}};
    // End takes 10 rolls in 100, or 23 for a bold player; the rest, 38 or 25, are drags.
    if (roll < (m_mood.bold ? 75 : 62))
        return {BarGesture::How::End, {}};

    BarGesture drag{BarGesture::How::Drag, {}};
    for (auto count = 1 + below(3); count > 0; --count) {
        // Anywhere from 1 to 26 unless replaced below. With money 10 the replacement is 9, 10 or
        // 11; with 0 or 27 the clamp keeps it on the bar. A bold player's other positions are 19
        // to 26.
        std::int32_t position = 1 + static_cast<std::int32_t>(below(BarMax));
        // Little money: drag around it, where the bar refuses or stays.
        if (world.money >= BarMin - 1 && world.money <= BarMax + 1 && percent(60))
            position = std::clamp(world.money + static_cast<std::int32_t>(below(3)) - 1, BarMin, BarMax);
        else if (m_mood.bold)
            position = BarMax - static_cast<std::int32_t>(below(8));
        drag.through.push_back(position);
    }
    return drag;
}

Jump RandomPlayer::jump(bool toTheLastMoves)
{
    Jump jump;
    if (toTheLastMoves) {
        jump.movesLeft = 1 + static_cast<std::int32_t>(below(3));
        return jump;
    }
    // Repeats only while nothing is set, so a finished jump names at least one value and no value
    // is overwritten.
    while (!jump.money && !jump.points && !jump.movesLeft) {
        if (percent(60))
            jump.money = pick(JumpMoney);
        if (percent(40))
            jump.points = pick(JumpPoints);
        if (percent(40))
            jump.movesLeft = pick(JumpMoves);
    }
    return jump;
}

}  // namespace model
