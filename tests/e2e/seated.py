# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Weston with a seat (a
Desktop with seat=True): the screen as Weston composited it, and the game's
windows found there."""
import time

from desktop import Picture, fail, poll, own_title_bar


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


def window_on_screen(screen, width, facts):
    """The active window of that width with the game's own title bar (its
    active ground from the facts): the top-left corner of its window geometry
    on the screen, and the bar's height. The compositor activates a window as
    it maps it."""
    def find():
        shot = screen.shot()
        return own_title_bar(shot.pixel, shot.width, shot.height, width, facts.title_bar["active"])

    corner, bar, _ = poll(find, f"an active window {width} pixels wide on the screen")
    return corner, bar
