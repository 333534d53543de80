// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player (and, for scenery, the tester) can do, and a random player.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "tests/model/world.h"

namespace model {

// "Старт", after typing a guess (or leaving the field as it is) and setting
// the super switch. `draw` is the next random draw, taken on a correct guess.
struct Turn {
    std::optional<Text> guess;
    bool super = false;
    std::int32_t draw = 0;
};

// One gesture on the stake bar, made only while the bar is enabled.
struct BarGesture {
    enum class How { Right, Left, Home, End, Drag };
    How how = How::Right;
    std::vector<std::int32_t> through;  // Drag: the positions passed, in order
};

// "Загадать слово" after the second player typed a word (or left the field).
struct SetWordPress {
    std::optional<Text> word;
    bool byTab = false;  // reached by Tab from the field, which gets the focus straight back
};

struct HintPress {
    std::int32_t draw = 0;
};

struct BuyPointPress {};
struct BuyMovesPress {};

// Scenery: the tester sets game values directly, to reach far regions
// (wrap-around, the last move, the money limits) without thousands of moves.
struct Jump {
    std::optional<std::int32_t> money;
    std::optional<std::int32_t> points;
    std::optional<std::int32_t> movesLeft;
};

using Action = std::variant<Turn, BarGesture, SetWordPress, HintPress, BuyPointPress, BuyMovesPress, Jump>;

// For std::visit with one lambda per kind of action.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Sets the values the jump names, on the rules' state or on the model's.
void land(const Jump& jump, std::int32_t& money, std::int32_t& points, std::int32_t& movesLeft);

// Whether the player can make the action in this world: the button is
// visible, the bar enabled. An action that cannot be made does nothing.
bool possible(const Action& action, const World& world);

// The positions the bar is moved to, in order, from where it stands. Each is
// made only while the bar is still enabled: an accepted change ends a drag.
std::vector<std::int32_t> barPositions(const BarGesture& gesture, std::int32_t from);

std::string describe(const Action& action);

// A random player with moods: per game it picks how often it guesses right,
// plays super and moves the bar, and now and then jumps to far regions.
class RandomPlayer {
public:
    explicit RandomPlayer(std::uint64_t seed) : m_random(seed) {}

    // The next action for this world, always a possible one. freshProgram:
    // the program has just started.
    Action next(const World& world, bool freshProgram);

private:
    struct Mood {
        int hitPercent = 50;
        int superPercent = 20;
        int barPercent = 20;
        bool bold = false;  // likes high stakes
    };

    std::uint64_t below(std::uint64_t n) { return m_random() % n; }
    bool percent(int p) { return static_cast<int>(below(100)) < p; }
    template <typename T>
    const T& pick(const std::vector<T>& values) { return values[below(values.size())]; }

    void newMood();
    Text guess(const World& world);
    Text miss(const World& world);
    BarGesture gesture(const World& world);
    Jump jump(bool toTheLastMoves);

    std::mt19937_64 m_random;
    Mood m_mood;
    std::int32_t m_lastMovesLeft = 0;
    int m_stretch = 0;  // actions since the moves last went up
};

}  // namespace model
