// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing and printing worlds.
#include "tests/model/world.h"

#include <cstdio>
#include <string_view>

#include "tests/facts/window_facts.h"

namespace model {

namespace {

// Turns worlds into text a person can read in a test failure. differences goes through two worlds
// field by field and adds a line for each field that is unequal, so an empty list means agreement.
// Texts pass through quoted, which takes UTF-16 units, joins surrogate pairs and writes UTF-8,
// with escapes for what would be invisible or invalid. summary prints the main values of one world
// on a single line.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // Two bytes carry 5 and 6 bits: U+0416 becomes D0 96.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Four bytes carry 3, 6, 6 and 6 bits: U+1F600 becomes F0 9F 98 80.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendEscape(std::string& out, char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "\\u{%X}", static_cast<unsigned>(c));
    out += buffer;
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Names are built only for what differs: a run compares millions of worlds.
template <typename T>
void compare(std::vector<std::string>& out, std::string_view name, const T& model, const T& rules,
             const char* suffix = "")
{
    // Flags go through std::to_string as well and show as 1 or 0.
    if (model != rules)
        out.push_back(std::string(name) + suffix + ": model " + std::to_string(model) + ", rules " + std::to_string(rules));
}

// Texts pick this overload over the template, whose std::to_string does not take them.
void compare(std::vector<std::string>& out, std::string_view name, const Text& model, const Text& rules)
{
    if (model != rules)
        out.push_back(std::string(name) + ": model " + quoted(model) + ", rules " + quoted(rules));
}

// Each text is quoted, so no boxes at all, [], can be told from one box with an empty text, [""].
std::string listed(const std::vector<Text>& texts)
{
    std::string out = "[";
    for (const auto& text : texts)
        out += (out.size() > 1 ? ", " : "") + quoted(text);
    return out + "]";
}

}  // namespace

std::string quoted(const Text& text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Each half gives 10 bits above 0x10000: D83D and DE00 add 0xF400 and 0x200, which
            // makes U+1F600. The low half is then skipped, or it would be printed again as an
            // unpaired one.
            appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (c < 0x20 || c == 0x7F || isHighSurrogate(c) || isLowSurrogate(c)) {
            // A surrogate without its partner has no valid UTF-8 form, so it is shown by number
            // like the control characters.
            appendEscape(out, c);
        } else if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            appendUtf8(out, c);
        }
    }
    return out + "\"";
}

// Fills in only the six values of the game state; the window fields keep the defaults of World and
// are not ready for comparison until set elsewhere.
World withValues(const game::GameState& state)
{
    World world;
    world.secret = state.Secret;
    world.stake = state.Stake;
    world.points = state.Points;
    world.money = state.Money;
    world.movesLeft = state.MovesLeft;
    world.record = state.Record;
    return world;
}

// Only the displays have a caption that varies with the world; any other control is answered from
// the facts about the window.
Text caption(const World& world, std::string_view label)
{
    for (std::size_t i = 0; i < facts::DisplayNames.size(); ++i) {
        if (facts::DisplayNames[i] == label)
            return world.captions[i];
    }
    return Text(facts::mainWindowControl(label).caption);
}

// The model's world must come first, or the lines name the wrong side. A field added to World has
// to be added here too, or a disagreement in it goes unnoticed.
std::vector<std::string> differences(const World& model, const World& rules)
{
    std::vector<std::string> out;
    compare(out, "Secret", model.secret, rules.secret);
    compare(out, "Stake", model.stake, rules.stake);
    compare(out, "Points", model.points, rules.points);
    compare(out, "Money", model.money, rules.money);
    compare(out, "MovesLeft", model.movesLeft, rules.movesLeft);
    compare(out, "Record", model.record, rules.record);
    for (std::size_t i = 0; i < model.captions.size(); ++i)
        compare(out, facts::DisplayNames[i], model.captions[i], rules.captions[i]);
    compare(out, "Edit1", model.edit1, rules.edit1);
    compare(out, "ScrollBar1 position", model.barPosition, rules.barPosition);
    compare(out, "ScrollBar1 enabled", model.barEnabled, rules.barEnabled);
    for (std::size_t i = 0; i < model.visible.size(); ++i)
        compare(out, facts::ActionNames[i], model.visible[i], rules.visible[i], " visible");
    // The boxes are compared as a list, so the same texts in another order are a difference.
    if (model.messages != rules.messages)
        out.push_back("message boxes: model " + listed(model.messages) + ", rules " + listed(rules.messages));
    compare(out, "random draws", model.drawsTaken, rules.drawsTaken);
    compare(out, "Edit1 focused", model.focusEdit1, rules.focusEdit1);
    compare(out, "program ended", model.ended, rules.ended);
    compare(out, "random seedings", model.seeds, rules.seeds);
    return out;
}

// Leaves out captions, button visibility and message boxes, so two worlds with the same summary
// can still differ.
std::string summary(const World& world)
{
    return "Secret " + quoted(world.secret) + ", Stake " + std::to_string(world.stake) + ", Points " +
           std::to_string(world.points) + ", Money " + std::to_string(world.money) + ", MovesLeft " +
           std::to_string(world.movesLeft) + ", Record " + std::to_string(world.record) + ", bar " +
           std::to_string(world.barPosition) + (world.barEnabled ? "" : " (locked)") + ", Edit1 " +
           quoted(world.edit1) + (world.ended ? ", program ended" : "");
}

}  // namespace model
