# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Wayland compositor: the
screen as it composited it, and the game's windows found there."""
from desktop import Picture, poll, own_title_bar


class Screen:
    """Screenshots of one desktop, numbered."""

    def __init__(self, desktop, name):
        self.desktop, self.name, self.count = desktop, name, 0

    def shot(self):
        self.count += 1
        return Picture(self.desktop.screenshot(f"{self.name}-{self.count}"))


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
