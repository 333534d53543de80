#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The main window as a player first sees it, for the README: the game on an
Xvfb of its own under openbox with its default settings, in the Russian
locale, in the fonts of screenshot_fonts.conf and no other setting of this
machine's or the caller's, once the window is active and the screen has
settled; the picture is the window with openbox's frame round it. It writes
the picture and says on its output how large it is and the frame's extents.
Run through scripts/screenshot, which puts the harness (tests/harness) on
Python's path.
Usage: screenshot.py <program> <window facts (JSON)> <picture (PNG)> [work directory]"""
import os
import sys
import tempfile

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.locales import RUSSIAN, russian_locale
from harness.screenshot import settled_screenshot
from harness.window_manager import frame_extents, frame_geometry, wait_active
from harness.x_windows import window_titled

FONTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screenshot_fonts.conf")


def fixed_environment(work):
    """This process's environment, and so every program's it starts: the
    system's programs, and a home, settings, data and caches of the work
    folder's, all empty; the fonts of FONTS alone."""
    os.environ.clear()
    folders = {name: os.path.join(work, folder) for name, folder in
               (("HOME", "home"), ("XDG_CONFIG_HOME", "home/config"), ("XDG_DATA_HOME", "home/data"),
                ("XDG_CACHE_HOME", "home/cache"), ("XDG_STATE_HOME", "home/state"))}
    for folder in folders.values():
        os.makedirs(folder, exist_ok=True)
    os.environ.update(folders, PATH="/usr/bin:/bin", FONTCONFIG_FILE=FONTS)


def drawn(shot, facts, client):
    """Whether the screenshot shows the main window's client area drawn
    (client: its top-left corner there): each label's ground at the left end
    of its top row (a label sized to its text ends where the font has it)."""
    return all(shot.pixel(client[0] + control["x"] + 1, client[1] + control["y"]) == facts.ground(label)
               for label, control in facts.controls.items() if "ground" in control)


def main(program, facts, picture, work):
    work = os.path.abspath(work)
    fixed_environment(work)
    locales = russian_locale(os.path.join(work, "locale"))
    title = facts.main_window["title"]
    with Desktop(os.path.join(work, "desktop"), window_manager="openbox") as desktop:
        # The pointer off the window, where no control it would hover over lies.
        desktop.xdotool("mousemove", "0", "0")
        desktop.start([program], "game.log", {"LANG": RUSSIAN, "LOCPATH": locales, "QT_QPA_PLATFORM": "xcb"})
        window = window_titled(desktop, title)
        # Active: openbox draws the title bar as the player sees it.
        wait_active(desktop, window)
        frame = frame_geometry(desktop, window)
        left, right, top, bottom = frame_extents(desktop, window)
        # The client area lies below the menu bar, at the bottom of the window.
        client = left, frame[3] - bottom - facts.client_size[1]

        def settled_and_drawn():
            shot = settled_screenshot(desktop, "window", frame)
            return drawn(shot, facts, client) and shot

        shot = poll(settled_and_drawn, "the main window drawn")
    os.makedirs(os.path.dirname(os.path.abspath(picture)), exist_ok=True)
    shot.save(picture)
    print(f"{picture}: {shot.width} × {shot.height}, the main window in openbox's frame "
          f"(left {left}, right {right}, top {top}, bottom {bottom})")


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        fail("usage: " + __doc__.split("Usage: ")[1])
    program, facts, picture = sys.argv[1:4]
    if len(sys.argv) == 5:
        main(program, Facts(facts), picture, sys.argv[4])
    else:
        with tempfile.TemporaryDirectory(prefix="screenshot-") as work:
            main(program, Facts(facts), picture, work)
