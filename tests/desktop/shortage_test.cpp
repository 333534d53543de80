// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end when memory or a thread cannot be had: one line, status 1, at once.
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "desktop/shortage.h"

namespace {

struct ShortageCase {
    const char* name;
    std::function<void()> shortage;
    std::string line;  // what the error output says, whole
};

void PrintTo(const ShortageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ShortageDeathTest : public ::testing::TestWithParam<ShortageCase> {};

// The error output's last line is exactly that line, however the system ends
// its lines ("\r\n" on Windows); the test program's own start may say
// something before it. A matcher, not a regular expression: GoogleTest's own
// on Windows knows neither groups nor alternatives.
class LastLineIs : public ::testing::MatcherInterface<const std::string&> {
public:
    explicit LastLineIs(std::string line) : m_line(std::move(line)) {}

    bool MatchAndExplain(const std::string& output, ::testing::MatchResultListener*) const override
    {
        std::string_view rest(output);
        if (!rest.ends_with('\n'))
            return false;
        rest.remove_suffix(1);
        if (rest.ends_with('\r'))
            rest.remove_suffix(1);
        if (!rest.ends_with(m_line))
            return false;
        rest.remove_suffix(m_line.size());
        return rest.empty() || rest.ends_with('\n');
    }
    void DescribeTo(std::ostream* os) const override { *os << "ends with the line \"" << m_line << '"'; }

private:
    std::string m_line;
};

// Thrown where nothing catches it: out of a thread's function.
template <typename Exception>
void throwUncaught(Exception exception)
{
    std::thread([exception] { throw exception; }).join();
}

TEST_P(ShortageDeathTest, endsAtOnceWithOneLine)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            desktop::endAtOnceWhenShort();
            GetParam().shortage();
            // Reached only if the shortage went unnoticed.
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), ::testing::MakeMatcher(new LastLineIs(GetParam().line)));
}

const char* const NoMemory = "The program ends: there is not enough memory for it.";
const char* const NoThread = "The program ends: a thread it needs cannot start (Resource temporarily unavailable).";

std::string repeated(const std::string& text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

std::string ThreadNotStartedFor(int error)
{
    return "The program ends: a thread it needs cannot start (" + qt_error_string(error).toStdString() + ").";
}

INSTANTIATE_TEST_SUITE_P(
    Shortages, ShortageDeathTest,
    ::testing::Values(
        // What operator new calls when it finds no memory.
        ShortageCase{"AllocationFails", [] { std::get_new_handler()(); }, NoMemory},
        // Qt's containers throw it when malloc() fails (qBadAlloc).
        ShortageCase{"BadAllocUncaught", [] { throwUncaught(std::bad_alloc()); }, NoMemory},
        // What std::thread throws when it cannot start one.
        ShortageCase{"ThreadDoesNotStart",
                     [] {
                         throwUncaught(std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)));
                     },
                     NoThread},
        // What QThread::start() says when pthread_create() fails, and all it
        // does: whoever waits for that thread would wait for ever. The
        // reason is the system's own, in its words.
        ShortageCase{"QtsThreadDoesNotStart", [] { qErrnoWarning(EAGAIN, "QThread::start: Thread creation error"); },
                     ThreadNotStartedFor(EAGAIN)},
        // And on Windows, when CreateThread() fails.
        ShortageCase{"QtsThreadDoesNotStartOnWindows",
                     [] { qErrnoWarning(ENOMEM, "QThread::start: Failed to create thread"); },
                     ThreadNotStartedFor(ENOMEM)},
        // The system's words in another language go on whole, as UTF-8; a
        // reason longer than the line's room is cut at a whole character.
        ShortageCase{"ReasonInRussian",
                     [] { qWarning("QThread::start: Thread creation error (Ресурс временно недоступен)"); },
                     "The program ends: a thread it needs cannot start (Ресурс временно недоступен)."},
        ShortageCase{"LongReasonCut",
                     [] { qWarning("QThread::start: Thread creation error (%s)", repeated("ё", 200).c_str()); },
                     "The program ends: a thread it needs cannot start (" + repeated("ё", 170) + ")."}),
    [](const auto& info) { return std::string(info.param.name); });

// Other exceptions are not the program's to explain: the standard library's
// own end names them, as before.
TEST(ShortageDeathTest, leavesOtherExceptionsToTheStandardLibrary)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            desktop::endAtOnceWhenShort();
            throwUncaught(std::system_error(std::make_error_code(std::errc::invalid_argument)));
        },
        "terminate called after throwing an instance of 'std::system_error'");
}

}  // namespace
