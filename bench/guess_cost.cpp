// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// What the rules' part of a turn costs with the longest guess the field
// holds (32767 UTF-16 code units), against one copy of that guess: the turn
// reads the field and compares it with a secret as long that differs only in
// its last character, so it cannot stop early.
// A turn with a one-character guess gives the turn's own cost, which the
// size of the guess does not change.
// Usage: guess_cost [RUNS]   (prints the medians in microseconds: the turn
// with the longest guess, with a short guess, and the copy)
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/U.h"
#include "app/game_application.h"
#include "game/services.h"

namespace {

// No boxes and no end: only the turn itself is measured.
class QuietServices final : public game::Services {
public:
    void showMessage(std::u16string_view) override {}
    std::int32_t drawRandom() override { return 0; }
    void seedRandom() override {}
    void endProgram() override {}
};

template <typename F>
double microseconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[])
{
    // Two turns a run, fewer than a game has moves: the last move would empty the secret.
    const int runs = std::clamp(argc > 1 ? std::atoi(argv[1]) : 71, 1, 74);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app::GameApplication application(argv);

    QuietServices services;
    TForm1 form(services);
    form.show();
    auto* edit1 = form.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    auto* start = form.findChild<QPushButton*>(QStringLiteral("Button1"));
    auto* setWord = form.findChild<QPushButton*>(QStringLiteral("Button2"));

    // As long as the field holds; the secret differs from the guess in its last unit.
    const QString guess(edit1->maxLength(), QChar(u'7'));
    QString secret = guess;
    secret.back() = QChar(u'8');
    edit1->setText(secret);
    setWord->click();
    QCoreApplication::processEvents();

    std::vector<double> turns;
    std::vector<double> shortTurns;
    std::vector<double> copies;
    std::u16string copy;
    for (int run = 0; run < runs; ++run) {
        edit1->setText(guess);
        QCoreApplication::processEvents();
        // Whichever goes second finds the guess in the cache: take turns.
        const auto copyOnce = [&] {
            copies.push_back(microseconds([&] { copy = edit1->text().toStdU16String(); }));
            copy.clear();
            copy.shrink_to_fit();
        };
        if (run % 2 == 0)
            copyOnce();
        turns.push_back(microseconds([&] { start->click(); }));
        if (run % 2 == 1)
            copyOnce();
        edit1->setText(QStringLiteral("7"));
        QCoreApplication::processEvents();
        shortTurns.push_back(microseconds([&] { start->click(); }));
    }
    if (form.state().Secret.size() != static_cast<std::size_t>(secret.size()) || edit1->text() != QStringLiteral("7")) {
        std::fputs("guess_cost: the turns did not run as wrong guesses of the field's length\n", stderr);
        return 1;
    }
    std::printf("%.1f %.1f %.1f\n", median(turns), median(shortTurns), median(copies));
    return 0;
}
