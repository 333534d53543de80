// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Times one move of the game on the X display: runs a command that presses
// "Старт" (xdotool), and reports on one line the milliseconds from just
// before the command to the X server's damage report for the drawing that
// changed a rectangle of the window (a label the move writes), and the
// monotonic clock's reading at the start, in seconds.
//
// Usage: bench_move_probe WINDOW X Y WIDTH HEIGHT TIMEOUT_S COMMAND [ARGS...]
//
// The rectangle is in the window's coordinates. It is read when the server
// reports a drawing into the window, never polled, as bench_probe does.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_move_probe: %s\n", what);
    std::exit(1);
}

std::vector<char> pixels(Display* display, Window window, int x, int y, unsigned width, unsigned height)
{
    XImage* image = XGetImage(display, window, x, y, width, height, AllPlanes, ZPixmap);
    if (!image)
        fail("the rectangle could not be read");
    std::vector<char> data(image->data, image->data + static_cast<long>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return data;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 8)
        fail("usage: bench_move_probe WINDOW X Y WIDTH HEIGHT TIMEOUT_S COMMAND [ARGS...]");
    const Window window = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    const auto width = static_cast<unsigned>(std::atoi(argv[4]));
    const auto height = static_cast<unsigned>(std::atoi(argv[5]));
    const auto timeout = std::chrono::seconds(std::atoi(argv[6]));

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("no X display");
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    const std::vector<char> before = pixels(display, window, x, y, width, height);
    XSync(display, False);

    const auto start = Clock::now();
    const double startSeconds = std::chrono::duration<double>(start.time_since_epoch()).count();
    const pid_t command = fork();
    if (command == 0) {
        execvp(argv[7], argv + 7);
        _exit(127);
    }
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != damageEvent + XDamageNotify)
                continue;
            XDamageSubtract(display, damage, None, None);
            if (pixels(display, window, x, y, width, height) != before) {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                waitpid(command, nullptr, 0);
                std::printf("%.1f %.6f\n", ms, startSeconds);
                return 0;
            }
        }
        if (Clock::now() - start > timeout)
            fail("the rectangle did not change in time");
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, 100);
    }
}
