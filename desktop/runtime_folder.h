// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// No runtime folder of Qt's own where the session has none.
//
// Qt 6.4 asks, while QGuiApplication makes its platform, whether the
// program runs in a Flatpak sandbox by looking for "flatpak-info" in
// QStandardPaths::RuntimeLocation (qguiapplication.cpp,
// checkNeedPortalSupport()). Where XDG_RUNTIME_DIR names no private folder
// of the user (unset, as under su, in a container or a bare X session),
// that location is QDir::tempPath() + "/runtime-" + the user's name, which
// QStandardPaths makes when it is not there: /tmp/runtime-$USER, left
// behind. Later Qt looks for the sandbox's /.flatpak-info instead and makes
// nothing; this can go once the program no longer builds with a Qt that
// asks the runtime folder there (Debian 12 has 6.4.2).
//
// While the application object is made, such a program's temporary folder
// is /dev/null: no folder can be made in it, so QStandardPaths finds no
// runtime folder and makes none (the answer, no sandbox, is the same), and
// its two warnings about it are not shown. Nothing else the program uses
// asks for the runtime folder.
#pragma once

namespace desktop {

// Call right before the application object is made; where the session
// names a private runtime folder it does nothing.
void standInForMissingRuntimeFolder();

// Call right after the application object is made: the temporary folder
// and Qt's messages are as they were before the stand-in.
void endRuntimeFolderStandIn();

}  // namespace desktop
