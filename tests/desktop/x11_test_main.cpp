// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for the tests that need a real X display: an Xvfb of the
// process's own, with no window manager, and one QApplication on it, its
// session set up as the game's main() sets it up. Listing the tests starts
// nothing.
#include <QApplication>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "desktop/session.h"

namespace {

// Starts an Xvfb that names its display on a pipe once it takes
// connections, and ends with this process however it ends. Its display's
// name, or empty.
std::string startXvfb(pid_t& server)
{
    int ready[2];
    if (pipe(ready) != 0)
        return {};
    server = fork();
    if (server == 0) {
        close(ready[0]);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        const std::string fd = std::to_string(ready[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ready[1]);
    std::string number;
    char c = 0;
    while (server > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(ready[0]);
    return number.empty() ? std::string() : ":" + number;
}

}  // namespace

int main(int argc, char* argv[])
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    pid_t server = -1;
    const std::string display = startXvfb(server);
    if (display.empty()) {
        std::fputs("no Xvfb could be started\n", stderr);
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status = 0;
    {
        desktop::prepareSession();
        QApplication application(argc, argv);
        desktop::setUpSession(application);
        status = RUN_ALL_TESTS();
    }
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    return status;
}
