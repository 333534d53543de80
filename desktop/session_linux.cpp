// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The session on the Linux desktop: the session bus, or doing without one; the locale's
// characters.
#include "desktop/session.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QFontDatabase>

#include <clocale>
#include <langinfo.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "desktop/platform.h"
#include "desktop/session_bus_linux.h"

namespace desktop {

namespace {

// An address of a kind libdbus has no transport for: connecting to it fails
// at once, before any system call (dbus-transport.c, "Unknown address
// type"), and GLib's D-Bus, which Qt's GTK theme loads, refuses it as well.
constexpr char NoBus[] = "disabled:";

// Where libdbus looks for the session bus before it starts one of its own
// (dbus-bus.c, init_session_address; dbus-sysdeps-unix.c,
// _dbus_lookup_user_bus): the address named, else the user's bus, a socket
// of the user's in the runtime folder. Empty where the session has none.
QByteArray sessionBusAddress()
{
    if (const QByteArray named = qgetenv("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty())
        return named;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray socket = runtime + "/bus";
    struct stat status{};
    if (!runtime.isEmpty() && lstat(socket.constData(), &status) == 0 && S_ISSOCK(status.st_mode)
        && status.st_uid == getuid())
        return "unix:path=" + socket.toPercentEncoding("/");
    return {};
}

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
// first picture, so it is done on a thread of its own while this one reads
// the fonts, which the windows' first text needs too. Both are done when the
// windows are made. Without a bus there is nothing to wait for.
void connectSessionBusWhileReadingFonts()
{
    if (doingWithoutSessionBus()) {
        QFontDatabase::families();
        return;
    }
    std::thread bus([] { QDBusConnection::sessionBus(); });
    QFontDatabase::families();
    bus.join();
}

}  // namespace

void prepareSession()
{
    // A bus that does not answer (stopped, hung, a socket nobody serves) is
    // no bus: libdbus would wait for it for ever, before the first window.
    // Its late answer, if one comes, reaches nothing of the program's.
    const QByteArray address = sessionBusAddress();
    if (address.isEmpty() || !detail::sessionBusAnswers(address, detail::SessionBusAnswersWithin))
        qputenv("DBUS_SESSION_BUS_ADDRESS", NoBus);
}

bool doingWithoutSessionBus()
{
    return qgetenv("DBUS_SESSION_BUS_ADDRESS") == NoBus;
}

void detail::setUpPlatformSession()
{
    // Before any other thread of ours starts: the locale is the process's.
    useUtf8Characters();
    connectSessionBusWhileReadingFonts();
}

}  // namespace desktop
