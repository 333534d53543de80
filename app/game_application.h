// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object, set up as the game runs it.
#pragma once

#include <QApplication>

namespace app {

namespace detail {

// What must hold before Qt's application object exists: the platform's own
// environment, and the one argument Qt is handed.
struct BeforeApplication {
    explicit BeforeApplication(char** argv);
    int argc;
};

}  // namespace detail

// The one set-up of the application, for the game and for everything that
// runs its windows (the tests' mains, the facts generator, the benchmarks):
// the window system and the session prepared, then the application object,
// the accessibility bus, the desktop session, the controls, and the game's
// name and desktop entry; with the workarounds that must come with the
// application object's making (desktop/workarounds/).
//
// Qt is handed the program's name alone, so its own command-line options
// (-reverse, -style, -stylesheet FILE, ...) change nothing; its environment
// variables (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) still do.
class GameApplication : private detail::BeforeApplication, public QApplication {
public:
    explicit GameApplication(char** argv);
};

}  // namespace app
