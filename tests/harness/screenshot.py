# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Screenshots of a desktop (Desktop, display.py), whichever display it is:
taken, taken once the screen has settled, and read pixel by pixel (Picture)."""
import os
import shutil
import subprocess

from .checks import fail, poll


class Picture:
    """A picture's pixels, read once: (r, g, b) per pixel."""

    def __init__(self, path, region=None):
        """The picture in a file, or the region of it (left, top, width,
        height) only."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*region), "+repage"] if region else []
        data = subprocess.run(["convert", path, *crop, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        # Binary PPM: "P6", width, height, maximum, one white-space character,
        # then the RGB bytes (which may begin with white-space values).
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            fail(path + " is not an 8-bit RGB picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[len(data) - self.width * self.height * 3:]

    @classmethod
    def of(cls, width, height, pixels):
        """A picture of these pixels (RGB bytes, row by row)."""
        picture = cls.__new__(cls)
        picture.width, picture.height, picture.pixels = width, height, pixels
        return picture

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        return self.pixels[(y * self.width + left) * 3:(y * self.width + left + width) * 3]

    def crop(self, left, top, width, height):
        """The part of the picture in that rectangle."""
        return Picture.of(width, height, b"".join(self.row(top + y, left, width) for y in range(height)))

    def save(self, path):
        """Writes the picture as a PNG file of its pixels alone, with no date
        or other text: the same pixels, the same file."""
        subprocess.run(["convert", "-size", f"{self.width}x{self.height}", "-depth", "8", "rgb:-", "-strip",
                        "-define", "png:exclude-chunks=date,time", "png:" + path], input=self.pixels, check=True)

    def same(self, other):
        return self.pixels == other.pixels

    def changed_box(self, other):
        """(left, top, width, height) of the pixels that differ, or None."""
        rows = [y for y in range(self.height) if self.row(y) != other.row(y)]
        if not rows:
            return None
        # Each row's first and last differing byte: the highest and the
        # lowest bit set in the two rows' exclusive or, read as one number.
        last_byte = self.width * 3 - 1
        left, right = self.width, 0
        for y in rows:
            differing = int.from_bytes(self.row(y), "big") ^ int.from_bytes(other.row(y), "big")
            left = min(left, (last_byte - (differing.bit_length() - 1) // 8) // 3)
            right = max(right, (last_byte - ((differing & -differing).bit_length() - 1) // 8) // 3)
        return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1

    def box_off(self, colour):
        """(left, top, width, height) of the pixels not of that colour, or None."""
        return self.changed_box(Picture.of(self.width, self.height, bytes(colour) * (self.width * self.height)))


def screenshot(desktop, name):
    """The whole screen as a PNG file in the desktop's work directory; its path."""
    path = os.path.join(desktop.work, name + ".png")
    if desktop.platform == "sway":
        subprocess.run(["grim", path], env=desktop.env, check=True, capture_output=True)
    elif desktop.platform == "mutter":
        desktop.remote.screenshot(path)
    elif desktop.platform == "wayland" and not desktop.seat:
        # weston-screenshooter names its file by the time, in its folder.
        folder = os.path.join(desktop.work, "screenshooter")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        subprocess.run(["weston-screenshooter"], cwd=folder, env=desktop.env, check=True, capture_output=True)
        shots = os.listdir(folder)
        if len(shots) != 1:
            fail(f"weston-screenshooter left {shots}")
        shutil.move(os.path.join(folder, shots[0]), path)
    else:
        window = desktop.output_window if desktop.seat else "root"
        desktop.x_run("import", "-window", window, path)
    return path


def settled_screenshot(desktop, name, region=None, differing_from=None):
    """The screen, or the region of it (left, top, width, height), once its
    last frame is drawn: the first of two screenshots in a row that agree
    (and differ from the picture differing_from, if given), as a Picture;
    the file is the screenshot of that name."""
    previous = None

    def settled():
        nonlocal previous
        current = Picture(screenshot(desktop, name), region)
        agree = previous is not None and current.same(previous)
        previous = current
        return agree and (differing_from is None or not current.same(differing_from)) and current

    return poll(settled, f"the screen to settle ({name}.png)")


class Screen:
    """Screenshots of one desktop, numbered."""

    def __init__(self, desktop, name):
        self.desktop, self.name, self.count = desktop, name, 0

    def shot(self):
        self.count += 1
        return Picture(screenshot(self.desktop, f"{self.name}-{self.count}"))
