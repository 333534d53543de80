// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U: TForm1, the main window, the whole game board.
#pragma once

#include <QMainWindow>

class QLabel;
class QPushButton;

#include <memory>
#include <vector>

#include "game/board.h"
#include "game/game_state.h"
#include "game/services.h"

namespace Ui {
class TForm1;
}

namespace controls {
class Announcer;
}

// Holds no rules: every handler runs one operation of the game over the one
// GameState of the run, and the rules reach the controls through the Board
// this window provides.
class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // The client area the window is held at, and the one it was designed at
    // (which only its first placement uses). Both are in Qt's device-independent
    // pixels, like every place, size and font height of the forms: under a desktop
    // scale factor of 2 the window holds 1046 × 544 screen pixels and grows as one.
    static constexpr QSize ClientSize{523, 272};
    static constexpr QSize DesignedClientSize{427, 229};

    // Creating the window runs FormCreate, which sets up the first game.
    explicit TForm1(game::Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The window the menu item "О програме" shows; it belongs to this one.
    void setAboutWindow(QWidget* about);

    // The run's game values, for reading only (the displays show them late).
    const game::GameState& state() const { return m_state; }

private slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void ScrollBar1Change();
    void N2Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FormResize();
    void setUpMenuPicture();
    void placeOnDesktop();

    // The rules' view of this window (game::Board), kept apart so that its
    // names cannot hide the window's own (setVisible).
    class Board;

    // One action of the player, and what it changed, said once it is done.
    class Action;
    struct Sight;
    // The game values a purchase needs, said when it buys nothing.
    enum class Value { Points, Money, MovesLeft };
    Sight begin();
    Sight sight() const;
    QStringList gone(const Sight& before, const Sight& after) const;
    QString changesSaid(const Sight& before, const Sight& after) const;
    QString purchaseSaid(const Sight& before, const Sight& after, const std::vector<Value>& needs) const;
    QString named(game::Display display, const QString& text) const;
    QLabel* label(game::Display display) const;
    QPushButton* button(game::Action action) const;

    std::unique_ptr<Ui::TForm1> ui;
    game::Services& m_services;
    QWidget* m_about = nullptr;
    // Placed once, as it is first shown; later showings keep where it is.
    bool m_placed = false;
    game::GameState m_state;
    std::unique_ptr<Board> m_board;
    controls::Announcer* m_announcer;
    int m_actionsRunning = 0;
};
