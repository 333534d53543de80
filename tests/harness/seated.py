# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Wayland compositor: the
screen as it composited it, and the game's windows found there."""
from .desktop import WESTON_BACKGROUND, Picture, own_title_bar, poll


class Screen:
    """Screenshots of one desktop, numbered."""

    def __init__(self, desktop, name):
        self.desktop, self.name, self.count = desktop, name, 0

    def shot(self):
        self.count += 1
        return Picture(self.desktop.screenshot(f"{self.name}-{self.count}"))


def title_bar_on_screen(shoot, width, grounds, what):
    """The window of that width with the game's own title bar on one of the
    grounds, on the first of the screenshots shoot() takes (a Picture each)
    that shows one: the top-left corner of its window geometry on the
    screen, the bar's height, its ground and that screenshot."""
    def find():
        shot = shoot()
        found = next((found for ground in grounds
                      if (found := own_title_bar(shot.pixel, shot.width, shot.height, width, ground))), None)
        return found and (*found, shot)

    return poll(find, what)


def window_on_screen(screen, width, facts):
    """The active window of that width with the game's own title bar (its
    active ground from the facts): the top-left corner of its window geometry
    on the screen, and the bar's height. The compositor activates a window as
    it maps it."""
    corner, bar, _, _ = title_bar_on_screen(screen.shot, width, [facts.title_bar["active"]],
                                            f"an active window {width} pixels wide on the screen")
    return corner, bar


def window_picture(desktop, what):
    """The one window on a Weston, as the settled screen shows it, cut where
    the desktop's background ends (its title bar and frame within)."""
    background = bytes.fromhex(WESTON_BACKGROUND)

    def cut():
        shot = desktop.settled_screenshot("screen")
        box = shot.box_off(background)
        return box and shot.crop(*box)

    return poll(cut, what)
