// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when memory or a thread cannot be had.
#include "desktop/shortage.h"

#include <QString>
#include <QStringEncoder>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <span>
#include <system_error>
#include <unistd.h>

#include "desktop/platform.h"

namespace desktop {

namespace {

// The address space the program makes sure of when main() starts, beyond
// what it holds then. On its way to its first picture and through a game it
// maps about 26 MiB more on X11 (Debian 12, optimised build); short of that
// it would end wherever the first allocation failed, and some of the
// libraries it draws with do not end then: they hang, crash or show an empty
// window. A desktop's own theme (GTK's) or a compositor's graphics (Mesa's,
// on Wayland) may take more than this; where that is short, the handlers
// below still end the program where they can.
constexpr std::size_t RoomToPlay = std::size_t{64} << 20;

QtMessageHandler g_qtsOwn = nullptr;
std::terminate_handler g_othersTerminate = nullptr;

// Nothing here may need memory: it is what there is none of.
void write(const char* text)
{
    for (std::size_t left = std::strlen(text); left > 0;) {
        const ssize_t written = ::write(STDERR_FILENO, text, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        left -= static_cast<std::size_t>(written);
    }
}

[[noreturn]] void endForMemory()
{
    write("The program ends: there is not enough memory for it.\n");
    std::_Exit(EXIT_FAILURE);
}

[[noreturn]] void endForThread(const char* reason)
{
    write("The program ends: a thread it needs cannot start (");
    write(reason);
    write(").\n");
    std::_Exit(EXIT_FAILURE);
}

// The reason Qt's warning names last, in parentheses, in the system's words,
// as UTF-8 in the buffer given: nothing here may ask for memory.
void reasonIn(QStringView message, std::span<char> reason)
{
    const qsizetype open = message.indexOf(u'(');
    QStringView inside = open < 0 ? QStringView(u"unknown") : message.sliced(open + 1);
    if (const qsizetype close = inside.indexOf(u')'); close >= 0)
        inside.truncate(close);
    QStringEncoder utf8(QStringConverter::Utf8);
    // Each UTF-16 unit takes at most three bytes; one more ends the text.
    inside.truncate(std::min(inside.size(), static_cast<qsizetype>(reason.size() - 1) / 3));
    *utf8.appendToBuffer(reason.data(), inside) = '\0';
}

// Qt's warning that one of its threads cannot start: "QThread::start: Thread
// creation error (Resource temporarily unavailable)" on Linux,
// "QThread::start: Failed to create thread (...)" on Windows.
bool saysThreadNotStarted(const QString& message)
{
    return message.startsWith(QLatin1StringView("QThread::start: Thread creation error")) ||
           message.startsWith(QLatin1StringView("QThread::start: Failed to create thread"));
}

void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (saysThreadNotStarted(message)) {
        char reason[512];
        reasonIn(message, reason);
        endForThread(reason);
    }
    g_qtsOwn(type, context, message);
}

[[noreturn]] void onTerminate()
{
    if (const std::exception_ptr exception = std::current_exception()) {
        try {
            std::rethrow_exception(exception);
        } catch (const std::bad_alloc&) {
            endForMemory();
        } catch (const std::system_error& error) {
            // What std::thread throws when it cannot start one.
            if (error.code() == std::errc::resource_unavailable_try_again
                || error.code() == std::errc::not_enough_memory)
                endForThread(std::strerror(error.code().value()));
        } catch (...) {
        }
    }
    // The standard library's own: it names the exception, then aborts.
    g_othersTerminate();
    std::abort();
}

}  // namespace

void endAtOnceWhenShort()
{
    if (!detail::addressSpaceHasRoomFor(RoomToPlay))
        endForMemory();
    std::set_new_handler(endForMemory);
    g_othersTerminate = std::set_terminate(onTerminate);
    g_qtsOwn = qInstallMessageHandler(onQtMessage);
}

}  // namespace desktop
