// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's narration: what an action of the player changed, told to the screen reader.
#pragma once

#include <QString>

#include <initializer_list>
#include <memory>

#include "game/board.h"
#include "game/game_state.h"

class QLabel;
class QWidget;

namespace controls {
class Announcer;
class GameButton;
}  // namespace controls

namespace forms {

// The main window as its narration reads it: the controls the rules write
// to, by the rules' names, and the names the window gives the displays.
class NarratedWindow {
public:
    virtual ~NarratedWindow() = default;

    virtual const QLabel& display(game::Display display) const = 0;
    virtual const controls::GameButton& button(game::Action action) const = 0;
    // The caption over a display, or the hint that names it; empty for a
    // display said as it reads.
    virtual QString nameOf(game::Display display) const = 0;
    virtual const QWidget& stakeBar() const = 0;
    virtual const QWidget& guessField() const = 0;
    virtual const game::GameState& state() const = 0;
};

// One action of the player is a handler, with every handler it runs nested
// (the last move moves the stake bar, which changes the stake): each handler
// calls begin() first and an end last. What the action changed is said once,
// in the game's words, when the outermost one ends: after the boxes it showed
// and the focus it moved, which the screen reader says by itself.
class Narration {
public:
    // The game values a purchase needs, said when it buys nothing.
    enum class Value { Points, Money, MovesLeft };
    // What the player sees, as an action begins and as it ends.
    struct Sight;

    // Speaks about window, whose controls it reads through view.
    Narration(QWidget* window, std::unique_ptr<const NarratedWindow> view);
    ~Narration();
    Narration(const Narration&) = delete;
    Narration& operator=(const Narration&) = delete;

    void begin();
    // Says the buttons that went away, then every display whose text changed.
    void end();
    // Says what a purchase changed as the displays will show it, which they
    // do only at the next move; when it bought nothing, the values it needs.
    void endPurchase(std::initializer_list<Value> needs);

private:
    bool endsOutermost();

    std::unique_ptr<const NarratedWindow> m_view;
    controls::Announcer* m_announcer;
    // What the outermost action began with.
    std::unique_ptr<Sight> m_before;
    int m_actionsRunning = 0;
};

}  // namespace forms
