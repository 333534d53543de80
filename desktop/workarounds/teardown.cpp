// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's end, whatever Qt's Wayland teardown does (teardown.h).
#include "desktop/workarounds/teardown.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "desktop/window_system.h"

namespace desktop::workaround {

void endProcessAfter(int status, std::chrono::milliseconds grace)
{
    std::thread([status, grace] {
        std::this_thread::sleep_for(grace);
        std::fprintf(stderr, "%s\n", TeardownRescued);
        std::_Exit(status);
    }).detach();
}

void endEvenIfTeardownHangs()
{
    // The teardown, leak check included in checked builds, takes well under
    // a second even on a busy machine.
    using namespace std::chrono_literals;
    if (onWayland())
        endProcessAfter(0, 10s);
}

}  // namespace desktop::workaround
