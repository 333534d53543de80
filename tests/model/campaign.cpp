// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Running the real rules on the fake board beside the model.
#include "tests/model/campaign.h"

#include <memory>

#include <gtest/gtest-spi.h>

#include "tests/support/fake_board.h"
#include "tests/support/fake_services.h"
#include "game/rules.h"
#include "tests/model/model.h"

namespace model {

namespace {

using game::Display;
using game::testing::FakeBoard;
using game::testing::FakeServices;

// Drawn when a rule draws more often than the model says; any value will do.
constexpr std::int32_t SpareDraw = 4;

// One run of the program: the rules' state on a fake board, with fake services.
class Program {
public:
    // The board is built on the state, so both must exist before the rules initialise them; the
    // member order below sees to that.
    Program() { game::InitGame(m_state, m_board, m_services); }

    // Performs the action as the player would, on the rules' own board. Whether a button is
    // visible or the bar enabled is asked of that board and not of the model, so a wrong
    // visibility in either shows up as a difference. The counters are noted first because world()
    // reports messages and focus changes for this action alone.
    void apply(const Action& action)
    {
        m_messagesBefore = m_services.messages.size();
        m_focusBefore = m_board.focusEdit1Count;
        // The first draw is the one the model was told of. The second is there for a rule that
        // draws once too often: world() then counts two draws taken instead of one, and the
        // comparison can show it.
        m_services.draws = {drawOf(action), SpareDraw};
        m_drawsGiven = m_services.draws.size();
        std::visit(Overloaded{
                       [&](const Turn& turn) {
                           // With no guess the field keeps its text from earlier actions. Field
                           // and switch must both be set before the turn is played.
                           if (turn.guess)
                               m_board.edit1 = *turn.guess;
                           m_board.checkBox1 = turn.super;
                           game::PlayTurn(m_state, m_board, m_services);
                       },
                       [&](const BarGesture& gesture) {
                           if (!m_board.scrollBar1.enabled())
                               return;
                           // The positions are worked out once, from where the bar stands before
                           // the gesture; later moves do not shift them.
                           for (auto position : barPositions(gesture, m_board.scrollBar1.position())) {
                               // A move can disable the bar, so this is asked again before each
                               // one: in a drag through 5 and 9, if 5 is accepted and disables the
                               // bar, 9 is not tried.
                               if (!m_board.scrollBar1.enabled())
                                   break;
                               m_board.playerMovesBar(position);
                           }
                       },
                       [&](const SetWordPress& press) {
                           if (!m_board.visible.at(game::Action::Button2))
                               return;
                           if (press.word)
                               m_board.edit1 = *press.word;
                           game::SetWord(m_state, m_board);
                       },
                       [&](const HintPress&) {
                           if (m_board.visible.at(game::Action::Button3))
                               game::TakeHint(m_state, m_board, m_services);
                       },
                       [&](const BuyPointPress&) {
                           if (m_board.visible.at(game::Action::Button4))
                               game::BuyPoint(m_state, m_board);
                       },
                       [&](const BuyMovesPress&) { game::BuyMoves(m_state, m_board); },
                       [&](const Jump& jump) { land(jump, m_state.Money, m_state.Points, m_state.MovesLeft); },
                   },
                   action);
    }

    // Gathers the rules' side into the same form as the model's prediction: values from the state,
    // the rest from the board and services. Messages, draws and focus are counted from the last
    // apply(); before the first one, the message and focus marks are 0, so whatever start-up
    // produced is included.
    World world() const
    {
        World world = withValues(m_state);
        // The index doubles as the enum value, so the order of captions must match Display, just
        // as visible must match game::Action below.
        for (std::size_t i = 0; i < world.captions.size(); ++i)
            world.captions[i] = m_board.caption(static_cast<Display>(i));
        world.edit1 = m_board.edit1;
        world.barPosition = m_board.scrollBar1.position();
        world.barEnabled = m_board.scrollBar1.enabled();
        for (std::size_t i = 0; i < world.visible.size(); ++i)
            world.visible[i] = m_board.visible.at(static_cast<game::Action>(i));
        // The service's list keeps growing through the run, so only the part added since the
        // action began is copied.
        world.messages.assign(m_services.messages.begin() + static_cast<std::ptrdiff_t>(m_messagesBefore),
                              m_services.messages.end());
        world.drawsTaken = static_cast<int>(m_drawsGiven - m_services.draws.size());
        world.focusEdit1 = m_board.focusEdit1Count - m_focusBefore;
        world.ended = m_services.ends > 0;
        world.seeds = m_services.seeds;
        return world;
    }

private:
    // Actions that carry no draw get the spare value, so a rule that draws unexpectedly still
    // receives something.
    static std::int32_t drawOf(const Action& action)
    {
        if (const auto* turn = std::get_if<Turn>(&action))
            return turn->draw;
        if (const auto* hint = std::get_if<HintPress>(&action))
            return hint->draw;
        return SpareDraw;
    }

    // Members are initialised in the order declared: the state has to stay ahead of the board that
    // is constructed from it.
    game::GameState m_state;
    FakeBoard m_board{m_state};
    FakeServices m_services;
    std::size_t m_messagesBefore = 0;
    int m_focusBefore = 0;
    std::size_t m_drawsGiven = 0;
};

// The model and the rules, always in step: one action at a time, a new
// program on both sides as soon as the program ends.
class SideBySide {
public:
    explicit SideBySide(const Predict& predict) : m_predict(predict) {}

    const World& model() const { return m_model; }
    bool freshProgram() const { return m_fresh; }

    // What differs after the start-up.
    std::vector<std::string> start() { return restart(); }

    // What differs after the action, including anything the fake board
    // reported as impossible.
    std::vector<std::string> step(const Action& action)
    {
        ::testing::TestPartResultArray complaints;
        std::vector<std::string> out;
        {
            // While this object lives, test failures raised on this thread go into the array
            // instead of failing the running test. Shrinking depends on it, since it replays
            // failing sequences many times. The inner block ends the interception before the array
            // is read.
            const ::testing::ScopedFakeTestPartResultReporter catcher(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &complaints);
            // The prediction builds on the model's previous world, never on the rules' result, so
            // the two sides stay independent.
            m_model = m_predict(m_model, action);
            m_rules->apply(action);
            out = differences(m_model, m_rules->world());
        }
        // A complaint counts as a difference even when both worlds are equal.
        for (int i = 0; i < complaints.size(); ++i)
            out.push_back(std::string("the board reported: ") + complaints.GetTestPartResult(i).message());
        // Must come before the restart, which sets the flag again for the new program.
        m_fresh = false;
        // Restarts only after a step without differences, so a disagreement on the last action is
        // returned instead of being replaced by the start-up comparison.
        if (out.empty() && m_model.ended)
            out = restart();
        return out;
    }

private:
    std::vector<std::string> restart()
    {
        m_rules = std::make_unique<Program>();
        m_model = Model::started();
        m_fresh = true;
        return differences(m_model, m_rules->world());
    }

    // Held by reference: the caller's function must outlive this object.
    const Predict& m_predict;
    World m_model;
    std::unique_ptr<Program> m_rules;
    bool m_fresh = true;
};

}  // namespace

// Plays up to count actions and stops at the first difference. The result holds the actions so
// far, the last being the one that disagreed; an empty list means the sides differed at start-up.
// With a count of 0 only the start-up is compared.
std::optional<Disagreement> playRandomly(std::uint64_t seed, long count, const Predict& predict)
{
    SideBySide sides(predict);
    Disagreement found;
    found.differences = sides.start();
    RandomPlayer player(seed);
    for (long i = 0; i < count && found.differences.empty(); ++i) {
        // The player sees the model's world, which up to here has shown no difference from the
        // rules'. The action is recorded before it is made, so the list includes the one that
        // fails.
        found.actions.push_back(player.next(sides.model(), sides.freshProgram()));
        found.differences = sides.step(found.actions.back());
    }
    if (found.differences.empty())
        return std::nullopt;
    return found;
}

// Runs a fixed sequence from a new program. It stops at the first difference, so the returned list
// can be shorter than the one given; the shrinking steps gain from that cut.
std::optional<Disagreement> replay(const std::vector<Action>& actions, const Predict& predict)
{
    SideBySide sides(predict);
    Disagreement found;
    found.differences = sides.start();
    for (std::size_t i = 0; i < actions.size() && found.differences.empty(); ++i) {
        found.actions.push_back(actions[i]);
        found.differences = sides.step(actions[i]);
    }
    if (found.differences.empty())
        return std::nullopt;
    return found;
}

namespace {

// Delta debugging: try dropping each of `parts` chunks, finer and finer until
// the chunks are single actions and none can go.
Disagreement deltaDebug(Disagreement shortest, const Predict& predict)
{
    std::size_t parts = 2;
    while (shortest.actions.size() >= 2) {
        const auto& actions = shortest.actions;
        // Rounded up, so the chunks cover the whole sequence: 7 actions in 2 parts make chunks of
        // 4 and 3. The last chunk may be short, hence the min() below.
        const std::size_t chunk = (actions.size() + parts - 1) / parts;
        bool dropped = false;
        for (std::size_t start = 0; start < actions.size() && !dropped; start += chunk) {
            std::vector<Action> candidate(actions.begin(), actions.begin() + static_cast<std::ptrdiff_t>(start));
            candidate.insert(candidate.end(), actions.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, actions.size())),
                             actions.end());
            // Any disagreement is accepted, not only the one that shrinking started from.
            if (auto found = replay(candidate, predict)) {
                shortest = std::move(*found);
                // With one chunk gone, one part fewer keeps the chunk size about the same: 8
                // actions in 4 parts become 6 in 3, still 2 each.
                parts = std::max<std::size_t>(parts - 1, 2);
                dropped = true;
            }
        }
        if (!dropped) {
            // As many parts as actions means single actions were tried and none could go.
            // Otherwise the parts double up to that limit: for 7 actions, 2, 4, then 7.
            if (parts >= shortest.actions.size())
                break;
            parts = std::min(parts * 2, shortest.actions.size());
        }
    }
    return shortest;
}

// Every subsequence of 1, 2, ... actions while there are few enough of them:
// finds the short sequences that chunk removal cannot reach, when each step
// towards them alone would make the disagreement vanish.
std::optional<Disagreement> fewestActions(const std::vector<Action>& actions, const Predict& predict)
{
    constexpr double MostReplays = 3000;
    const std::size_t n = actions.size();
    double subsequences = 1;
    for (std::size_t k = 1; k < n; ++k) {
        // Steps from one binomial coefficient to the next. For 20 actions the counts are 20, 190,
        // 1140 and 4845, so sequences of up to 3 are tried and the search stops at 4. The limit
        // applies to each length separately, not to the total.
        subsequences = subsequences * static_cast<double>(n - k + 1) / static_cast<double>(k);
        if (subsequences > MostReplays)
            break;
        std::vector<std::size_t> chosen(k);
        for (std::size_t i = 0; i < k; ++i)
            chosen[i] = i;
        for (;;) {
            std::vector<Action> candidate;
            for (auto i : chosen)
                candidate.push_back(actions[i]);
            if (auto found = replay(candidate, predict))
                return found;
            // The next choice in lexicographic order.
            std::size_t i = k;
            // Skips the trailing indices that are already as high as they go. With n = 5 and k = 3
            // the highest are 2, 3, 4, so {0, 3, 4} stops at the first index and becomes {1, 2,
            // 3}.
            while (i > 0 && chosen[i - 1] == n - k + i - 1)
                --i;
            // Each index is at its highest, so this length is exhausted.
            if (i == 0)
                break;
            ++chosen[i - 1];
            for (std::size_t j = i; j < k; ++j)
                chosen[j] = chosen[j - 1] + 1;
        }
    }
    return std::nullopt;
}

// The actions since the program last started: what came before cannot matter
// unless the rules and the model disagree on when it ended.
std::vector<Action> sinceLastStart(const std::vector<Action>& actions, const Predict& predict)
{
    World world = Model::started();
    std::size_t start = 0;
    // The last action is left out: if it ended the program too, the start would move past it and
    // nothing would remain to replay.
    for (std::size_t i = 0; i + 1 < actions.size(); ++i) {
        world = predict(world, actions[i]);
        if (world.ended) {
            world = Model::started();
            start = i + 1;
        }
    }
    return {actions.begin() + static_cast<std::ptrdiff_t>(start), actions.end()};
}

// A long way to a few values, replaced by setting them directly: most
// disagreements hinge on the money, the points or the moves alone.
std::optional<Disagreement> jumpAhead(const std::vector<Action>& actions, const Predict& predict)
{
    std::vector<World> before;
    World world = Model::started();
    for (const auto& action : actions) {
        // Mirrors the restart in SideBySide, so before[i] is the world in which action i is made.
        if (world.ended)
            world = Model::started();
        before.push_back(world);
        world = predict(world, action);
    }
    // From the shortest tail; one jump and the tail must beat the whole.
    for (std::size_t start = actions.size(); start-- > 2;) {
        // Only these three values carry over; everything else is as after start-up, so the replay
        // has to confirm that the disagreement survives. With 5 actions the tails start at 4, 3
        // and 2, giving candidates of 2, 3 and 4 actions.
        std::vector<Action> candidate{Jump{before[start].money, before[start].points, before[start].movesLeft}};
        candidate.insert(candidate.end(), actions.begin() + static_cast<std::ptrdiff_t>(start), actions.end());
        if (auto found = replay(candidate, predict))
            return found;
    }
    return std::nullopt;
}

// Simpler forms of an action: a drag through one position fewer, a jump that
// sets one value fewer.
std::vector<Action> simpler(const Action& action)
{
    std::vector<Action> out;
    if (const auto* drag = std::get_if<BarGesture>(&action); drag && drag->through.size() > 1) {
        for (std::size_t i = 0; i < drag->through.size(); ++i) {
            BarGesture fewer = *drag;
            fewer.through.erase(fewer.through.begin() + static_cast<std::ptrdiff_t>(i));
            out.emplace_back(std::move(fewer));
        }
    }
    if (const auto* jump = std::get_if<Jump>(&action)) {
        // Counts the values set, so that the last one is not removed. A jump with money and points
        // yields two forms, one with each; a jump with a single value yields none.
        const int values = jump->money.has_value() + jump->points.has_value() + jump->movesLeft.has_value();
        for (auto value : {&Jump::money, &Jump::points, &Jump::movesLeft}) {
            if (values > 1 && (jump->*value)) {
                Jump fewer = *jump;
                (fewer.*value).reset();
                out.emplace_back(fewer);
            }
        }
    }
    return out;
}

}  // namespace

// Runs the passes from coarse to fine. A pass's result replaces the sequence only if a replay of
// it still disagrees, so the returned actions and differences belong together.
Disagreement shrink(const Disagreement& disagreement, const Predict& predict)
{
    Disagreement shortest = disagreement;
    // If the shortened list no longer disagrees, the full one is kept.
    if (auto found = replay(sinceLastStart(shortest.actions, predict), predict))
        shortest = std::move(*found);
    shortest = deltaDebug(std::move(shortest), predict);
    // Chunks rarely cut exactly where what matters begins: try every tail,
    // shortest first.
    for (std::size_t start = shortest.actions.size(); start-- > 1;) {
        const std::vector<Action> tail(shortest.actions.begin() + static_cast<std::ptrdiff_t>(start), shortest.actions.end());
        if (auto found = replay(tail, predict)) {
            shortest = deltaDebug(std::move(*found), predict);
            // Starts over from the end of the new sequence. This terminates because an accepted
            // tail is at least one action shorter than what it replaces.
            start = shortest.actions.size();
        }
    }
    if (auto found = jumpAhead(shortest.actions, predict))
        shortest = deltaDebug(std::move(*found), predict);
    // Works best on what is already short: up to 13 actions, every shorter length stays within the
    // replay limit.
    if (auto found = fewestActions(shortest.actions, predict))
        shortest = deltaDebug(std::move(*found), predict);
    // Each action as simple as it goes while the sequence still disagrees.
    for (auto& action : shortest.actions) {
        for (bool simplified = true; simplified;) {
            simplified = false;
            for (auto& candidate : simpler(action)) {
                // The simpler form is tried in place; the second swap below puts the old one back
                // if it is rejected.
                std::swap(action, candidate);
                // The length must be unchanged: a replay that stops earlier would bring
                // differences that do not belong to the last action listed.
                if (auto found = replay(shortest.actions, predict); found && found->actions.size() == shortest.actions.size()) {
                    shortest.differences = std::move(found->differences);
                    simplified = true;
                    // The remaining candidates were made from the old form, so the outer loop asks
                    // for new ones.
                    break;
                }
                std::swap(action, candidate);
            }
        }
    }
    return shortest;
}

// Predicts the worlds again from the start, so the lines per action show the model's side only;
// the rules' side appears through the differences at the end.
std::string report(const Disagreement& disagreement, const Predict& predict)
{
    std::string out = "from a newly started program (" + summary(Model::started()) + "):\n";
    World world = Model::started();
    for (std::size_t i = 0; i < disagreement.actions.size(); ++i) {
        // A new program starts here as it does in the replay, while the numbering of the actions
        // runs on.
        if (world.ended)
            world = Model::started();
        world = predict(world, disagreement.actions[i]);
        out += "  " + std::to_string(i + 1) + ". " + describe(disagreement.actions[i]) + "\n";
        out += "       model: " + summary(world);
        for (const auto& message : world.messages)
            out += ", box " + quoted(message);
        out += "\n";
    }
    out += "model and rules differ " +
           (disagreement.actions.empty() ? std::string("at start-up") : "after action " + std::to_string(disagreement.actions.size())) +
           ":\n";
    for (const auto& difference : disagreement.differences)
        out += "  " + difference + "\n";
    return out;
}

}  // namespace model
