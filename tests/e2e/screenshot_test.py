#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The README's picture of the main window (scripts/screenshot), made again of
the built game: a PNG holding nothing but its pixels, of the main window's
size in openbox's frame (the facts' client area under their menu bar, with
the frame's extents the window manager told the script), and showing the
window: every label's ground where the facts place it, a title bar drawn.
Usage: screenshot_test.py <screenshot script> <executable> <window facts (JSON)> <work directory>"""
import os
import re
import shutil
import struct
import subprocess
import sys

from harness.checks import fail
from harness.facts import Facts
from harness.screenshot import Picture

# The chunks of a PNG file that hold its pixels; any other (a date, a text)
# would make the same picture another file.
PIXEL_CHUNKS = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}


def chunks(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is no PNG file")
    found, offset = [], 8
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        found.append(kind)
        offset += 12 + length
    return found


def main(script, game, facts_path, work):
    facts = Facts(facts_path)
    shutil.rmtree(work, ignore_errors=True)
    picture = os.path.join(work, "shansolet.png")
    made = subprocess.run([script, game, facts_path, picture, os.path.join(work, "script")],
                          capture_output=True, text=True)
    if made.returncode != 0:
        fail(f"the script ended with {made.returncode}: {made.stdout}{made.stderr}")
    told = re.search(r"\(left (\d+), right (\d+), top (\d+), bottom (\d+)\)", made.stdout)
    if not told:
        fail(f"the script told no frame: {made.stdout!r}")
    left, right, top, bottom = (int(extent) for extent in told.groups())
    print(made.stdout, end="")

    others = [kind for kind in chunks(picture) if kind not in PIXEL_CHUNKS]
    if others:
        fail(f"the picture holds more than its pixels: {others}")
    shot = Picture(picture)
    client_width, client_height = facts.client_size
    expected = (left + client_width + right, top + facts.menu_bar_height + client_height + bottom)
    if (shot.width, shot.height) != expected:
        fail(f"the picture is {shot.width} × {shot.height}, the main window in its frame {expected[0]} × {expected[1]}")

    client = left, top + facts.menu_bar_height
    for label, control in facts.controls.items():
        if "ground" in control:
            place = (client[0] + control["x"] + 1, client[1] + control["y"])
            if shot.pixel(*place) != facts.ground(label):
                fail(f"{label} at {place}: {shot.pixel(*place)}, not its ground {facts.ground(label)}")
    # The title bar: its caption and buttons on its ground.
    bar = shot.crop(0, 0, shot.width, top)
    if len({bar.pixels[i:i + 3] for i in range(0, len(bar.pixels), 3)}) < 3:
        fail(f"the frame's top {top} rows show no title bar")
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(*sys.argv[1:])
