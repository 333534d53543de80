#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The measuring part of bench/run, which builds the programs and then runs
this with the harness package (tests/harness) on its path: the game and the
toolkit's floor in interleaved pairs on a display of the harness's, and the
figures. bench/README.md explains them.
Usage: bench/startup.py [--bus] [--gtk] [--wayland] [--sized-floor] [PAIRS [CALLGRIND_PAIRS]]"""
import os
import shutil
import subprocess
import sys
import tempfile

from harness.checks import poll
from harness.display import Desktop
from harness.x_windows import client_geometry, window_titled

BUILD = "build/bench"
PROGRAMS = {"game": BUILD + "/app/shansolet", "floor": BUILD + "/bench/qt_floor"}
TITLE = "ШАНСОЛЁТ"
SCREEN = "1280x1024x24"
FLAGS = ("--bus", "--gtk", "--wayland", "--sized-floor")


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def ratio(game, floor):
    """game / floor: endless where the floor spent no time at all and the
    game some (a wait for a CPU, on an idle machine), 1 where neither did."""
    if floor:
        return game / floor
    return float("inf") if game else 1.0


def middle_half(values):
    """The first and the third quartile of the values, as "low-high"."""
    values = sorted(values)
    return f"{values[(len(values) + 3) // 4 - 1]:.3f}-{values[(3 * len(values) + 3) // 4 - 1]:.3f}"


class Probe:
    """Runs the probe of the display (bench/probe.cpp on X,
    bench/wayland_probe.py on Weston) on one program, in the programs'
    environment; its errors go to probe.log."""

    def __init__(self, command, log_arguments, environment, work):
        self.command, self.log_arguments, self.environment = command, log_arguments, environment
        self.log = os.path.join(work, "probe.log")

    def run(self, program, options=()):
        """The probe's line of figures for one run of the program (a command)."""
        with open(self.log, "a") as log:
            done = subprocess.run([*self.command, *options, *self.log_arguments, *program], env=self.environment,
                                  stdout=subprocess.PIPE, stderr=log, text=True)
        if done.returncode != 0:
            with open(self.log) as log:
                sys.stderr.write("A measurement failed:\n" + log.read())
            sys.exit(1)
        return done.stdout

    def figures(self, name):
        """mapped, painted, peak, on a CPU, waiting for one: one run of a program."""
        return [float(value) for value in self.run([PROGRAMS[name]]).split()]

    def instructions(self, name, work):
        """The instructions from exec to the first paint, under callgrind."""
        out = os.path.join(work, "callgrind.out")
        if os.path.exists(out):
            os.remove(out)
        self.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, PROGRAMS[name]],
                 ["--settle", "0", "--timeout", "600"])
        with open(out) as file:
            return next(float(line.split()[1]) for line in file if line.startswith("summary:"))


def measure(desktop, flags, pairs, callgrind_pairs, work):
    wayland = "--wayland" in flags
    # Both programs see the same small environment: a home and runtime folder
    # of their own (on Weston the compositor's), no session bus unless asked
    # for, no desktop.
    home = os.path.join(work, "home")
    os.makedirs(home)
    environment = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8"}
    setting = "no session bus"
    if wayland:
        # Weston's protocol log shows when the first frame arrives (wayland_probe.py).
        protocol = os.path.join(work, "protocol")
        desktop.start(["weston-debug", "-o", protocol, "proto"], "weston-debug.log")
        poll(lambda: os.path.exists(protocol), "weston-debug's protocol log")
        environment.update({name: desktop.env[name] for name in ("XDG_RUNTIME_DIR", "WAYLAND_DISPLAY")},
                           QT_QPA_PLATFORM="wayland")
        probe = Probe(["python3", "bench/wayland_probe.py"], [protocol], environment, work)
        display_name = "headless Weston"
    else:
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700)
        environment.update(XDG_RUNTIME_DIR=runtime, DISPLAY=desktop.x_display, QT_QPA_PLATFORM="xcb")
        probe = Probe([BUILD + "/bench/bench_probe"], [], environment, work)
        display_name = "Xvfb " + desktop.x_display
    bus = None
    if "--bus" in flags:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address"], stdout=subprocess.PIPE,
                               text=True)
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
        setting = "a session bus"
    else:
        # Without a bus the game does without one, where the floor would
        # start one of its own on the display (D-Bus's autolaunch, left
        # running after it): both are told there is none, an address of no
        # known kind.
        environment["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    try:
        if "--gtk" in flags:
            environment["XDG_CURRENT_DESKTOP"] = "GNOME"
            setting += ", the GTK platform theme"
        if "--sized-floor" in flags:
            sizing = subprocess.Popen([PROGRAMS["game"]], env=environment)
            size = "{2}x{3}".format(*client_geometry(desktop, window_titled(desktop, TITLE)))
            sizing.terminate()
            sizing.wait()
            environment["FLOOR_WINDOW_SIZE"] = size
            setting += f", the floor's window {size} as the game's"
        runs = run_pairs(probe, pairs, callgrind_pairs, work)
    finally:
        if bus:
            bus.terminate()
            bus.wait()
    return runs, display_name, setting


def run_pairs(probe, pairs, callgrind_pairs, work):
    """Each program's runs, one probe of each in turn, alternating which
    goes first; and their instructions under callgrind."""
    print("Warming up (font caches, page cache)...", file=sys.stderr)
    for _ in range(2):
        for name in ("floor", "game"):
            probe.figures(name)
    print(f"Measuring {pairs} pairs...", file=sys.stderr)
    runs = {"game": [], "floor": []}
    for i in range(1, pairs + 1):
        for name in ("floor", "game") if i % 2 else ("game", "floor"):
            runs[name].append(probe.figures(name))
    print(f"Counting instructions in {callgrind_pairs} pairs under callgrind...", file=sys.stderr)
    instructions = {"game": [], "floor": []}
    for i in range(1, callgrind_pairs + 1):
        for name in ("floor", "game") if i % 2 else ("game", "floor"):
            instructions[name].append(probe.instructions(name, work))
    return runs, instructions


def report(runs, instructions, wayland, pairs, callgrind_pairs, display_name, setting):
    def blocked(run):
        """The main thread's time to the paint that it spent blocked
        (neither on a CPU nor waiting for one)."""
        return run[1] - run[3] - run[4]

    def row(name, game, floor, unit, target):
        ratios = [ratio(g, f) for g, f in zip(game, floor)]
        return name, median(game), median(floor), median(ratios), middle_half(ratios), unit, target

    def figure(name, measured, unit, target):
        return row(name, [measured(run) for run in runs["game"]], [measured(run) for run in runs["floor"]], unit,
                   target)

    def column(index):
        return lambda run: run[index]

    if wayland:
        figures = [figure("exec to first frame", column(1), "ms", "1.10")]
    else:
        figures = [figure("exec to window mapped", column(0), "ms", "1.05"),
                   figure("exec to window painted", column(1), "ms", "1.10")]
    figures += [figure("  main thread on a CPU", column(3), "ms", ""),
                figure("  main thread waiting for a CPU", column(4), "ms", "")]
    # On Wayland the CPU times are read a little after the frame, so the rest
    # is no measure of blocking there.
    if not wayland:
        figures.append(figure("  main thread blocked", blocked, "ms", ""))
    figures.append(figure("peak resident memory, painted", column(2), "MiB", "1.05"))
    figures.append(row("instructions to first paint", instructions["game"], instructions["floor"], "M", "1.10"))

    with open("/proc/loadavg") as loadavg:
        load = " ".join(loadavg.read().split()[:3])
    print()
    print(f"The game against the floor: release build, {display_name}, {setting}, {os.cpu_count()} cores,")
    print(f"{pairs} interleaved pairs ({callgrind_pairs} under callgrind); medians, the median of the pairwise")
    print(f"ratios and their middle half. Load average at the end: {load}.")
    print()
    row = "{:<32} {:>11} {:>11} {:>8} {:>13} {:>7}"
    print(row.format("", "game", "floor", "ratio", "middle half", "target"))
    for name, game, floor, ratio_median, spread, unit, target in figures:
        if unit == "MiB":
            values = f"{game / 1024:.1f} MiB", f"{floor / 1024:.1f} MiB"
        elif unit == "M":
            values = f"{game / 1e6:.1f} M", f"{floor / 1e6:.1f} M"
        else:
            values = f"{game:.1f} ms", f"{floor:.1f} ms"
        print(row.format(name, *values, f"{ratio_median:.3f}", spread, target))


def main(arguments):
    flags = {argument for argument in arguments if argument in FLAGS}
    counts = [int(argument) for argument in arguments if argument not in FLAGS]
    pairs, callgrind_pairs = (counts + [21, 3][len(counts):])[:2]
    work = tempfile.mkdtemp()
    try:
        with Desktop(os.path.join(work, "display"), screen=SCREEN,
                     platform="wayland" if "--wayland" in flags else "x11") as desktop:
            (runs, instructions), display_name, setting = measure(desktop, flags, pairs, callgrind_pairs, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    report(runs, instructions, "--wayland" in flags, pairs, callgrind_pairs, display_name, setting)


if __name__ == "__main__":
    main(sys.argv[1:])
