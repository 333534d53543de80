// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Unit U: TForm1, the main window, the whole game board.
#pragma once

#include <QMainWindow>

class QLabel;

#include <memory>

#include "game/board.h"
#include "game/game_state.h"
#include "game/services.h"

namespace Ui {
class TForm1;
}

namespace controls {
class GameButton;
}

namespace forms {
class Narration;
}

// Holds no rules: every handler runs one operation of the game over the one
// GameState of the run, between the begin and the end of what the screen
// reader is told of it (forms::Narration), and the rules reach the controls
// through the Board this window provides.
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

    // The rules' view of this window (game::Board), and the narration's
    // (forms::NarratedWindow), kept apart so that their names cannot hide the
    // window's own (setVisible).
    class Board;
    class Narrated;

    QLabel* label(game::Display display) const;
    controls::GameButton* button(game::Action action) const;

    std::unique_ptr<Ui::TForm1> ui;
    game::Services& m_services;
    QWidget* m_about = nullptr;
    // Placed once, as it is first shown; later showings keep where it is.
    bool m_placed = false;
    game::GameState m_state;
    std::unique_ptr<Board> m_board;
    std::unique_ptr<forms::Narration> m_narration;
};
