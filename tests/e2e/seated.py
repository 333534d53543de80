# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Weston with a seat (a
Desktop with seat=True): the screen as Weston composited it, and the game's
windows found there."""
import time

from desktop import Picture, fail, poll, title_bar_corner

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
