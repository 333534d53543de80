#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The sealed game on X: traced (sealed.sh run) on an Xvfb of its own with no
window manager, played with real X input: a correct move and its box closed
with Enter, a wrong guess typed, the stake moved up by the bar's arrow,
another move, the about window opened from the menu, its Help pressed, and
closed as a window manager would close it, then the main window closed the
same way. It has no session bus, and with no-runtime-folder no runtime
folder either (no XDG_RUNTIME_DIR). The trace then shows (sealed.sh check,
as for the same test on Wayland) that it wrote no file, started no program
(no bus of its own) and opened no socket but the one to the display.
Usage: sealed_test.py <executable> <close_window tool> <window facts (JSON)> <work directory> [no-runtime-folder]"""
import os
import shutil
import subprocess
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.x_windows import client_geometry, focus_window, search_windows, shown_windows, window_titled

SEALED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sealed.sh")
# The sanitizer build starts slowly under strace.
START_TIMEOUT = 60


def main(game, close_window, facts, work, runtime_folder=True):
    shutil.rmtree(work, ignore_errors=True)
    traced = os.path.join(work, "game")
    os.makedirs(traced)
    with Desktop(os.path.join(work, "desktop")) as desktop:
        display = desktop.x_display
        settings = [f"DISPLAY={display}"] if runtime_folder else ["--no-runtime-folder", f"DISPLAY={display}"]
        process = desktop.start(["sh", SEALED, "run", traced, game, *settings], "sealed-run.log")

        def click(x, y):
            desktop.xdotool("mousemove", str(x), str(y), "click", "1")

        title = facts.main_window["title"]
        window = window_titled(desktop, title, START_TIMEOUT)
        left, top, _, height = client_geometry(desktop, window)
        menu = height - facts.client_size[1]
        client = left, top + menu

        def click_control(name):
            x, y = facts.centre(name)
            click(client[0] + x, client[1] + y)

        def close_box(after):
            box = window_titled(desktop, facts.application_name)
            focus_window(desktop, box)
            desktop.xdotool("key", "Return")
            poll(lambda: not shown_windows(desktop, facts.application_name), "Enter to close the box after " + after)

        # The first move: the empty guess matches the empty secret.
        click_control("Button1")
        close_box("the first move")
        # A wrong guess, the stake moved up one by the bar's right arrow, another move.
        click_control("Edit1")
        desktop.xdotool("type", "--delay", "50", facts.wrong_guess)
        click_control("Button1")
        bar = facts.controls["ScrollBar1"]
        click(client[0] + bar["x"] + bar["width"] - bar["height"] // 2, client[1] + bar["y"] + bar["height"] // 2)
        click_control("Button1")
        settled_screenshot(desktop, "after-wrong-moves")
        if shown_windows(desktop, facts.application_name):
            fail("a wrong guess showed a box")

        # The about window from the menu, its rules, and its closing.
        about_item = facts.about_item
        click(left + about_item.title[0], top + about_item.title[1])

        drop_down_corner = left + about_item.drop_down[0], top + about_item.drop_down[1]

        def drop_down():
            """The game's window where the drop-down belongs (a tooltip that
            lingers is elsewhere)."""
            for found in search_windows(desktop, "--onlyvisible", "--classname", "^shansolet$"):
                try:
                    if found != window and client_geometry(desktop, found)[:2] == drop_down_corner:
                        return found
                except subprocess.CalledProcessError:  # gone meanwhile
                    pass
            return None

        poll(drop_down, "the menu's drop-down")
        click(left + about_item.item[0], top + about_item.item[1])
        about_title = facts.about_window["title"]
        about = window_titled(desktop, about_title)
        about_left, about_top = client_geometry(desktop, about)[:2]
        help_button = next(c for c in facts.about_window["controls"] if c["name"] == "Button1")
        click(about_left + help_button["x"] + help_button["width"] // 2,
              about_top + help_button["y"] + help_button["height"] // 2)
        desktop.x_run(close_window, about)
        poll(lambda: not shown_windows(desktop, about_title), "the about window to close")

        # Closing the main window ends the game with code 0.
        desktop.x_run(close_window, window)
        desktop.wait_for_clean_end(process, "its window was closed", 40, facts)
    checked = subprocess.run(["sh", SEALED, "check", traced, game, "/tmp/.X11-unix/X" + display.lstrip(":")])
    if checked.returncode != 0:
        sys.exit(checked.returncode)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6) or sys.argv[5:] not in ([], ["no-runtime-folder"]):
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], sys.argv[2], Facts(sys.argv[3]), sys.argv[4], runtime_folder=len(sys.argv) == 5)
