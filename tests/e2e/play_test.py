#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the built game as a person would, on an X display of its own with no
window manager: real X input through xdotool, the first move's box closed
with Enter, and a screenshot checked for the labels' colours.
Usage: play_test.py <executable> <window facts (JSON)> <work directory>"""
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.x_windows import client_geometry, focus_window, shown_windows, window_titled

# The labels whose ground the screenshot must show, each near both ends of its top row.
COLOURED_LABELS = ("Label4", "Label7", "Label9")


def main(game, facts, work):
    title = facts.main_window["title"]
    with Desktop(work) as desktop:
        # With no locale at all: the title and the texts must come out right anyway.
        process = desktop.start([game], "game.log")

        # No window manager: no frame, and the window stays where the game puts it.
        window = window_titled(desktop, title)
        # xdotool reads the older title property (WM_NAME), which Xlib writes
        # in the game's character set: garbled, were that not UTF-8 without a
        # locale.
        if desktop.xdotool("getwindowname", window).rstrip("\n") != title:
            fail("wrong title")
        left, top, width, height = client_geometry(desktop, window)
        # The client area is the window below the menu bar.
        client_width, client_height = facts.client_size
        menu = height - client_height
        if width != client_width:
            fail(f"window width {width}, not {client_width}")
        if not 15 <= menu <= 30:
            fail(f"window height {height}: no {client_height}-px client area under a menu bar")
        client = left, top + menu

        # The middle of "Старт": the first guess, empty, matches the empty secret.
        x, y = facts.centre("Button1")
        desktop.xdotool("mousemove", str(client[0] + x), str(client[1] + y), "click", "1")
        box = window_titled(desktop, facts.application_name)
        focus_window(desktop, box)
        desktop.xdotool("key", "Return")
        poll(lambda: not shown_windows(desktop, facts.application_name), "Enter to close the box")
        if not shown_windows(desktop, title):
            fail("the main window went away")

        shot = settled_screenshot(desktop, "screen")
        for label in COLOURED_LABELS:
            control, expected = facts.controls[label], facts.ground(label)
            for point in ((control["x"] + 1, control["y"]), (control["x"] + control["width"] - 2, control["y"])):
                got = shot.pixel(client[0] + point[0], client[1] + point[1])
                if got != expected:
                    fail(f"{label} at client {point}: colour {got}, expected {expected}")
        if process.poll() is not None:
            fail("the game ended")
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
