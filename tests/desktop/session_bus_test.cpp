// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a session bus answers: a bus that answers, one that never does, and the
// addresses D-Bus writes.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "desktop/session_bus_linux.h"

namespace {

using namespace std::chrono_literals;

// A listening socket, served on a thread of its own: it answers the first
// line of an authentication as a bus does, or takes the connection and says
// nothing, as a stopped bus does.
class FakeBus {
public:
    FakeBus(const QByteArray& path, bool abstract, bool answers) : m_answers(answers)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un name{};
        name.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(name.sun_path + offset, path.constData(), static_cast<std::size_t>(path.size()));
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                                   static_cast<std::size_t>(path.size()));
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&name), length), 0);
        EXPECT_EQ(::listen(m_fd, 8), 0);
        m_serving = std::thread([this] { serve(); });
    }
    ~FakeBus()
    {
        ::shutdown(m_fd, SHUT_RDWR);
        m_serving.join();
        ::close(m_fd);
    }
    FakeBus(const FakeBus&) = delete;
    FakeBus& operator=(const FakeBus&) = delete;

    std::string firstLine() const
    {
        m_done.wait(false);
        return m_firstLine;
    }

private:
    void serve()
    {
        const int connection = ::accept(m_fd, nullptr, nullptr);
        if (connection < 0)
            return;
        char received[256] = {};
        const ssize_t read = ::recv(connection, received, sizeof received - 1, 0);
        m_firstLine.assign(received, read > 0 ? static_cast<std::size_t>(read) : 0);
        m_done = true;
        m_done.notify_all();
        if (m_answers) {
            constexpr char Ok[] = "OK 0123456789abcdef0123456789abcdef\r\n";
            ::send(connection, Ok, sizeof Ok - 1, MSG_NOSIGNAL);
        }
        // A silent bus keeps the connection open until the probe gives up.
        char rest[16];
        while (::recv(connection, rest, sizeof rest, 0) > 0) {
        }
        ::close(connection);
    }

    int m_fd = -1;
    bool m_answers;
    std::thread m_serving;
    std::string m_firstLine;
    std::atomic<bool> m_done = false;
};

QByteArray socketIn(const QTemporaryDir& folder, const char* name)
{
    return folder.filePath(QString::fromLatin1(name)).toUtf8();
}

TEST(SessionBusTest, aBusThatAnswersItsAuthenticationAnswers)
{
    const QTemporaryDir folder;
    const QByteArray path = socketIn(folder, "bus");
    const FakeBus bus(path, false, true);
    EXPECT_TRUE(desktop::detail::sessionBusAnswers("unix:path=" + path + ",guid=0123", 2s));
    // As libdbus begins: a NUL byte, then the user's id in hex.
    EXPECT_EQ(bus.firstLine(),
              std::string(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(::getuid()).toHex().toStdString() + "\r\n");
}

TEST(SessionBusTest, aBusThatTakesTheConnectionAndNeverAnswersDoesNotWithinTheTime)
{
    const QTemporaryDir folder;
    const QByteArray path = socketIn(folder, "bus");
    const FakeBus bus(path, false, false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(desktop::detail::sessionBusAnswers("unix:path=" + path, 300ms));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
}

TEST(SessionBusTest, anAbstractSocketAndAnEscapedPathAreReached)
{
    const QTemporaryDir folder;
    const QByteArray abstractName = socketIn(folder, "abstract");
    const FakeBus abstractBus(abstractName, true, true);
    EXPECT_TRUE(desktop::detail::sessionBusAnswers("unix:abstract=" + abstractName.toPercentEncoding("/"), 2s));
    const QByteArray spaced = socketIn(folder, "a bus;here");
    const FakeBus spacedBus(spaced, false, true);
    EXPECT_TRUE(desktop::detail::sessionBusAnswers("unix:path=" + spaced.toPercentEncoding("/"), 2s));
}

TEST(SessionBusTest, theAddressesOfAListAreTriedInTurn)
{
    const QTemporaryDir folder;
    const QByteArray path = socketIn(folder, "bus");
    const FakeBus bus(path, false, true);
    EXPECT_TRUE(desktop::detail::sessionBusAnswers("unix:path=" + socketIn(folder, "none") + ";unix:path=" + path, 2s));
    EXPECT_FALSE(desktop::detail::sessionBusAnswers("unix:path=" + socketIn(folder, "none"), 2s));
}

// Addresses of kinds the probe does not speak are left to libdbus, as before.
TEST(SessionBusTest, anAddressOfAnotherKindIsTakenToAnswer)
{
    for (const char* address : {"tcp:host=localhost,port=1", "autolaunch:", "unixexec:path=/bin/true"})
        EXPECT_TRUE(desktop::detail::sessionBusAnswers(address, 100ms)) << address;
}

}  // namespace
