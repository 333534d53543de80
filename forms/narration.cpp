// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees before and after an action, and the words for the difference.
#include "forms/narration.h"

#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "controls/announcer.h"
#include "controls/game_button.h"
#include "game/rules.h"

namespace forms {

namespace {

// The displays in the order their changes are said: the message line, then
// the values of the game, then the stake and what a move could win or cost.
constexpr std::array SaidDisplays{game::Display::Label1, game::Display::Label2,  game::Display::Label5,
                                  game::Display::Label7, game::Display::Label11, game::Display::Label4,
                                  game::Display::Label9, game::Display::Label10};
// The buttons the rules hide: one that goes away is what the player used up.
constexpr std::array HiddenButtons{game::Action::Button2, game::Action::Button3, game::Action::Button4};

// A sight holds what it sees of each list at the list's positions: where an
// entry stands is looked up in its list, never taken from its value in the
// rules' enumeration, so that neither order depends on the other.
constexpr auto SetWord =
    static_cast<std::size_t>(std::ranges::find(HiddenButtons, game::Action::Button2) - HiddenButtons.begin());
static_assert(SetWord < HiddenButtons.size(), "the set-word button is one the rules hide");

using Sight = Narration::Sight;
using Value = Narration::Value;

QString toQString(std::u16string_view text)
{
    return QStringView(text).toString();
}

// The parts of what is said are sentences of their own.
QString spoken(const QStringList& parts)
{
    return parts.join(QStringLiteral(". "));
}

}  // namespace

// What the player sees of the game, and the values behind it that a
// purchase changes without showing them.
struct Narration::Sight {
    std::array<QString, SaidDisplays.size()> captions;
    std::array<bool, HiddenButtons.size()> shown{};
    bool barEnabled = false;
    std::int32_t points = 0;
    std::int32_t money = 0;
    std::int32_t movesLeft = 0;
};

namespace {

Sight sight(const NarratedWindow& window)
{
    Sight seen;
    for (std::size_t i = 0; i < SaidDisplays.size(); ++i)
        seen.captions[i] = window.display(SaidDisplays[i]).text();
    for (std::size_t i = 0; i < HiddenButtons.size(); ++i)
        seen.shown[i] = !window.button(HiddenButtons[i]).isHidden();
    seen.barEnabled = window.stakeBar().isEnabled();
    const game::GameState& state = window.state();
    seen.points = state.Points;
    seen.money = state.Money;
    seen.movesLeft = state.MovesLeft;
    return seen;
}

QString named(const NarratedWindow& window, game::Display display, const QString& text)
{
    const QString name = window.nameOf(display);
    return name.isEmpty() ? text : name + u' ' + text;
}

// The buttons that went away: what the player used up, by its caption.
QStringList gone(const NarratedWindow& window, const Sight& before, const Sight& after)
{
    QStringList captions;
    for (std::size_t i = 0; i < HiddenButtons.size(); ++i) {
        if (before.shown[i] && !after.shown[i])
            captions << window.button(HiddenButtons[i]).text();
    }
    return captions;
}

// The buttons that went away, then every display whose text changed, with
// the name the window gives it; the stake also when the same stake was
// accepted again, as the bar locks on every accepted change.
QString changesSaid(const NarratedWindow& window, const Sight& before, const Sight& after)
{
    QStringList parts = gone(window, before, after);
    for (std::size_t i = 0; i < SaidDisplays.size(); ++i) {
        const game::Display display = SaidDisplays[i];
        const bool stakeAccepted = display == game::Display::Label4 && before.barEnabled && !after.barEnabled;
        if ((after.captions[i] != before.captions[i] || stakeAccepted) && !after.captions[i].isEmpty())
            parts << named(window, display, after.captions[i]);
    }
    // Tab in the guess field reaches the set-word button, which takes the
    // guess as the word and hands the focus straight back to the field: the
    // screen reader heard the focus neither leave nor return, so the field is
    // named here.
    if (before.shown[SetWord] && !after.shown[SetWord] &&
        window.button(game::Action::Button2).enteredBy() == Qt::TabFocusReason)
        parts << window.guessField().accessibleName();
    return spoken(parts);
}

// What a purchase changed, as the displays will show it; when it bought
// nothing, the money display's hint ("Мало": too little) and the values
// the purchase needs.
QString purchaseSaid(const NarratedWindow& window, const Sight& before, const Sight& after,
                     std::initializer_list<Value> needs)
{
    const auto value = [&](Value which) {
        switch (which) {
        case Value::Points: return named(window, game::Display::Label2, toQString(game::pointsText(after.points)));
        case Value::Money: return named(window, game::Display::Label5, toQString(game::moneyText(after.money)));
        case Value::MovesLeft: return named(window, game::Display::Label7, toQString(game::movesText(after.movesLeft)));
        }
        Q_UNREACHABLE();
    };
    QStringList bought;
    if (after.points != before.points)
        bought << value(Value::Points);
    if (after.money != before.money)
        bought << value(Value::Money);
    if (after.movesLeft != before.movesLeft)
        bought << value(Value::MovesLeft);
    if (bought.isEmpty()) {
        bought << window.display(game::Display::Label5).toolTip();
        for (const Value need : needs)
            bought << value(need);
    }
    return spoken(gone(window, before, after) + bought);
}

}  // namespace

Narration::Narration(QWidget* window, std::unique_ptr<const NarratedWindow> view)
    : m_view(std::move(view)), m_announcer(new controls::Announcer(window)), m_before(std::make_unique<Sight>())
{
}

Narration::~Narration() = default;

void Narration::begin()
{
    // A nested action is part of the outermost one, which says what both changed.
    if (m_actionsRunning++ == 0)
        *m_before = sight(*m_view);
}

void Narration::end()
{
    if (endsOutermost())
        m_announcer->announce(changesSaid(*m_view, *m_before, sight(*m_view)));
}

void Narration::endPurchase(std::initializer_list<Value> needs)
{
    if (endsOutermost())
        m_announcer->announce(purchaseSaid(*m_view, *m_before, sight(*m_view), needs));
}

bool Narration::endsOutermost()
{
    Q_ASSERT(m_actionsRunning > 0);
    return --m_actionsRunning == 0;
}

}  // namespace forms
