#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a command natively on a Weston of its own (the end-to-end tests'
Desktop): its own runtime folder, no panel and no on-screen keyboard, drawn
with pixman. The in-process tests run this way on Qt's Wayland platform as
well as on the offscreen one.
Headless, the compositor has no seat: no keyboard, and no window is ever
activated. With --seat it shows its output in a window of an Xvfb of its own
instead, which gives it a seat with a pointer and a keyboard, and it activates
each window as it maps it; the command then finds SHANSOLET_TESTS_SEAT set,
as Qt cannot tell it. Its pointer then rests on the output's bottom-right
pixel, which no window the compositor places covers: the tests simulate
their own input, and no real pointer enters their windows.
The command runs with the caller's environment but for the display, in a
UTF-8 locale; its exit status is this script's.
Usage: on_weston.py [--seat] <work directory> <command> [arguments...]"""
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from desktop import Desktop, fail  # noqa: E402


def main(arguments):
    seat = arguments[:1] == ["--seat"]
    if seat:
        arguments = arguments[1:]
    if len(arguments) < 2:
        fail("usage: " + __doc__.split("Usage: ")[1])
    work, command = arguments[0], arguments[1:]
    shutil.rmtree(work, ignore_errors=True)
    with Desktop(work, platform="wayland", seat=seat) as desktop:
        env = dict(desktop.env)
        if seat:
            env["SHANSOLET_TESTS_SEAT"] = "1"
        status = subprocess.run(command, env=env).returncode
    # Ended by a signal: the status a shell gives.
    return status if status >= 0 else 128 - status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
