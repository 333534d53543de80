#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command on a display of its own, a Desktop of the harness, and ends
the display with it: the in-process tests on a real display, and the
benchmarks. The display is one of
- xvfb: an Xvfb with no window manager;
- weston: a headless Weston, its own runtime folder, no panel and no
  on-screen keyboard, drawn with pixman, with its screenshooter and its
  debug protocol (weston-debug) enabled. Headless, the compositor has no
  seat: no keyboard, and no window is ever activated;
- weston-seat: the same Weston showing its output in a window of an Xvfb of
  its own instead, which gives it a seat with a pointer and a keyboard, and
  it activates each window as it maps it; the command then finds
  SHANSOLET_TESTS_SEAT set, as Qt cannot tell it. Its pointer then rests on
  the output's bottom-right pixel, which no window the compositor places
  covers: the tests simulate their own input, and no real pointer enters
  their windows.
The command runs with the caller's environment but for the display, which
QT_QPA_PLATFORM names, in a UTF-8 locale; its exit status is this script's.
The display's logs go to the work directory, a temporary one unless given.
Listing a GoogleTest program's tests (--gtest_list_tests, as ctest's
discovery does through a test target's emulator) starts no display.
Usage: python3 -m harness.on_display xvfb|weston|weston-seat [--screen WxHxD] [--work DIR] <command> [arguments...]"""
import os
import shutil
import subprocess
import sys
import tempfile

from .desktop import Desktop

DISPLAYS = {"xvfb": {"platform": "x11"}, "weston": {"platform": "wayland"},
            "weston-seat": {"platform": "wayland", "seat": True}}


def run(work, options, command):
    shutil.rmtree(work, ignore_errors=True)
    with Desktop(work, **options) as desktop:
        env = dict(desktop.env)
        env.setdefault("QT_QPA_PLATFORM", "xcb")
        if desktop.seat:
            env["SHANSOLET_TESTS_SEAT"] = "1"
        status = subprocess.run(command, env=env).returncode
    # Ended by a signal: the status a shell gives.
    return status if status >= 0 else 128 - status


def main(arguments):
    display, arguments = (arguments[0], arguments[1:]) if arguments else (None, [])
    options, work = dict(DISPLAYS.get(display, {})), None
    while arguments[:1] in (["--screen"], ["--work"]) and len(arguments) > 1:
        if arguments[0] == "--screen":
            options["screen"] = arguments[1]
        else:
            work = arguments[1]
        arguments = arguments[2:]
    if display not in DISPLAYS or not arguments:
        print("usage: " + __doc__.split("Usage: ")[1], file=sys.stderr)
        return 2
    if "--gtest_list_tests" in arguments[1:]:
        os.execvp(arguments[0], arguments)
    if work:
        return run(work, options, arguments)
    with tempfile.TemporaryDirectory(prefix="display-") as folder:
        return run(os.path.join(folder, "work"), options, arguments)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
