// SPDX-FileCopyrightText: 2026 Шансолёт contributors
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on the X display and reports, on one line, the milliseconds
// from exec to its first window being mapped and to that window being painted,
// its peak resident memory (kB) once painted and settled, and how the main
// thread spent the time up to the paint (milliseconds on a CPU, and waiting
// for one); then ends it.
//
// Usage: bench_probe [--settle MS] [--timeout S] PROGRAM [ARGS...]
//
// Mapped: the MapNotify of the first top-level window the program maps.
// Painted: the arrival of the X server's damage report for the drawing that
// left that window showing more than one colour (before the first paint it
// shows the uniform root behind it). The window is read only when the server
// reports a drawing into it, never polled: a poll would cost the server time
// in proportion to the window's size, and so weigh on a larger window.
// Settled: MS milliseconds later (default 250), when the peak resident memory
// (VmHWM) is read. The main thread's times come from the kernel's schedstat:
// the rest of the time to the paint it was blocked (on the X server, the
// session bus, a child process) or not yet started.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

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

struct CpuTimes {
    double runningMs = -1;
    double waitingMs = -1;
};

// The main thread's time on a CPU and waiting in a run queue, from
// /proc/PID/schedstat (nanoseconds).
CpuTimes mainThreadTimes(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double running = 0, waiting = 0;
    if (!(schedstat >> running >> waiting))
        return {};
    return {running / 1e6, waiting / 1e6};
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
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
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

    // Every drawing into the window from now on is reported; one that came
    // before the report was set up shows in the first look.
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    double painted = showsMoreThanOneColour(display, window) ? millisecondsSince(start) : -1;
    while (painted < 0) {
        if (Clock::now() > deadline)
            fail("the window was not painted in time");
        checkAlive(child);
        poll(&connection, 1, 10);
        bool drawn = false;
        double reported = 0;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify && !drawn) {
                drawn = true;
                reported = millisecondsSince(start);
            }
        }
        if (!drawn)
            continue;
        // Clear the report first, so that a drawing made while the window is
        // read is reported again.
        XDamageSubtract(display, damage, None, None);
        if (showsMoreThanOneColour(display, window))
            painted = reported;
    }
    const CpuTimes times = mainThreadTimes(child);
    XDamageDestroy(display, damage);

    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long peak = peakResidentKilobytes(child);

    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.1f %.1f %ld %.1f %.1f\n", mapped, painted, peak, times.runningMs, times.waitingMs);
    return 0;
}
