// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Workaround, Qt 6.4: no runtime folder of Qt's own where the session has none.
//
// What breaks without it: Qt 6.4 asks, while QGuiApplication makes its
// platform, whether the program runs in a Flatpak sandbox by looking for
// "flatpak-info" in QStandardPaths::RuntimeLocation. Where XDG_RUNTIME_DIR
// names no private folder of the user (unset, as under su, in a container or
// a bare X session), that location is QDir::tempPath() + "/runtime-" + the
// user's name, which QStandardPaths makes when it is not there:
// /tmp/runtime-$USER is left behind by a program that writes no file.
// Upstream: qtbase v6.4.2, src/gui/kernel/qguiapplication.cpp,
// checkNeedPortalSupport(); later Qt looks for the sandbox's /.flatpak-info
// instead and makes nothing. No report is known.
// What it does: while the application object is made, such a program's
// temporary folder is /dev/null: no folder can be made in it, so
// QStandardPaths finds no runtime folder and makes none (the answer, no
// sandbox, is the same), and its two warnings about it are not shown.
// Nothing else the program uses asks for the runtime folder.
// Shown by: e2e.leavesNothingBehindWithoutSessionBusOrRuntimeFolder and
// e2e.writesNoFileWithoutRuntimeFolder.
// When it can go: once the program no longer builds with a Qt that asks the
// runtime folder there (Debian 12 has 6.4.2; Debian 13's 6.8 does not ask).
// Installed by app::GameApplication, around the application object's making.
#pragma once

namespace desktop::workaround {

// Call right before the application object is made; where the session
// names a private runtime folder it does nothing.
void standInForMissingRuntimeFolder();

// Call right after the application object is made: the temporary folder
// and Qt's messages are as they were before the stand-in.
void endRuntimeFolderStandIn();

}  // namespace desktop::workaround
