#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the game has nowhere to show its window (no display named, one that
does not exist or cannot be, a platform Qt does not have, no Wayland
compositor), it ends at once with exit status 1 and one line of its own on
its error output saying what is missing: not Qt's lines, its advice to
reinstall, and its abort.
Usage: nowhere_to_show_test.py <executable> <work directory>"""
import os
import subprocess
import sys

from harness.checks import fail

START = "The program ends, having nowhere to show its window: "
# (what the session has, what the line says is missing)
CASES = (
    ({}, "no X display is named (DISPLAY is not set)"),
    ({"DISPLAY": ":97"}, 'the X display ":97" does not answer'),
    ({"DISPLAY": "no such display"}, 'the X display "no such display" does not answer'),
    ({"QT_QPA_PLATFORM": "bogus"}, 'Qt has no window system called "bogus"'),
    ({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "nobody-here"},
     'no Wayland compositor answers at "nobody-here"'),
    ({"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": None}, "XDG_RUNTIME_DIR is not set"),
)


def main(game, work):
    os.makedirs(work, exist_ok=True)
    runtime = os.path.join(work, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    for settings, missing in CASES:
        # A locale every machine has: under a locale that is not UTF-8, Qt 6.8
        # says so first, before the window system is asked for.
        environment = {"PATH": os.defpath, "HOME": work, "LANG": "C.UTF-8", "XDG_RUNTIME_DIR": runtime}
        environment.update(settings)
        environment = {name: value for name, value in environment.items() if value is not None}
        ended = subprocess.run([game], env=environment, capture_output=True, timeout=60)
        said = ended.stderr.decode(errors="replace")
        lines = said.splitlines()
        print(f"{settings}: status {ended.returncode}: {said.strip()}")
        if ended.returncode != 1:
            fail(f"{settings}: the game ended with status {ended.returncode}, not 1")
        if len(lines) != 1 or not lines[0].startswith(START) or missing not in lines[0]:
            fail(f"{settings}: the game said {said!r}, not one line saying {missing!r}")
        if ended.stdout:
            fail(f"{settings}: the game wrote {ended.stdout!r} to its output")
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], sys.argv[2])
