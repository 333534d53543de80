// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The session's set-up on the Linux desktop: the locale's characters, the session bus.
#include "session_platform.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QFontDatabase>

#include <clocale>
#include <langinfo.h>
#include <thread>

namespace desktop {

namespace {

// Qt keeps every text in UTF-8 whatever the locale, but Xlib writes a
// window's title for the window managers and tools that read the older
// property (WM_NAME) in the locale's character set. With no locale set (a
// service, a container, `env -i`) that is ASCII and the Cyrillic title comes
// out garbled, so the characters' set follows UTF-8 then, in the player's
// language where one is set; numbers, messages and the rest stay as the
// environment has them.
void useUtf8Characters()
{
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 || codeset.compare("utf8", Qt::CaseInsensitive) == 0)
        return;
    QByteArray locale = std::setlocale(LC_CTYPE, nullptr);
    for (const char separator : {'.', '@'}) {  // the old encoding, and a variant such as @euro
        if (const qsizetype at = locale.indexOf(separator); at >= 0)
            locale.truncate(at);
    }
    if (!std::setlocale(LC_CTYPE, (locale + ".UTF-8").constData()))
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Before the first picture, Qt asks the session bus whether a screen reader
// is on: the first time any control changes or shows, whether or not the
// program asks too. Connecting can take as long as all the rest before the
// first picture (without a bus address libdbus even starts a bus first), so
// it is done on a thread of its own while this one reads the fonts, which the
// windows' first text needs too. Both are done when the windows are made.
void connectSessionBusWhileReadingFonts()
{
    std::thread bus([] { QDBusConnection::sessionBus(); });
    QFontDatabase::families();
    bus.join();
}

}  // namespace

void detail::setUpPlatformSession()
{
    // Before any other thread of ours starts: the locale is the process's.
    useUtf8Characters();
    connectSessionBusWhileReadingFonts();
}

}  // namespace desktop
