// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when it has nowhere to show a window.
#include "desktop/no_window_system.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "desktop/platform.h"

namespace desktop {

namespace {

// Qt's last words before its abort (qguiapplication.cpp, init_platform).
constexpr QLatin1StringView NoPlatformStarted("This application failed to start because no Qt platform plugin");
// What Qt says of the platform it tried: missing altogether, or there but
// unable to start, for the reason it said just before.
constexpr QLatin1StringView PlatformMissing("Could not find the Qt platform plugin \"");
constexpr QLatin1StringView PlatformFailed("Could not load the Qt platform plugin \"");

// A message held back: Qt's, with its type and category, or a line of
// Wayland's client library, which writes to the error output itself.
struct Held {
    std::optional<QtMsgType> type;
    QByteArray category;
    QString text;
};

QtMessageHandler g_previous = nullptr;
QMutex g_lock;
QList<Held> g_held;
QString g_platform;
bool g_platformMissing = false;

// The messages of a window system starting: those of Qt's platforms, and
// the one of Qt's Wayland platform without a category.
bool aboutStarting(const QMessageLogContext& context, const QString& message)
{
    return QByteArrayView(context.category).startsWith("qt.qpa") || message.startsWith(u"Failed to create wl_display");
}

QByteArray whatIsMissing()
{
    const QByteArray platform = g_platform.toUtf8();
    if (g_platformMissing)
        return "Qt has no window system called \"" + platform + "\" (QT_QPA_PLATFORM)";
    if (platform == "xcb") {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            return "no X display is named (DISPLAY is not set)";
        return "the X display \"" + display + "\" does not answer or refuses the program";
    }
    if (platform.startsWith("wayland")) {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !qgetenv("WAYLAND_DISPLAY").startsWith('/'))
            return "no Wayland compositor can be found (XDG_RUNTIME_DIR is not set)";
        const QByteArray socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0")).toUtf8();
        return "no Wayland compositor answers at \"" + socket + '"';
    }
    return "the window system \"" + platform + "\" cannot start";
}

[[noreturn]] void endWithoutWindowSystem()
{
    std::fprintf(stderr, "The program ends, having nowhere to show its window: %s.\n", whatIsMissing().constData());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void noteTriedPlatform(const QString& message)
{
    for (const auto start : {PlatformMissing, PlatformFailed}) {
        if (message.startsWith(start)) {
            g_platformMissing = start == PlatformMissing;
            g_platform = message.mid(start.size(), message.indexOf(u'"', start.size()) - start.size());
        }
    }
}

void holdLine(const QByteArray& line)
{
    const QMutexLocker locker(&g_lock);
    g_held.append({std::nullopt, {}, QString::fromLocal8Bit(line)});
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(NoPlatformStarted)) {
        const QMutexLocker locker(&g_lock);
        endWithoutWindowSystem();
    }
    if (type == QtFatalMsg || !aboutStarting(context, message)) {
        g_previous(type, context, message);
        return;
    }
    const QMutexLocker locker(&g_lock);
    noteTriedPlatform(message);
    g_held.append({type, context.category, message});
}

}  // namespace

void endAtOnceWithoutWindowSystem()
{
    g_previous = qInstallMessageHandler(onQtMessage);
    detail::holdWindowSystemLog(holdLine);
}

void windowSystemStarted()
{
    if (!g_previous)
        return;
    detail::holdWindowSystemLog(nullptr);
    qInstallMessageHandler(g_previous);
    QList<Held> held;
    {
        const QMutexLocker locker(&g_lock);
        held = std::exchange(g_held, {});
    }
    for (const Held& message : held) {
        if (message.type) {
            g_previous(*message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.constData()),
                       message.text);
        } else {
            std::fputs(message.text.toLocal8Bit().constData(), stderr);
        }
    }
    g_previous = nullptr;
}

}  // namespace desktop
