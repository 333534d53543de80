// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows as a player meets them, written out by hand for every test to
// read: a change of the forms that this table does not make fails a test.
#pragma once

#include <array>
#include <ostream>
#include <string_view>

#include "game/board.h"

namespace facts {

enum class Kind { Label, Button, Field, Bar, CheckBox };

struct Rect {
    int x, y, width, height;
};

struct Size {
    int width, height;
};

struct Control {
    std::string_view name;
    Kind kind;
    Rect geometry;        // in the window's client area, device-independent pixels
    bool sizedToText;     // grows to its caption: only the place counts
    std::u16string_view caption;  // what the form shows before the game first writes it
    std::u16string_view hint;
    std::u16string_view accessibleName;  // empty: named by its caption
};

struct Window {
    std::string_view name;
    std::u16string_view title;
    Size clientSize;  // held at this size
};

// --- The main window, TForm1 ---

inline constexpr Window MainWindow{"Form1", u"ШАНСОЛЁТ", {523, 272}};
// The size it was designed at, from which it is centred on the desktop.
inline constexpr Size MainWindowDesignedClientSize{427, 229};

inline constexpr std::array<Control, 19> MainWindowControls{{
    {"Label1", Kind::Label, {130, 163, 105, 13}, false, u"Здесь будет все", u"", u""},
    {"Label2", Kind::Label, {20, 33, 20, 20}, false, u"", u"Количество  раз угадано", u""},
    {"Label3", Kind::Label, {0, 130, 63, 24}, true, u"Ставка", u"", u""},
    {"Label4", Kind::Label, {65, 130, 40, 27}, false, u"1", u"жмот", u""},
    {"Label5", Kind::Label, {342, 154, 52, 27}, false, u"0", u"Мало", u""},
    {"Label6", Kind::Label, {294, 130, 117, 24}, true, u"Ваши деньги", u"", u""},
    {"Label7", Kind::Label, {254, 59, 163, 20}, false, u"", u"Осталось ходов до конца игры", u""},
    {"Label8", Kind::Label, {312, 33, 97, 24}, false, u"Кол-ходов",
     u"повторная игра добавит до 150 ходов количество угаданных разов", u""},
    {"Label9", Kind::Label, {137, 182, 176, 14}, false, u"", u"хочешь это выграть", u""},
    {"Label10", Kind::Label, {137, 202, 176, 13}, false, u"", u"жалко что-ли", u""},
    {"Label11", Kind::Label, {260, 7, 131, 13}, false, u"", u"тут был рекорд", u""},
    {"Button1", Kind::Button, {111, 98, 137, 52}, false, u"Старт", u"Жми сюда", u""},
    {"Edit1", Kind::Field, {65, 33, 228, 21}, false, u"", u"цифра 1-10 жду", u"Догадка"},
    {"Button2", Kind::Button, {111, 7, 124, 13}, false, u"Загадать слово", u"ваш опонент может вам задать свое слово",
     u""},
    {"Button3", Kind::Button, {124, 65, 124, 14}, false, u"Число (1-10)подсказка", u"У тебя есть одна подсказка", u""},
    {"ScrollBar1", Kind::Bar, {13, 169, 79, 14}, false, u"", u"Ставка изменяется только в +1 или -1 до 26", u"Ставка"},
    {"CheckBox1", Kind::CheckBox, {13, 98, 85, 20}, false, u"Супер игра", u"Ваши шансы могут увеличиться", u""},
    {"Button4", Kind::Button, {13, 189, 85, 20}, false, u"Купить", u"угаданных очков (цена500$)", u""},
    {"Button5", Kind::Button, {312, 85, 85, 20}, false, u"Купить хода", u"попыток  (цена1000$ и 2-бонус очка 10-ходов)",
     u""},
}};

// --- What a screen reader is told besides what it says by itself ---

// After each action of the player, in one announcement: the captions of the
// buttons the action made go away, then every display whose caption it
// changed (and left not empty), in this order, each after the name the
// window gives it: the caption of another label (the one over it) or its
// own hint. The stake is said on every accepted change, the same stake too.
struct SpokenDisplay {
    std::string_view label;
    std::string_view namedBy;  // empty: said as it reads
    bool byHint;               // named by namedBy's hint, not its caption
};

inline constexpr std::array<SpokenDisplay, 8> SpokenDisplays{{
    {"Label1", "", false},
    {"Label2", "Label2", true},
    {"Label5", "Label6", false},
    {"Label7", "Label8", false},
    {"Label11", "", false},
    {"Label4", "Label3", false},
    {"Label9", "", false},
    {"Label10", "", false},
}};

// The parts of one announcement are sentences of their own.
inline constexpr std::u16string_view SpokenSeparator = u". ";

// A purchase changes values the window shows only at the next move: what it
// bought is said as the displays will show it (points, money, moves, named
// as above). One that buys nothing is answered with the hint of this label
// ("Мало") and the values it needs: the money, and for moves the points too.
inline constexpr std::string_view RefusedPurchaseWordFrom = "Label5";

// Tab in the guess field reaches the set-word button, which hands the focus
// straight back: the field is named after the button, the focus having gone
// nowhere a screen reader would say.

// --- The about window, TForm2 ---

inline constexpr Window AboutWindow{"Form2", u"О програме", {361, 278}};
inline constexpr Control AboutHelpButton{"Button1", Kind::Button, {151, 106, 65, 23}, false, u"Help", u"", u""};

// Names a control in a test's name and its failures.
inline void PrintTo(const Control& control, std::ostream* os)
{
    *os << control.name;
}

// The control of that name; a name the table lacks stops the build when
// asked at compile time, and the test at run time.
constexpr const Control& mainWindowControl(std::string_view name)
{
    for (const Control& control : MainWindowControls) {
        if (control.name == name)
            return control;
    }
    throw "no such control in the main window";
}

// --- The rules' names for the controls (game/board.h) ---

inline constexpr std::array<std::string_view, 8> DisplayNames{"Label1", "Label2", "Label4",  "Label5",
                                                             "Label7", "Label9", "Label10", "Label11"};
inline constexpr std::array<std::string_view, 3> ActionNames{"Button2", "Button3", "Button4"};

constexpr std::string_view controlName(game::Display display)
{
    return DisplayNames[static_cast<std::size_t>(display)];
}

constexpr std::string_view controlName(game::Action action)
{
    return ActionNames[static_cast<std::size_t>(action)];
}

}  // namespace facts
