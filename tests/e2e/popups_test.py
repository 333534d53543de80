#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the tooltips and the menu's drop-down appear: first on an X display,
then natively on a Weston with a seat, where the pointer moved and clicked on
the Xvfb that shows Weston's output reaches the game as real Wayland input.
On each, the pointer rests on "Старт" until its tooltip shows and goes, then
clicks "Игра". On X the tooltip must show just below the pointer and the
drop-down directly under "Игра"; on Wayland, where the game's own title bar
sits above the menu bar, the screen must show the same pictures at the same
places relative to the pointer and to the menu bar. The protocol log shows
each as a popup of the main window (an xdg_popup whose parent is the main
window's surface, the drop-down with the seat's grab), placed by the
compositor where Qt asked, and no other window.
Usage: popups_test.py <executable> <window facts (JSON)> <work directory>"""
import os
import subprocess
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.protocol_log import ProtocolLog
from harness.screenshot import Screen, settled_screenshot
from harness.wayland_windows import window_on_screen
from harness.x_windows import client_geometry, search_windows, window_titled

SCREEN = "1024x768x24"
# Weston draws the pointer into its output, X screenshots leave it out: the
# pixels of a square this size from the pointer's hot spot are not compared.
CURSOR = 32
# Where the tooltip may begin relative to the pointer: just right of it and
# below it by at most a large cursor's height.
TIP_RIGHT = range(0, 9)
TIP_BELOW = range(8, 41)


def x11_windows(desktop):
    """The game's shown windows on X: (x, y, width, height)."""
    found = []
    for window in search_windows(desktop, "--onlyvisible", "--classname", "shansolet"):
        try:
            found.append(client_geometry(desktop, window))
        except subprocess.CalledProcessError:  # gone meanwhile
            pass
    return found


class Run:
    """The game on one platform: where its window is on the screen, and the
    pointer moved and clicked there."""

    def __init__(self, desktop, game, facts, platform):
        self.desktop, self.facts, self.platform = desktop, facts, platform
        self.screen = Screen(desktop, platform)
        extra = {"WAYLAND_DEBUG": "1"} if platform == "wayland" else {}
        self.process = desktop.start([game], "game.log", extra)
        self.log = ProtocolLog(os.path.join(desktop.work, "game.log"), facts.main_window["title"])
        client_width, client_height = facts.client_size
        if platform == "x11":
            # No window manager: the window's place is its menu bar's.
            left, top, _, window_height = client_geometry(desktop, window_titled(desktop, facts.main_window["title"]))
            self.menu_bar = left, top
        else:
            # The window's size from what the game told the compositor, its
            # place from the screen.
            window_height = poll(lambda: self.log.read().geometry, "the main window's geometry in the protocol log")[3]
            self.window, bar = window_on_screen(self.screen, client_width, facts)
            self.menu_bar = self.window[0], self.window[1] + bar
            window_height -= bar
        self.menu_height = window_height - client_height
        self.client = self.menu_bar[0], self.menu_bar[1] + self.menu_height
        if self.menu_height < 10:
            fail(f"a menu bar {self.menu_height} pixels high on {platform}")

    def popups(self):
        """The popups shown now: on X the windows, on Wayland the popups the
        log shows made and not yet destroyed."""
        if self.platform == "x11":
            return [window for window in x11_windows(self.desktop) if window[:2] != self.menu_bar]
        return [popup for popup in self.log.read().popups if popup["configure"] and not popup["gone"]]

    def move(self, x, y):
        self.desktop.xdotool("mousemove", str(x), str(y))

    def tooltip(self):
        """The pointer rests on "Старт" until its tooltip shows and goes:
        the pointer, the tooltip's place and its picture, from the screenshot
        that differs most from the screen once it has gone."""
        # A click on the window where no control is makes sure it is active.
        self.move(self.client[0] + self.facts.client_size[0] - 20, self.client[1] + self.facts.client_size[1] - 20)
        self.desktop.xdotool("click", "1")
        start = self.facts.controls["Button1"]
        pointer = (self.client[0] + start["x"] + start["width"] // 2, self.client[1] + start["y"] + start["height"] // 2)
        # The pointer enters the button and rests a little further in.
        self.move(pointer[0] - 10, pointer[1] - 5)
        self.move(*pointer)
        poll(self.popups, "the tooltip of Старт on " + self.platform)
        shots = []

        def tip_gone():
            if not self.popups():
                return True
            shots.append(self.screen.shot())
            return False

        poll(tip_gone, "the tooltip of Старт to go on " + self.platform)
        gone = settled_screenshot(self.desktop, "tooltip-gone")
        boxes = [(box[2] * box[3], box) for box in (shot.changed_box(gone) for shot in shots) if box]
        if not boxes:
            fail(f"no tooltip ever reached the screen on {self.platform}")
        _, box = max(boxes)
        shot = shots[[shot.changed_box(gone) for shot in shots].index(box)]
        return pointer, box, shot

    def drop_down(self):
        """The pointer clicks "Игра": the drop-down's place and picture."""
        title = self.facts.about_item.title
        item = self.menu_bar[0] + title[0], self.menu_bar[1] + title[1]
        self.move(*item)
        before = settled_screenshot(self.desktop, "pointer-on-menu")
        self.desktop.xdotool("click", "1")
        poll(self.popups, "the drop-down of Игра on " + self.platform)
        after = settled_screenshot(self.desktop, "drop-down", differing_from=before)
        # The item itself lights up in the menu bar: the drop-down is what
        # changed below it.
        below = self.client[1]
        rows = [y for y in range(below, after.height) if after.row(y) != before.row(y)]
        if not rows:
            fail(f"nothing changed below the menu bar when Игра was clicked on {self.platform}")
        columns = [x for y in rows for x in range(after.width) if after.pixel(x, y) != before.pixel(x, y)]
        box = min(columns), rows[0], max(columns) - min(columns) + 1, rows[-1] - rows[0] + 1
        return item, box, after


def mismatches(reference, reference_place, shot, place, size, masked):
    """How many pixels of a popup's picture differ between two screenshots,
    each at its own place; pixels in the masked rectangle (the second
    screenshot's coordinates) are left out."""
    width, height = size
    count = 0
    for y in range(height):
        for x in range(width):
            sx, sy = place[0] + x, place[1] + y
            if masked[0] <= sx < masked[0] + masked[2] and masked[1] <= sy < masked[1] + masked[3]:
                continue
            if reference.pixel(reference_place[0] + x, reference_place[1] + y) != shot.pixel(sx, sy):
                count += 1
    return count


def main(game, facts, work):
    measured = {}
    for platform in ("x11", "wayland"):
        with Desktop(os.path.join(work, platform), screen=SCREEN, platform=platform,
                     seat=platform == "wayland") as desktop:
            run = Run(desktop, game, facts, platform)
            pointer, tip, tip_shot = run.tooltip()
            item, menu, menu_shot = run.drop_down()
            measured[platform] = run, pointer, tip, tip_shot, item, menu, menu_shot
            if platform == "wayland":
                check_protocol(run, pointer, tip, menu)
            desktop.stop(run.process)

    x11, wayland = measured["x11"], measured["wayland"]
    # On X: the tooltip just below the pointer, the drop-down at the menu
    # bar's bottom, under the item that starts at the bar's left end.
    run, pointer, tip, _, item, menu, _ = x11
    offset = tip[0] - pointer[0], tip[1] - pointer[1]
    if offset[0] not in TIP_RIGHT or offset[1] not in TIP_BELOW:
        fail(f"on X the tooltip begins {offset} from the pointer, not just below it")
    menu_offset = menu[0] - run.menu_bar[0], menu[1] - run.menu_bar[1]
    if menu_offset[1] != run.menu_height or not 0 <= menu_offset[0] < item[0] - run.menu_bar[0]:
        fail(f"on X the drop-down begins {menu_offset} from the menu bar's corner, not under Игра")

    # On Wayland: the same pictures at the same places.
    for what, place_of, x_index, relative_to in (
            ("the tooltip", 2, 3, lambda measured: measured[1]),
            ("the drop-down", 5, 6, lambda measured: measured[0].menu_bar)):
        x_box, w_box = x11[place_of], wayland[place_of]
        x_origin, w_origin = relative_to(x11), relative_to(wayland)
        x_offset = x_box[0] - x_origin[0], x_box[1] - x_origin[1]
        w_offset = w_box[0] - w_origin[0], w_box[1] - w_origin[1]
        if w_offset != x_offset or w_box[2:] != x_box[2:]:
            fail(f"on Wayland {what} shows {w_box[2]} × {w_box[3]} at {w_offset}, "
                 f"on X {x_box[2]} × {x_box[3]} at {x_offset}")
        w_pointer = wayland[1] if place_of == 2 else wayland[4]
        masked = (w_pointer[0] - 2, w_pointer[1] - 2, CURSOR, CURSOR)
        differing = mismatches(x11[x_index], x_box[:2], wayland[x_index], w_box[:2], x_box[2:], masked)
        if differing:
            fail(f"{what} on Wayland differs from X in {differing} pixels")
        print(f"{what}: {x_box[2]} × {x_box[3]} at {x_offset} on X and on Wayland")
    print("PASS")


def check_protocol(run, pointer, tip, menu):
    """Both popups of the main window's surface, placed where the screen
    shows them; the drop-down with the seat's grab; no other window."""
    found = run.log.read()
    main_surface, popups, toplevels = found.main_surface, found.popups, found.toplevels
    if main_surface is None:
        fail("no main window in the protocol log")
    if toplevels != 1:
        fail(f"{toplevels} top-level windows in the protocol log, not only the main window")
    if len(popups) != 2:
        fail(f"{len(popups)} popups in the protocol log, not the tooltip and the drop-down")
    for popup, box, what, grab in ((popups[0], tip, "the tooltip", False), (popups[1], menu, "the drop-down", True)):
        if popup["parent"] != main_surface:
            fail(f"{what} is a popup of xdg_surface@{popup['parent']}, not of the main window's @{main_surface}")
        if popup["grab"] != grab:
            fail(f"{what} {'does not take' if grab else 'takes'} the seat's grab")
        # Relative to the window's geometry, whose corner the title bar shows.
        x, y, width, height = popup["configure"]
        if (run.window[0] + x, run.window[1] + y, width, height) != tuple(box):
            fail(f"{what}: the compositor said {popup['configure']} relative to the window, "
                 f"the screen shows {box} with the window at {run.window}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
