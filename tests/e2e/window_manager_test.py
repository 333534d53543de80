#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under a real window manager (openbox, with its default settings),
which frames its windows with a title bar and tells the frame before a window
is shown.
- centring: the main window's whole frame, at the size the window was
  designed at, sits in the middle of the screen from the moment it shows.
- caption: a message box is wide enough for the window manager to draw its
  caption "Шансолёт" whole in the title bar.
Usage: window_manager_test.py centring|caption <executable> <window_facts.json> <work directory>"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Facts, fail, poll  # noqa: E402

SCREEN = (1024, 768)


def run(desktop, *command):
    return subprocess.run(command, env=desktop.env, check=True, capture_output=True, text=True).stdout


def find_window(desktop, title):
    def found():
        try:
            return desktop.xdotool("search", "--onlyvisible", "--name", "^" + title + "$").split()[0]
        except subprocess.CalledProcessError:
            return None

    return poll(found, "a window titled " + title)


def client_geometry(desktop, window):
    """The client area's left, top, width and height on the screen."""
    info = run(desktop, "xwininfo", "-id", window)
    fields = {}
    for line in info.splitlines():
        if ":" in line:
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
    return tuple(int(fields[key].split()[0]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def frame_extents(desktop, window):
    """left, right, top, bottom, as the window manager tells them."""
    def extents():
        value = run(desktop, "xprop", "-id", window, "_NET_FRAME_EXTENTS")
        if "=" not in value:
            return None
        return tuple(int(part) for part in value.split("=")[1].split(","))

    return poll(extents, "the frame extents of " + window)


def wait_active(desktop, window):
    def active():
        try:
            return desktop.xdotool("getactivewindow").strip() == window
        except subprocess.CalledProcessError:
            return False

    poll(active, "window " + window + " to be active")


def difference(a, b):
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def check_centring(desktop, game, facts):
    desktop.start([game], "game.log")
    window = find_window(desktop, facts.main_window["title"])
    # From the first moment it shows, then for a while: it never moves.
    positions = []
    for _ in range(15):
        positions.append(client_geometry(desktop, window)[:2])
        time.sleep(0.1)
    left, top, width, height = client_geometry(desktop, window)
    frame_left, frame_right, frame_top, frame_bottom = frame_extents(desktop, window)
    menu = height - facts.client_size[1]
    if not 15 <= menu <= 30:
        fail(f"client height {height}: no {facts.client_size[1]}-px client area under a menu bar")
    if any(position != positions[0] for position in positions):
        fail(f"the window moved after it showed: {positions}")

    whole_width = frame_left + facts.main_window["designedClientWidth"] + frame_right
    whole_height = frame_top + menu + facts.main_window["designedClientHeight"] + frame_bottom
    expected = ((SCREEN[0] - whole_width) // 2, (SCREEN[1] - whole_height) // 2)
    placed = (left - frame_left, top - frame_top)
    print(f"frame extents {frame_left}, {frame_right}, {frame_top}, {frame_bottom}; "
          f"frame at {placed}, centred would be {expected}")
    if abs(placed[0] - expected[0]) > 1 or abs(placed[1] - expected[1]) > 1:
        fail(f"the frame's top-left corner is at {placed}, not at {expected}: the whole frame "
             f"({whole_width} × {whole_height} at the designed size) is not centred")


def title_bar(desktop, window):
    left, top, width, _ = client_geometry(desktop, window)
    frame_left, frame_right, frame_top, _ = frame_extents(desktop, window)
    return left - frame_left, top - frame_top, frame_left + width + frame_right, frame_top


def set_title(desktop, window, title):
    run(desktop, "xprop", "-id", window, "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", title)


def check_caption(desktop, game, facts):
    title = facts.main_window["title"]
    desktop.xdotool("mousemove", "0", "0")
    desktop.start([game], "game.log")
    window = find_window(desktop, title)
    wait_active(desktop, window)

    # The caption as the window manager draws it where there is room: the main
    # window's title bar with that caption, less the same bar with none.
    # Each redrawn bar differs from the one before (the frame is redrawn late).
    bar = title_bar(desktop, window)
    before = desktop.settled_screenshot("title-bar", bar)
    set_title(desktop, window, "")
    empty = desktop.settled_screenshot("empty-title-bar", bar, differing_from=before)
    set_title(desktop, window, facts.application_name)
    titled = desktop.settled_screenshot("caption-title-bar", bar, differing_from=empty)
    set_title(desktop, window, title)
    ink = [(i // 3) % empty.width for i in range(len(empty.pixels)) if empty.pixels[i] != titled.pixels[i]]
    ink_rows = [(i // 3) // empty.width for i in range(len(empty.pixels)) if empty.pixels[i] != titled.pixels[i]]
    if not ink:
        fail("the window manager draws no caption in a wide window either")
    x0, x1, y0, y1 = min(ink), max(ink) + 1, min(ink_rows), max(ink_rows) + 1
    caption = titled.crop(x0, y0, x1 - x0, y1 - y0)
    background = empty.crop(x0, y0, x1 - x0, y1 - y0)
    contrast = difference(caption.pixels, background.pixels)
    print(f"the caption takes {x1 - x0} × {y1 - y0} pixels of a {empty.width}-pixel title bar")

    # "Старт" with the empty first guess: the first move's box.
    client_left, client_top, _, height = client_geometry(desktop, window)
    menu = height - facts.client_size[1]
    x, y = facts.centre("Button1")
    desktop.xdotool("mousemove", str(client_left + x), str(client_top + menu + y), "click", "1")
    box = find_window(desktop, facts.application_name)
    wait_active(desktop, box)
    box_bar = title_bar(desktop, box)
    shot = desktop.settled_screenshot("box-title-bar", box_bar)
    print(f"the box's title bar is {shot.width} pixels wide")
    if shot.width < x1 - x0 or shot.height < y1:
        fail(f"the box's title bar ({shot.width} × {shot.height}) cannot hold the caption")
    best = min(difference(shot.crop(x, y0, x1 - x0, y1 - y0).pixels, caption.pixels)
               for x in range(shot.width - (x1 - x0) + 1))
    print(f"caption against the box's title bar: best mean difference {best:.1f}, "
          f"against the bare title bar {contrast:.1f}")
    if best > contrast / 4:
        fail(f"the box's title bar does not show the caption {facts.application_name} whole")


def main(check, game, facts_path, work):
    facts = Facts(facts_path)
    checks = {"centring": check_centring, "caption": check_caption}
    if check not in checks:
        fail("unknown check " + check)
    with Desktop(work, screen=f"{SCREEN[0]}x{SCREEN[1]}x24") as desktop:
        desktop.start_openbox()
        checks[check](desktop, game, facts)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: window_manager_test.py centring|caption <executable> <window_facts.json> <work directory>")
    main(*sys.argv[1:])
