# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""For the tests that play the game natively on a Weston with a seat (a
Desktop with seat=True): the screen as Weston composited it, the game's
windows found there, and what the game told the compositor, from its
protocol log (WAYLAND_DEBUG=1)."""
import os
import re
import subprocess
import time

from desktop import fail, poll, title_bar_corner

# The ground of the game's own title bar on the active window (controls/title_bar.cpp).
TITLE_BAR_ACTIVE = (0xCF, 0xD6, 0xE0)


class Picture:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[len(data) - self.width * self.height * 3:]

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        return self.pixels[(y * self.width + left) * 3:(y * self.width + left + width) * 3]

    def same(self, other):
        return self.pixels == other.pixels

    def changed_box(self, other):
        """(left, top, width, height) of the pixels that differ, or None."""
        rows = [y for y in range(self.height) if self.row(y) != other.row(y)]
        if not rows:
            return None
        columns = [x for y in rows for x in range(self.width) if self.pixel(x, y) != other.pixel(x, y)]
        left, right = min(columns), max(columns)
        return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1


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


class ProtocolLog:
    """The requests and events of the game's Wayland connection, from its
    WAYLAND_DEBUG output, read again on every question. Object numbers are
    given again once destroyed, so the log is followed in order."""

    def __init__(self, path, title):
        self.path, self.title = path, title

    def read(self):
        """What the log shows so far: the main window's xdg_surface
        (main_surface) and window geometry (geometry), the popups in the
        order they were made, each a dict with its parent surface, its first
        configure (x, y, width, height), whether it took the seat's grab and
        whether it is gone, the number of top-level windows ever made
        (toplevels) and the titles of those not destroyed (shown)."""
        found = Found()
        if not os.path.exists(self.path):  # not yet started
            return found
        with open(self.path, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
        surfaces, live_toplevels, live_popups = {}, {}, {}
        for line in lines:
            if "wl_display@1.error(" in line:
                fail("protocol error: " + line)
            if match := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
                surfaces[match.group(2)] = match.group(1)
                live_toplevels[match.group(2)] = None
                found.toplevels += 1
            elif match := re.search(r"-> xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line):
                live_toplevels[match.group(1)] = match.group(2)
                if match.group(2) == self.title:
                    found.main_surface = surfaces.get(match.group(1))
            elif match := re.search(r"-> xdg_toplevel@(\d+)\.destroy\(\)", line):
                live_toplevels.pop(match.group(1), None)
            elif match := re.search(r"-> xdg_surface@(\d+)\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)",
                                    line):
                if match.group(1) == found.main_surface:
                    found.geometry = tuple(int(value) for value in match.groups()[1:])
            elif match := re.search(r"-> xdg_surface@\d+\.get_popup\(new id xdg_popup@(\d+), xdg_surface@(\d+),", line):
                popup = {"parent": match.group(2), "configure": None, "grab": False, "gone": False}
                found.popups.append(popup)
                live_popups[match.group(1)] = popup
            elif match := re.search(r" xdg_popup@(\d+)\.configure\((-?\d+), (-?\d+), (\d+), (\d+)\)", line):
                if match.group(1) in live_popups and live_popups[match.group(1)]["configure"] is None:
                    live_popups[match.group(1)]["configure"] = tuple(int(value) for value in match.groups()[1:])
            elif match := re.search(r"-> xdg_popup@(\d+)\.grab\(wl_seat@", line):
                if match.group(1) in live_popups:
                    live_popups[match.group(1)]["grab"] = True
            elif match := re.search(r"-> xdg_popup@(\d+)\.destroy\(\)", line):
                if match.group(1) in live_popups:
                    live_popups.pop(match.group(1))["gone"] = True
        found.shown = [title for title in live_toplevels.values() if title is not None]
        return found


class Found:
    def __init__(self):
        self.main_surface, self.geometry, self.popups, self.toplevels, self.shown = None, None, [], 0, []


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
