# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Weston with a seat (a
Desktop with seat=True): the screen as Weston composited it, and the game's
windows found there, and the window that has the keyboard."""
import os
import re
import time

from desktop import Picture, fail, poll, title_bar_corner
from protocol_log import objects_written_with_at

# The ground of the game's own title bar on the active window (controls/title_bar.cpp).
TITLE_BAR_ACTIVE = (0xCF, 0xD6, 0xE0)


class Screen:
    """Screenshots of one desktop, numbered."""

    def __init__(self, desktop, name):
        self.desktop, self.name, self.count = desktop, name, 0

    def shot(self):
        self.count += 1
        return Picture(self.desktop.screenshot(f"{self.name}-{self.count}"))

    def settled(self, what, differing_from=None):
        """The first of two screenshots in a row that agree (and, if given,
        differ from another picture): the screen once the last frame is drawn."""
        previous = self.shot()
        deadline = time.monotonic() + 20
        while True:
            current = self.shot()
            if current.same(previous) and (differing_from is None or not current.same(differing_from)):
                return current
            if time.monotonic() > deadline:
                fail(f"the screen did not settle {what}")
            previous = current


def window_on_screen(screen, width):
    """The active window of that width with the game's own title bar: the
    top-left corner of its window geometry on the screen, and the bar's
    height (its ground down the left end, and the line under it). The
    compositor activates a window as it maps it."""
    def find():
        shot = screen.shot()
        corner = title_bar_corner(shot.pixel, shot.width, shot.height, width, TITLE_BAR_ACTIVE)
        return corner and (shot, corner)

    shot, corner = poll(find, f"an active window {width} pixels wide on the screen")
    bar = 1 + next(y for y in range(corner[1], shot.height) if shot.pixel(corner[0] + 2, y) != TITLE_BAR_ACTIVE)
    return corner, bar - corner[1]


def keyboard_window(log_path):
    """The title of the window that has the keyboard now, from the game's
    protocol log (WAYLAND_DEBUG=1): the surface of the seat's last keyboard
    entry not yet left, followed to its top-level window; None if none.
    Keys pressed go there: the compositor activates a window a moment after
    it is made, and the keys pressed before that go to the one before."""
    if not os.path.exists(log_path):
        return None
    with open(log_path, encoding="utf-8", errors="replace") as log:
        lines = [objects_written_with_at(line) for line in log.read().splitlines()]
    # Object numbers are given again once destroyed: the log is followed in order.
    surfaces, toplevels, titles = {}, {}, {}
    focus = None
    for line in lines:
        if match := re.search(r"-> \w+@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
            surfaces[match.group(1)] = match.group(2)
        elif match := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
            toplevels[match.group(2)] = surfaces.get(match.group(1))
        elif match := re.search(r"-> xdg_toplevel@(\d+)\.set_title\((.*)\)$", line):
            titles[toplevels.get(match.group(1))] = match.group(2).strip('"')
        elif match := re.search(r"-> xdg_toplevel@(\d+)\.destroy\(\)", line):
            titles.pop(toplevels.pop(match.group(1), None), None)
        elif match := re.search(r" wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+),", line):
            focus = match.group(1)
        elif match := re.search(r" wl_keyboard@\d+\.leave\(\d+, wl_surface@(\d+)\)", line):
            if match.group(1) == focus:
                focus = None
    return titles.get(focus) if focus is not None else None
