// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and reports, on one line, the milliseconds
// from exec to its first window being mapped and to that window being painted,
// and its peak resident memory (kB) once painted and settled; then ends it.
//
// Usage: bench_probe [--settle MS] [--timeout S] PROGRAM [ARGS...]
//
// Mapped: the MapNotify of the first top-level window the program maps.
// Painted: the first moment that window shows more than one colour (before the
// first paint it shows the uniform root behind it). Settled: MS milliseconds
// later (default 250), when the peak resident memory (VmHWM) is read.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_probe: %s\n", what);
    std::exit(1);
}

// The window may go away under us (a program that ends); that is no error of ours.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool showsMoreThanOneColour(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    const int pixelBytes = image->bits_per_pixel / 8;
    bool varied = false;
    for (int y = 0; y < image->height && !varied; ++y) {
        const char* row = image->data + static_cast<long>(y) * image->bytes_per_line;
        for (int x = 0; x < image->width && !varied; ++x)
            varied = std::memcmp(row + x * pixelBytes, image->data, static_cast<std::size_t>(pixelBytes)) != 0;
    }
    XDestroyImage(image);
    return varied;
}

long peakResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

void checkAlive(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child)
        fail("the program ended before its window was painted");
}

}  // namespace

int main(int argc, char* argv[])
{
    int settleMs = 250;
    int timeoutS = 30;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "--settle") == 0)
            settleMs = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--timeout") == 0)
            timeoutS = std::atoi(argv[first + 1]);
        else
            fail("usage: bench_probe [--settle MS] [--timeout S] PROGRAM [ARGS...]");
    }
    if (first >= argc)
        fail("usage: bench_probe [--settle MS] [--timeout S] PROGRAM [ARGS...]");

    Display* display = XOpenDisplay(nullptr);
    if (!display)
        fail("cannot open the display");
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(timeoutS);
    const pid_t child = fork();
    if (child < 0)
        fail("cannot fork");
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }

    Window window = 0;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (!window) {
        if (Clock::now() > deadline)
            fail("no window was mapped in time");
        checkAlive(child);
        poll(&connection, 1, 10);
        while (!window && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect)
                window = event.xmap.window;
        }
    }
    const double mapped = millisecondsSince(start);

    while (!showsMoreThanOneColour(display, window)) {
        if (Clock::now() > deadline)
            fail("the window was not painted in time");
        checkAlive(child);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double painted = millisecondsSince(start);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = peakResidentKilobytes(child);

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %.1f %ld\n", mapped, painted, peak);
    return 0;
}
