# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the game told a Wayland compositor, and what it heard, from its
protocol log: its output with WAYLAND_DEBUG=1."""
import os
import re

from .checks import fail

# An object in the log: its interface and number, which libwayland writes
# interface@number up to 1.22 and interface#number from 1.23 on.
OBJECT = re.compile(r"\b([a-z][a-z0-9_]*)[@#](\d+)\b")


def objects_written_with_at(line):
    """The line with every object written interface@number, as the patterns
    below read it, whichever libwayland wrote it."""
    return OBJECT.sub(r"\1@\2", line)


# zxdg_toplevel_decoration_v1's modes.
DECORATION_MODES = {"1": "client", "2": "server"}


class ProtocolLog:
    """The log of one run, read again on every question. Object numbers are
    given again once destroyed, so the log is followed in order; a protocol
    error anywhere fails the test."""

    def __init__(self, path, title):
        """title: the main window's."""
        self.path, self.title = path, title

    def read(self):
        """What the log shows so far (a Found)."""
        found = Found()
        if not os.path.exists(self.path):  # not yet started
            return found
        with open(self.path, encoding="utf-8", errors="replace") as log:
            lines = [objects_written_with_at(line) for line in log.read().splitlines()]
        live_toplevels, live_popups, decorations, xdg_surfaces = {}, {}, {}, {}
        for line in lines:
            if "wl_display@1.error(" in line:
                fail("protocol error: " + line)
            if match := re.search(r"get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line):
                xdg_surfaces[match.group(2)] = match.group(1)
            elif match := re.search(r" wl_keyboard@\d+\.(enter|leave)\(\d+, wl_surface@(\d+)", line):
                focused = match.group(1) == "enter" and xdg_surfaces.get(match.group(2))
                found.focus = next((w for w in live_toplevels.values() if w["surface"] == focused), None)
            elif match := re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line):
                window = {"surface": match.group(1), "title": None, "app_id": None, "parent": None,
                          "min_size": None, "max_size": None, "window_menus": 0, "decoration": None}
                found.windows.append(window)
                live_toplevels[match.group(2)] = window
            elif match := re.search(r"-> xdg_toplevel@(\d+)\.(set_title|set_app_id|set_parent|destroy|set_min_size|"
                                    r"set_max_size|show_window_menu)\((.*)\)$", line):
                toplevel, request, argument = match.groups()
                window = live_toplevels.get(toplevel)
                if window is None:
                    continue
                if request in ("set_min_size", "set_max_size"):
                    window[request[4:]] = tuple(int(value) for value in argument.split(", "))
                elif request == "show_window_menu":
                    window["window_menus"] += 1
                elif request == "destroy":
                    live_toplevels.pop(toplevel)
                elif request == "set_parent":
                    parent = re.fullmatch(r"xdg_toplevel@(\d+)", argument)
                    window["parent"] = live_toplevels.get(parent.group(1)) if parent else None
                else:
                    window[request[4:]] = argument.strip('"')
            elif match := re.search(r"get_toplevel_decoration\(new id zxdg_toplevel_decoration_v1@(\d+), "
                                    r"xdg_toplevel@(\d+)\)", line):
                decorations[match.group(1)] = live_toplevels.get(match.group(2))
            elif match := re.search(r" zxdg_toplevel_decoration_v1@(\d+)\.configure\((\d+)\)", line):
                if decorations.get(match.group(1)) is not None:
                    decorations[match.group(1)]["decoration"] = DECORATION_MODES.get(match.group(2))
            elif match := re.search(r"-> xdg_surface@(\d+)\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)",
                                    line):
                if match.group(1) == found.main_surface:
                    found.geometry = tuple(int(value) for value in match.groups()[1:])
            elif match := re.search(r" wl_pointer@\d+\.(enter|leave)\(\d+, wl_surface@(\d+)", line):
                found.pointer = xdg_surfaces.get(match.group(2)) if match.group(1) == "enter" else None
            elif match := re.search(r"-> xdg_surface@(\d+)\.get_popup\(new id xdg_popup@(\d+), xdg_surface@(\d+),",
                                    line):
                popup = {"surface": match.group(1), "parent": match.group(3), "configure": None, "grab": False,
                         "gone": False}
                found.popups.append(popup)
                live_popups[match.group(2)] = popup
            elif match := re.search(r" xdg_popup@(\d+)\.configure\((-?\d+), (-?\d+), (\d+), (\d+)\)", line):
                if match.group(1) in live_popups and live_popups[match.group(1)]["configure"] is None:
                    live_popups[match.group(1)]["configure"] = tuple(int(value) for value in match.groups()[1:])
            elif match := re.search(r"-> xdg_popup@(\d+)\.grab\(wl_seat@", line):
                if match.group(1) in live_popups:
                    live_popups[match.group(1)]["grab"] = True
            elif match := re.search(r"-> xdg_popup@(\d+)\.destroy\(\)", line):
                if match.group(1) in live_popups:
                    live_popups.pop(match.group(1))["gone"] = True
            elif match := re.search(r"-> wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@\d+, -?\d+, (\d+), (\d+),",
                                    line):
                found.buffers.add((int(match.group(1)), int(match.group(2))))
            if found.main_surface is None:
                found.main_surface = next((w["surface"] for w in found.windows if w["title"] == self.title), None)
        found.shown = [window["title"] for window in live_toplevels.values() if window["title"] is not None]
        live = any(window is found.focus for window in live_toplevels.values())
        found.focus = found.focus["title"] if live else None
        return found


class Found:
    """windows: every top-level window made, in order, each a dict with its
    xdg_surface, its last title and app id, its parent window (such a dict)
    or None, its last minimum and maximum size ((width, height), 0 for none),
    how often it asked for the window menu and the frame the compositor
    chose ("server", "client" or None without xdg-decoration); shown: the
    titles of those not destroyed; focus: the title of the one with the
    keyboard's focus, or None; pointer: the xdg_surface the pointer is in,
    or None; main_surface and geometry: the main window's xdg_surface and its window geometry (x,
    y, width, height); popups: in the order they were made, each a dict with
    its own xdg_surface, its parent's, its first configure (x, y, width, height),
    whether it took the seat's grab and whether it is gone; buffers: the
    (width, height) of every shared-memory buffer it made to draw in."""

    def __init__(self):
        self.windows, self.shown, self.popups, self.buffers = [], [], [], set()
        self.main_surface, self.geometry, self.focus, self.pointer = None, None, None, None

    @property
    def toplevels(self):
        return len(self.windows)

    def parents(self, title):
        """The parent's title of each window made with that title."""
        return [window["parent"] and window["parent"]["title"] for window in self.windows
                if window["title"] == title]
