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
  their windows;
- wine: an Xvfb with no window manager, and the command, a Windows program,
  under Wine in the prefix given (harness.wine), in a Russian locale, with
  Qt's platform the caller's (Windows' own: QT_QPA_PLATFORM=windows). While
  a Wine session runs (ctest's fixture wineSession), a program on Qt's
  offscreen platform, or naming none as the tests' mains and the programs
  without Qt do, runs in it instead, on the session's Xvfb.
The command runs with the caller's environment but for the display, which
QT_QPA_PLATFORM names, in a UTF-8 locale; its exit status is this script's.
The display's logs go to the work directory, a temporary one unless given.
Listing a GoogleTest program's tests (--gtest_list_tests, as ctest's
discovery does through a test target's emulator) starts no display but under
Wine, whose programs' lines end as on Linux.
Usage: python3 -m harness.on_display xvfb|weston|weston-seat [--screen WxHxD] [--work DIR] <command> [arguments...]
       python3 -m harness.on_display wine --prefix DIR [--screen WxHxD] [--work DIR] <program.exe> [arguments...]"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from .display import Desktop
from .wine import Wine

DISPLAYS = {"xvfb": {"platform": "x11"}, "weston": {"platform": "wayland"},
            "weston-seat": {"platform": "wayland", "seat": True}, "wine": {"platform": "x11"}}


def shell_status(status):
    """Ended by a signal: the status a shell gives."""
    return status if status >= 0 else 128 - status


def run(work, options, command, wine):
    shutil.rmtree(work, ignore_errors=True)
    with Desktop(work, **options) as desktop:
        env = dict(desktop.env)
        if wine:
            if "QT_QPA_PLATFORM" in os.environ:
                env["QT_QPA_PLATFORM"] = os.environ["QT_QPA_PLATFORM"]
            return shell_status(wine.run(command, wine.prepare(env)))
        env.setdefault("QT_QPA_PLATFORM", "xcb")
        if desktop.seat:
            env["SHANSOLET_TESTS_SEAT"] = "1"
        return shell_status(subprocess.run(command, env=env).returncode)


def main(arguments):
    display, arguments = (arguments[0], arguments[1:]) if arguments else (None, [])
    options, work, prefix = dict(DISPLAYS.get(display, {})), None, None
    while arguments[:1] in (["--screen"], ["--work"], ["--prefix"]) and len(arguments) > 1:
        if arguments[0] == "--screen":
            options["screen"] = arguments[1]
        elif arguments[0] == "--work":
            work = arguments[1]
        else:
            prefix = arguments[1]
        arguments = arguments[2:]
    if display not in DISPLAYS or not arguments or (prefix is None) == (display == "wine"):
        print("usage: " + __doc__.split("Usage: ")[1], file=sys.stderr)
        return 2
    wine = prefix and Wine(prefix)
    if "--gtest_list_tests" in arguments[1:] and not wine:
        os.execvp(arguments[0], arguments)
    if wine and os.environ.get("QT_QPA_PLATFORM", "offscreen") == "offscreen":
        # In the session, if one runs, a program on Qt's offscreen platform or without Qt.
        env = wine.session_env(os.environ)
        if env is not None:
            # Ended by ctest's timeout: the program ends first.
            signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
            return shell_status(wine.run(arguments, env))
    if work:
        return run(work, options, arguments, wine)
    with tempfile.TemporaryDirectory(prefix="display-") as folder:
        return run(os.path.join(folder, "work"), options, arguments, wine)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
