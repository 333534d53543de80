#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Shows the game at the desktop scale factors 1 and 2 and checks that the
window at 2 is the window at 1 grown as one: twice the size, and the same
picture as the 1× screenshot scaled up, but for the finer drawing of text.
On X11 the scale comes from Qt's scale factor; on Wayland from the output
scale of a headless Weston (--scale=1 and --scale=2), the game natively on it.
Usage: scaling_test.py <executable> <window facts (JSON)> <work directory> x11|wayland"""
import os
import sys

from harness.checks import fail
from harness.display import Desktop
from harness.facts import Facts
from harness.protocol_log import ProtocolLog
from harness.screenshot import Picture, settled_screenshot
from harness.wayland_windows import window_picture
from harness.x_windows import client_geometry, window_titled

# The comparison works on blocks of 8 × 8 screen pixels at scale 2 (4 × 4 at
# scale 1). Text drawn at twice the size has its own hinting and edges, so
# single pixels differ along every stroke; averaged over a block they nearly
# agree. A part of the window that did not grow, or grew by another factor,
# puts another colour over whole blocks.
BLOCK = 8
# No block's averages may differ by more than this (channel, 0 to 255). The
# edges of 2× text reach under 40 on X11 and 46 on Weston (the same in every
# run: the pictures are drawn the same way each time); a control left at its
# 1× size gives 60 (the grey scroll bar on the grey window) to 240 (a magenta
# label).
BLOCK_DIFFERENCE = 48
# Mean channel difference over the whole window, pixel by pixel: about 2 with
# text drawn anew at 2×; a window grown by another factor or shifted gives
# several times that.
MAX_MEAN_DIFFERENCE = 5.0


def scaled_up(picture, factor):
    """Every pixel made a factor × factor square, as a display scaling a
    picture without smoothing shows it."""
    rows = []
    for y in range(picture.height):
        row = picture.row(y)
        wide = b"".join(row[x * 3:x * 3 + 3] * factor for x in range(picture.width))
        rows.extend([wide] * factor)
    return Picture.of(picture.width * factor, picture.height * factor, b"".join(rows))


def block_means(picture, size):
    """The mean of each channel over each size × size block, row by row."""
    means = []
    for top in range(0, picture.height - size + 1, size):
        for left in range(0, picture.width - size + 1, size):
            sums = [0, 0, 0]
            for y in range(top, top + size):
                row = picture.row(y, left, size)
                for channel in range(3):
                    sums[channel] += sum(row[channel::3])
            means.append([s / (size * size) for s in sums])
    return means


def screenshots(desktop, game, facts, scale):
    """The game's main window at one scale factor, once as it starts and once
    with the menu open over it, each when its picture has settled."""
    process = desktop.start([game], f"game-{scale}.log", {"QT_SCALE_FACTOR": str(scale)})
    left, top, width, height = client_geometry(desktop, window_titled(desktop, facts.main_window["title"]))

    def shot(name, differing_from=None):
        # The screen rather than the window: the open menu is a window of its own.
        return settled_screenshot(desktop, f"{name}-{scale}", (left, top, width, height), differing_from)

    window_shot = shot("window")
    # The menu bar is the window's top (no window manager); the pointer
    # then rests on the item that opens the about window.
    menu, item = facts.about_item.title, facts.about_item.item
    desktop.xdotool("mousemove", str(left + menu[0] * scale), str(top + menu[1] * scale), "click", "1",
                    "mousemove", str(left + item[0] * scale), str(top + item[1] * scale))
    menu_shot = shot("menu", window_shot)
    desktop.stop(process)
    return window_shot, menu_shot


def wayland_screenshot(game, title, work, scale):
    """The game's window, title bar included, on a headless Weston of the
    output scale, once its picture has settled. Weston places the window
    itself, so the picture is cut where the desktop's background ends.
    Crisp: the picture is, pixel for pixel, a buffer the game drew (its
    protocol log names the buffers), not one the compositor scaled up."""
    work = os.path.join(work, f"wayland-{scale}")
    with Desktop(work, platform="wayland", scale=scale) as desktop:
        desktop.start([game], "game.log", {"WAYLAND_DEBUG": "1"})
        picture = window_picture(desktop, f"the window on Weston at scale {scale} to show and settle")
    buffers = ProtocolLog(os.path.join(work, "game.log"), title).read().buffers
    if (picture.width, picture.height) not in buffers:
        fail(f"the window on Weston at scale {scale} shows {picture.width} × {picture.height} pixels, "
             f"but the game drew buffers of {sorted(buffers)}: the compositor scaled its picture")
    return picture


def compare(what, single, double):
    if (double.width, double.height) != (2 * single.width, 2 * single.height):
        fail(f"{what}: {double.width} × {double.height} at scale 2, not twice {single.width} × {single.height}")

    expected = scaled_up(single, 2)
    mean = sum(abs(a - b) for a, b in zip(expected.pixels, double.pixels)) / len(double.pixels)
    block_differences = [max(abs(x - y) for x, y in zip(a, b))
                         for a, b in zip(block_means(expected, BLOCK), block_means(double, BLOCK))]
    different = [i for i, difference in enumerate(block_differences) if difference > BLOCK_DIFFERENCE]
    print(f"{what}: mean channel difference {mean:.2f}; largest block difference {max(block_differences):.0f}")
    if mean > MAX_MEAN_DIFFERENCE:
        fail(f"{what}: mean channel difference {mean:.2f} above {MAX_MEAN_DIFFERENCE}")
    if different:
        columns = double.width // BLOCK
        places = ", ".join(f"({i % columns * BLOCK // 2}, {i // columns * BLOCK // 2})" for i in different[:20])
        fail(f"{what}: {len(different)} blocks differ by more than {BLOCK_DIFFERENCE}, "
             f"at window coordinates (scale 1) {places}")


def main_x11(game, facts, work):
    # Room for the window at scale 2; the pointer starts in the corner, off the
    # window, so that no tooltip shows.
    with Desktop(work, screen="1600x1200x24") as desktop:
        desktop.xdotool("mousemove", "0", "0")
        single = screenshots(desktop, game, facts, 1)
        desktop.xdotool("mousemove", "0", "0")
        double = screenshots(desktop, game, facts, 2)

    client_width = facts.client_size[0]
    if single[0].width != client_width:
        fail(f"window {single[0].width} pixels wide at scale 1, not {client_width}")
    compare("the window", single[0], double[0])
    compare("the window with its menu open", single[1], double[1])
    print("PASS")


def main_wayland(game, facts, work):
    title = facts.main_window["title"]
    single = wayland_screenshot(game, title, work, 1)
    double = wayland_screenshot(game, title, work, 2)
    # Qt draws the title bar and the frame: the client area is within.
    client_width, client_height = facts.client_size
    if single.width < client_width or single.height < client_height:
        fail(f"window {single.width} × {single.height} at scale 1, smaller than its client area")
    compare("the window with its title bar", single, double)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5 or sys.argv[4] not in ("x11", "wayland"):
        fail("usage: scaling_test.py <executable> <window facts (JSON)> <work directory> x11|wayland")
    (main_x11 if sys.argv[4] == "x11" else main_wayland)(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
