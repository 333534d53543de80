// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// A board without windows: the main window's controls as plain values, obeying
// the same control rules as the real ones. What lies beyond the controls is
// FakeServices (fake_services.h), handed to the rules beside the board.
#pragma once

#include <map>

#include <gtest/gtest.h>

#include "game/board.h"
#include "game/rules.h"
#include "controls/stake_bar_rule.h"
#include "tests/facts/window_facts.h"

namespace game::testing {

// ScrollBar1 as two plain values. The board moves it by the real bar's rule.
class FakeStakeBar {
public:
    std::int32_t position() const { return m_position; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // Sets the scene: the bar stands at the position, and nothing runs.
    void placeAt(std::int32_t position) { m_position = position; }

private:
    std::int32_t m_position = controls::stake_bar_rule::Min;
    bool m_enabled = true;
};

class FakeBoard : public Board {
public:
    explicit FakeBoard(GameState& state) : m_state(state) {}

    // --- The controls, as the player would set them. ---
    Text edit1;
    bool checkBox1 = false;
    FakeStakeBar scrollBar1;
    // The captions the window starts with, before the rules first write.
    std::map<Display, Text> captions = formCaptions();
    std::map<Action, bool> visible{{Action::Button2, true}, {Action::Button3, true}, {Action::Button4, true}};

    // --- What the rules did. ---
    int focusEdit1Count = 0;
    int changeStakeRuns = 0;

    // The player moves the bar: the same path as a move from code.
    void playerMovesBar(std::int32_t position)
    {
        ASSERT_TRUE(scrollBar1.enabled()) << "a disabled bar cannot be moved";
        setScrollBar1Position(position);
    }

    const Text& caption(Display label) const { return captions.at(label); }

    Text edit1Text() const override { return edit1; }
    bool edit1TextEquals(std::u16string_view text) const override { return edit1 == text; }
    void setEdit1Text(std::u16string_view text) override { edit1 = Text(text); }
    void focusEdit1() override { ++focusEdit1Count; }
    bool checkBox1Checked() const override { return checkBox1; }
    std::int32_t scrollBar1Position() const override { return scrollBar1.position(); }
    void setScrollBar1Position(std::int32_t position) override
    {
        controls::stake_bar_rule::moveTo(
            scrollBar1.position(), position, [this] { scrollBar1.setEnabled(true); },
            [this](std::int32_t target) {
                scrollBar1.placeAt(target);
                ++changeStakeRuns;
                ChangeStake(m_state, *this);
            });
    }
    void setScrollBar1Enabled(bool enabled) override { scrollBar1.setEnabled(enabled); }
    void setCaption(Display label, std::u16string_view text) override { captions[label] = Text(text); }
    void setVisible(Action button, bool shown) override { visible[button] = shown; }

private:
    static std::map<Display, Text> formCaptions()
    {
        std::map<Display, Text> captions;
        for (std::size_t i = 0; i < facts::DisplayNames.size(); ++i)
            captions[static_cast<Display>(i)] = Text(facts::mainWindowControl(facts::DisplayNames[i]).caption);
        return captions;
    }

    GameState& m_state;
};

}  // namespace game::testing
