#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The sealed game natively on Wayland: traced in the same environment as on
X (sealed.sh run), on a Weston with a seat, played with the real pointer and
keyboard: a correct move and its box closed with Enter, a wrong guess typed,
the stake moved up by the bar's arrow, another move, the about window opened
from the menu, its Help pressed, and closed by its own close button, then the
game closed by the main window's. The trace then shows (sealed.sh check) that
it wrote no file, started no program and opened no socket but the
compositor's: with no session bus, it does without.
Usage: sealed_wayland_test.py <executable> <window facts (JSON)> <work directory>"""
import itertools
import os
import shutil
import subprocess
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.protocol_log import ProtocolLog
from harness.screenshot import Screen, settled_screenshot
from harness.wayland_windows import window_on_screen

SEALED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sealed.sh")
# The sanitizer build starts slowly under strace.
START_TIMEOUT = 60


def main(game, facts, work):
    shutil.rmtree(work, ignore_errors=True)
    traced = os.path.join(work, "game")
    os.makedirs(traced)
    with Desktop(os.path.join(work, "desktop"), platform="wayland", seat=True) as desktop:
        # The compositor's socket by its full path: the game's runtime folder
        # is its own, empty one.
        socket = os.path.join(desktop.env["XDG_RUNTIME_DIR"], desktop.env["WAYLAND_DISPLAY"])
        process = desktop.start(["sh", SEALED, "run", traced, game, "QT_QPA_PLATFORM=wayland",
                                 f"WAYLAND_DISPLAY={socket}", "WAYLAND_DEBUG=1"], "sealed-run.log")
        log_path = os.path.join(traced, "game.log")
        log = ProtocolLog(log_path, facts.main_window["title"])
        screen = Screen(desktop, "sealed")

        def click(x, y):
            desktop.xdotool("mousemove", str(x), str(y), "click", "1")

        poll(lambda: facts.main_window["title"] in log.read().shown, "the main window", START_TIMEOUT)
        window_height = poll(lambda: log.read().geometry, "the main window's geometry")[3]
        client_width, client_height = facts.client_size
        corner, bar = window_on_screen(screen, client_width, facts)
        menu_height = window_height - bar - client_height
        client = corner[0], corner[1] + bar + menu_height

        def click_control(name):
            x, y = facts.centre(name)
            click(client[0] + x, client[1] + y)

        # The first move: the empty guess matches the empty secret.
        click_control("Button1")
        poll(lambda: facts.application_name in log.read().shown, "the box after the first move")
        # The compositor gives the box the keyboard once it is on the screen.
        poll(lambda: log.read().focus == facts.application_name, "the keyboard's focus on the box")
        desktop.xdotool("key", "Return")
        poll(lambda: facts.application_name not in log.read().shown, "Enter to close the box")
        # A wrong guess, the stake moved up one by the bar's right arrow, another move.
        click_control("Edit1")
        desktop.xdotool("type", "--delay", "50", facts.wrong_guess)
        click_control("Button1")
        bar_facts = facts.controls["ScrollBar1"]
        click(client[0] + bar_facts["x"] + bar_facts["width"] - bar_facts["height"] // 2,
              client[1] + bar_facts["y"] + bar_facts["height"] // 2)
        click_control("Button1")
        settled_screenshot(desktop, "after-wrong-moves")
        if facts.application_name in log.read().shown:
            fail("a wrong guess showed a box")

        # The about window from the menu, its rules, and its own close button.
        menu_bar = corner[0], corner[1] + bar
        about_item = facts.about_item
        click(menu_bar[0] + about_item.title[0], menu_bar[1] + about_item.title[1])
        drop_down = poll(lambda: next((p for p in log.read().popups if not p["gone"]), None), "the menu's drop-down")
        # Clicked only once the compositor has the pointer in the drop-down:
        # a click that comes before the drop-down is on the screen lands
        # outside it, and closes it.
        item = menu_bar[0] + about_item.item[0], menu_bar[1] + about_item.item[1]
        nudge = itertools.cycle((0, 1))

        def pointer_in_drop_down():
            # Moved again each time (a pixel apart), as a compositor may tell
            # of a surface come under a resting pointer only at its next motion.
            desktop.xdotool("mousemove", str(item[0] + next(nudge) % 2), str(item[1]))
            return log.read().pointer == drop_down["surface"]

        poll(pointer_in_drop_down, "the pointer in the menu's drop-down")
        desktop.xdotool("click", "1")
        about_title = facts.about_window["title"]
        poll(lambda: about_title in log.read().shown, "the about window")
        about_width = facts.about_window["clientWidth"]
        about, about_bar = window_on_screen(screen, about_width, facts)
        help_button = next(c for c in facts.about_window["controls"] if c["name"] == "Button1")
        click(about[0] + help_button["x"] + help_button["width"] // 2,
              about[1] + about_bar + help_button["y"] + help_button["height"] // 2)
        click(about[0] + about_width - facts.bar_margin - facts.close_size // 2, about[1] + about_bar // 2)
        poll(lambda: about_title not in log.read().shown, "the about window to close")
        if facts.main_window["title"] not in log.read().shown:
            fail("the main window went away with the about window")

        # Closing the main window by its close button ends the game with code 0.
        click(corner[0] + client_width - facts.bar_margin - facts.close_size // 2, corner[1] + bar // 2)
        desktop.wait_for_clean_end(process, "its window's close button", 40, facts)
        found = log.read()
        if found.toplevels != 3:
            fail(f"{found.toplevels} windows made, not the main window, the box and the about window")
    checked = subprocess.run(["sh", SEALED, "check", traced, game, socket])
    if checked.returncode != 0:
        sys.exit(checked.returncode)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
