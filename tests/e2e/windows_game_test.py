#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the Windows game under Wine as a person would, on an X display of
its own with no window manager, where Wine shows each Windows window as an X
window of its client area: real X input through xdotool, a screenshot of
the main window checked against the windows' facts, the first move's box
read through the clipboard (Ctrl+C, as from any Windows message box), the
about window opened from the menu, and both windows closed with Alt+F4,
which Windows itself turns into a close; the game then ends with code 0.
The fonts: Wine has no "Microsoft Sans Serif", so Liberation Sans (the
Linux desktop's font of its metrics) draws the windows, as on Linux; the
menu and the box are in Tahoma, Wine's own for Windows' interface font. The
controls' frames and grounds are Windows', drawn from Windows' system
colours; where a ground is a system colour, the colour is read off the
screen and only its extent is checked.
Usage: windows_game_test.py <shansolet.exe> <window facts (JSON)> <Wine prefix> <work directory>"""
import subprocess
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.wine import Wine
from harness.windows_game import main_window_origin, play_first_move
from harness.x_windows import client_geometry, focus_window, shown_windows, window_titled

# How far beyond its rectangle a control's own colour is looked for.
MARGIN = 3
# Darker than this (the sum of red, green and blue) is a caption's ink: the
# windows' texts are black or dark, their grounds and the frames' inner
# shadows are lighter.
INK = 3 * 100


def is_ink(colour):
    return sum(colour) < INK


def inside(point, rectangle):
    x, y = point
    return rectangle["x"] <= x < rectangle["x"] + rectangle["width"] and \
        rectangle["y"] <= y < rectangle["y"] + rectangle["height"]


def box_of(shot, colour, left, top, right, bottom):
    """The smallest (left, top, right, bottom) holding every pixel of that
    colour in the region (right and bottom excluded), or None."""
    found = [(x, y) for y in range(top, bottom) for x in range(left, right) if shot.pixel(x, y) == colour]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def ink_box(shot, left, top, right, bottom):
    found = [(x, y) for y in range(top, bottom) for x in range(left, right) if is_ink(shot.pixel(x, y))]
    if not found:
        return None
    xs, ys = [x for x, _ in found], [y for _, y in found]
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def label_problems(shot, origin, facts, label, face):
    """What is wrong with a label on the screenshot: its ground must fill
    exactly its rectangle (with any touching label of the same ground),
    unless it is the window's own; one sized to its text must start at its
    place, its size being its font's. A caption the label shows as the
    window designs it must not run into its right or bottom edge (others,
    such as the moves' count, may be cut there by design)."""
    ox, oy = origin
    x, y, w, h = (label[key] for key in ("x", "y", "width", "height"))
    # The top-left pixel: the caption starts there, below its font's leading.
    ground = shot.pixel(ox + x, oy + y)
    problems = []
    if ground != face:
        region = (x - MARGIN, y - MARGIN, x + w + MARGIN, y + h + MARGIN)
        expected = [x, y, x + w, y + h]
        for other in facts.main_window["controls"]:
            if other is label or other["kind"] != "label":
                continue
            ax, ay, aw, ah = (other[key] for key in ("x", "y", "width", "height"))
            if ax < region[2] and region[0] < ax + aw and ay < region[3] and region[1] < ay + ah and \
                    shot.pixel(ox + ax, oy + ay) == ground:
                expected = [min(expected[0], ax), min(expected[1], ay),
                            max(expected[2], ax + aw), max(expected[3], ay + ah)]
        expected = (max(expected[0], region[0]), max(expected[1], region[1]),
                    min(expected[2], region[2]), min(expected[3], region[3]))
        found = box_of(shot, ground, ox + region[0], oy + region[1], ox + region[2], oy + region[3])
        found = found and (found[0] - ox, found[1] - oy, found[2] - ox, found[3] - oy)
        if not found or (found[:2] != expected[:2] if label["sizedToText"] else found != expected):
            problems.append(f"{label['name']}: its ground {ground} covers {found}, not {expected}")
    if "captionInk" in label and facts.first_screen.get(label["name"]) == label["caption"] and \
            not label["sizedToText"]:
        edge = [shot.pixel(ox + x + w - 1, oy + y + row) for row in range(h)] + \
               [shot.pixel(ox + x + column, oy + y + h - 1) for column in range(w)]
        if any(colour != ground for colour in edge):
            problems.append(f"{label['name']}: its caption {label['caption']!r} is cut at its edge")
    return problems


def windowed_problems(shot, origin, facts, control, face):
    """A windowed control's frame: on each side's middle the control's edge
    pixel differs from the window's face just outside it (where no other
    control is); its caption, where it has one, shows whole: its ink is
    inside the control, clear of its edges, and as wide and high as the
    caption's glyphs."""
    ox, oy = origin
    x, y, w, h = (control[key] for key in ("x", "y", "width", "height"))
    others = [other for other in facts.main_window["controls"] if other is not control]
    sides = {
        "left": ((x, y + h // 2), (x - 1, y + h // 2)),
        "right": ((x + w - 1, y + h // 2), (x + w, y + h // 2)),
        # Near the left end: a scroll bar's trough has no frame of its own.
        "top": ((x + h // 2, y), (x + h // 2, y - 1)),
        "bottom": ((x + h // 2, y + h - 1), (x + h // 2, y + h)),
    }
    problems = []
    for side, (edge, beyond) in sides.items():
        if beyond[0] < 0 or beyond[1] < 0 or any(inside(beyond, other) for other in others):
            continue
        outside_colour = shot.pixel(ox + beyond[0], oy + beyond[1])
        if outside_colour != face:
            problems.append(f"{control['name']}: beyond its {side} edge {outside_colour}, not the window's face {face}")
        elif shot.pixel(ox + edge[0], oy + edge[1]) == face:
            problems.append(f"{control['name']}: no frame at its {side} edge")
    if "captionInk" in control and control["kind"] in ("button", "check box"):
        width, height = control["captionInk"]
        # The big button's focus frame is dotted a few pixels inside it.
        inset = 4 if h > 30 else 1
        found = ink_box(shot, ox + x + inset, oy + y + (1 if h < 30 else h // 2 - height),
                        ox + x + w - inset, oy + y + (h - 1 if h < 30 else h // 2 + height))
        if not found:
            problems.append(f"{control['name']}: no caption")
        else:
            left, top, right, bottom = found[0] - ox, found[1] - oy, found[2] - ox, found[3] - oy
            if right - left < width - 2 or bottom - top < height - 1:
                problems.append(f"{control['name']}: its caption shows {right - left} x {bottom - top} px of "
                                f"its {width} x {height}: cut")
            if left <= x + 1 or right >= x + w - 1:
                problems.append(f"{control['name']}: its caption runs into its side")
    return problems


def main(game, facts_path, prefix, work):
    facts = Facts(facts_path)
    title = facts.main_window["title"]
    wine = Wine(prefix)
    with Desktop(work) as desktop:
        env = wine.prepare(desktop.env)
        process = desktop.start([wine.wine, game], "game.log", extra_env=env)
        try:
            play(desktop, facts, title)
            status = process.wait(timeout=30)
        finally:
            desktop.stop(process)
            wine.wait(env)
        if status != 0:
            fail(f"the game ended with code {status}")
    print("PASS")


def play(desktop, facts, title):
    window = window_titled(desktop, title, timeout=60)
    if desktop.xdotool("getwindowname", window).rstrip("\n") != title:
        fail("wrong title")
    left, top, origin = main_window_origin(desktop, facts, window)
    client_height = facts.client_size[1]

    shot = settled_screenshot(desktop, "first")
    # The window's face: its bottom-right corner, where no control is.
    face = shot.pixel(origin[0] + facts.main_window["clientWidth"] - 2, origin[1] + client_height - 2)
    problems = []
    for control in facts.main_window["controls"]:
        if control["kind"] == "label":
            problems += label_problems(shot, origin, facts, control, face)
        else:
            problems += windowed_problems(shot, origin, facts, control, face)
    if problems:
        fail("the main window as drawn (first.png):\n  " + "\n  ".join(problems))

    play_first_move(desktop, facts, origin)

    # The about window, from the menu, by the mouse.
    # The about window: the menu's title clicked, its first item taken by
    # keys (Windows' menu bar may be higher than the facts' own).
    menu_title = facts.about_item.title
    desktop.xdotool("mousemove", str(left + menu_title[0]), str(top + menu_title[1]), "click", "1")
    settled_screenshot(desktop, "menu", differing_from=shot)
    desktop.xdotool("key", "Down", "Return")
    about = window_titled(desktop, facts.about_window["title"])
    _, _, about_width, about_height = client_geometry(desktop, about)
    expected_size = facts.about_window["clientWidth"], facts.about_window["clientHeight"]
    if (about_width, about_height) != expected_size:
        fail(f"about window {about_width} x {about_height}, not {expected_size[0]} x {expected_size[1]}")
    # Alt+F4 closes the window that has the keyboard's focus: the main window
    # too, where the about window has not taken it yet (a busy machine).
    def about_focused():
        focus_window(desktop, about)
        return desktop.x_run("xdotool", "getwindowfocus", check=False).stdout.strip() == about

    poll(about_focused, "the about window to take the keyboard's focus")
    desktop.xdotool("key", "--clearmodifiers", "alt+F4")
    poll(lambda: not shown_windows(desktop, facts.about_window["title"]), "Alt+F4 to close the about window")
    if not shown_windows(desktop, title):
        fail("the main window went with the about window")

    focus_window(desktop, window)
    desktop.xdotool("key", "--clearmodifiers", "alt+F4")
    poll(lambda: not shown_windows(desktop, title), "Alt+F4 to close the main window")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
