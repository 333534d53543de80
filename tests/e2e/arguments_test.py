#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game takes no command-line arguments, Qt's own options included: started
with -reverse, -stylesheet FILE, -style, -platform and the like it shows the
very window it shows without them, and it does not read the style sheet.
Usage: arguments_test.py <executable> <window_facts.json> <work directory>"""
import os
import sys

from harness.checks import fail
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.x_windows import client_geometry, window_titled


def window_picture(desktop, game, title, arguments, name):
    """The main window's picture once it has settled."""
    process = desktop.start([game, *arguments], name + ".log")

    # A sanitized build on a busy machine can take many seconds to show its window.
    window = window_titled(desktop, title, timeout=60.0)
    # No window manager: nothing covers the window, and its place on the
    # screen is its own.
    picture = settled_screenshot(desktop, name, client_geometry(desktop, window))
    desktop.stop(process)
    return picture.pixels


def main(game, facts_path, work):
    title = Facts(facts_path).main_window["title"]
    with Desktop(work) as desktop:
        # The pointer off the window: no tooltip in the pictures.
        desktop.xdotool("mousemove", "0", "0")
        sheet = os.path.join(work, "red.qss")
        with open(sheet, "w", encoding="utf-8") as red:
            red.write("* { background: #ff0000; color: #00ff00; }\n")
        plain = window_picture(desktop, game, title, [], "plain")
        arguments = ["-reverse", "-stylesheet", sheet, "-style", "windows", "-qwindowtitle", "Другое",
                     "-platform", "offscreen", "-widgetcount", "-nograb"]
        given = window_picture(desktop, game, title, arguments, "arguments")
    if given != plain:
        fail("the window started with " + " ".join(arguments) + " differs from the window started without them")
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: arguments_test.py <executable> <window_facts.json> <work directory>")
    main(*sys.argv[1:])
