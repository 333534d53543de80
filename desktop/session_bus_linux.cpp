// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the session bus answers, asked without libdbus.
#include "desktop/session_bus_linux.h"

#include <QByteArrayList>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace desktop::detail {

namespace {

using Clock = std::chrono::steady_clock;

// The socket of one address of D-Bus's syntax ("unix:path=/run/user/1000/bus,guid=…");
// values are percent-escaped (dbus-address.c).
struct UnixAddress {
    QByteArray path;
    bool abstract = false;
};

std::optional<UnixAddress> unixAddress(const QByteArray& entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray& pair : entry.mid(5).split(',')) {
        for (const auto& [key, abstract] : {std::pair{QByteArrayView("path="), false}, {"abstract=", true}}) {
            if (pair.startsWith(key))
                return UnixAddress{QByteArray::fromPercentEncoding(pair.mid(key.size())), abstract};
        }
    }
    return std::nullopt;
}

class Socket {
public:
    Socket() : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Waits until the socket is ready for events, or the deadline passes.
bool readyBy(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd watched{fd, events, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// Connects without waiting: a bus there that does not take connections (its
// queue full) is one that does not answer.
bool connectTo(const Socket& socket, const UnixAddress& address)
{
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const std::size_t offset = address.abstract ? 1 : 0;
    const auto size = static_cast<std::size_t>(address.path.size());
    if (socket.fd() < 0 || size == 0 || offset + size >= sizeof name.sun_path)
        return false;
    std::memcpy(name.sun_path + offset, address.path.constData(), size);
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + size);
    return ::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&name), length) == 0;
}

// Sends the authentication's first line, as libdbus does (dbus-auth.c: a NUL
// byte, then AUTH EXTERNAL with the user's id in hex); any line back (OK,
// REJECTED, ERROR) is an answer.
bool answers(const UnixAddress& address, Clock::time_point deadline)
{
    const Socket socket;
    if (!connectTo(socket, address))
        return false;
    const QByteArray hello =
        QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex() + "\r\n";
    if (!readyBy(socket.fd(), POLLOUT, deadline) ||
        ::send(socket.fd(), hello.constData(), static_cast<std::size_t>(hello.size()), MSG_NOSIGNAL) != hello.size())
        return false;
    QByteArray reply;
    while (!reply.contains("\r\n")) {
        if (!readyBy(socket.fd(), POLLIN, deadline))
            return false;
        char chunk[256];
        const ssize_t read = ::recv(socket.fd(), chunk, sizeof chunk, 0);
        if (read == 0 || (read < 0 && errno != EINTR && errno != EAGAIN))
            return false;
        if (read > 0)
            reply.append(chunk, read);
    }
    return true;
}

}  // namespace

bool sessionBusAnswers(const QByteArray& address, std::chrono::milliseconds within)
{
    const Clock::time_point deadline = Clock::now() + within;
    for (const QByteArray& entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const std::optional<UnixAddress> socket = unixAddress(entry);
        if (!socket || answers(*socket, deadline))
            return true;
    }
    return false;
}

}  // namespace desktop::detail
