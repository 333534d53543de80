// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Every text the rules write, as the player sees it.
#pragma once

#include <string_view>

namespace game::texts {

// Holds the fixed wording of the game's display texts as compile-time UTF-16 views over string
// literals, which live as long as the program, so a view can be copied or kept without owning
// anything.
inline constexpr std::u16string_view Dollar = u"$";
// The leading space is part of the text, so whatever comes before needs none.
inline constexpr std::u16string_view MovesSuffix = u" зделай-10000$";
inline constexpr std::u16string_view RecordPrefix = u"РЕКОРД-";
inline constexpr std::u16string_view WinPrefix = u"выгрыш=";
inline constexpr std::u16string_view SuperWinPrefix = u"+супервыгрыш=";
inline constexpr std::u16string_view LossPrefix = u"прогрыш=";
// The plus sign belongs to the text.
inline constexpr std::u16string_view SuperLossPrefix = u"+суперпрогрыш=";

inline constexpr std::u16string_view EmptyGuess = u"Думай что пишешь";
inline constexpr std::u16string_view Guessed = u"Угадано";
inline constexpr std::u16string_view OutOfMoves = u"Вы не использовали свой шанс";
inline constexpr std::u16string_view Won = u"10000!!!-Вы человек удача";
inline constexpr std::u16string_view GameOver = u"Конец Игры";

}  // namespace game::texts
