# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The X windows on a desktop's X display (Desktop.x_display): found by their
title or by xdotool's search, their place and size, the keyboard's focus."""
import subprocess

from .checks import poll


def search_windows(desktop, *arguments):
    """The ids of the X windows xdotool's search finds; none while there are none."""
    return desktop.x_run("xdotool", "search", *arguments, check=False).stdout.split()


def shown_windows(desktop, title):
    """The ids of the X windows shown now with that title; none while there are none."""
    return search_windows(desktop, "--onlyvisible", "--name", "^" + title + "$")


def window_titled(desktop, title, timeout=20.0):
    """The X window shown with that title, once there is one."""
    return poll(lambda: (shown_windows(desktop, title) or [None])[0], "a window titled " + title, timeout)


def client_geometry(desktop, window):
    """An X window's left, top, width and height on the screen (its client
    area, inside any frame); CalledProcessError for a window gone meanwhile."""
    fields = {}
    for line in desktop.x_run("xwininfo", "-id", window).stdout.splitlines():
        key, colon, value = line.strip().partition(":")
        if colon:
            fields[key] = value.strip()
    return tuple(int(fields[key].split()[0]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def focus_window(desktop, window):
    """Gives an X window the keyboard's focus, as a player's click would,
    waiting at most a few seconds for it: with no window manager a box may
    have taken it already, or never report it."""
    try:
        desktop.x_run("xdotool", "windowfocus", "--sync", window, check=False, timeout=5)
    except subprocess.TimeoutExpired:
        pass
