#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Build-time tool of the Windows build: writes the pixel-art icon as a Windows icon file.

Usage: make_icon.py OUTPUT.ico SIZE=PICTURE.xpm...

Each image is its picture enlarged by a whole factor, every source pixel a square block, so
that the art stays as sharp as it was drawn. Images below 256 pixels are 32-bit bitmaps with
their AND mask, which every reader of icons knows; the 256-pixel one is a PNG, the form
Windows keeps that size in. Runs on the build machine with Python's own library alone.
"""
import re
import struct
import sys
import zlib


def read_xpm(path):
    """The picture as rows of (red, green, blue, alpha), from an XPM of one or more
    characters per pixel whose colours are #RRGGBB or None."""
    with open(path, encoding="utf-8") as file:
        text = re.sub(r"/\*.*?\*/", "", file.read(), flags=re.S)
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, colours, per_pixel = (int(value) for value in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + colours]:
        key, words = line[:per_pixel], line[per_pixel:].split()
        values = dict(zip(words[::2], words[1::2]))
        colour = values.get("c", "")
        if colour.lower() == "none":
            palette[key] = (0, 0, 0, 0)
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", colour):
            palette[key] = (int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), 255)
        else:
            sys.exit(f"{path}: colour {colour!r} of {key!r} is neither #RRGGBB nor None")
    rows = strings[1 + colours:1 + colours + height]
    if len(rows) != height or any(len(row) != width * per_pixel for row in rows):
        sys.exit(f"{path}: the pixels are not {width} x {height}")
    return [[palette[row[x:x + per_pixel]] for x in range(0, len(row), per_pixel)] for row in rows]


def enlarged(picture, size):
    factor, rest = divmod(size, len(picture))
    if len(picture) != len(picture[0]) or factor < 1 or rest:
        sys.exit(f"{size} is not a whole multiple of the {len(picture[0])} x {len(picture)} picture")
    return [[pixel for pixel in row for _ in range(factor)] for row in picture for _ in range(factor)]


def bitmap(pixels):
    """An icon image as Windows draws it: BITMAPINFOHEADER (height doubled, for the mask),
    the colours bottom-up as BGRA, then the AND mask, 1 bit a pixel, set where transparent."""
    size = len(pixels)
    colours = b"".join(bytes((b, g, r, a)) for row in reversed(pixels) for r, g, b, a in row)
    mask_stride = (size + 31) // 32 * 4
    mask = bytearray()
    for row in reversed(pixels):
        line = bytearray(mask_stride)
        for x, (_, _, _, alpha) in enumerate(row):
            if alpha == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(colours) + len(mask), 0, 0, 0, 0)
    return header + colours + bytes(mask)


def png(pixels):
    """An RGBA PNG with no date or other chunk that would change from build to build."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    size = len(pixels)
    raw = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main(arguments):
    if len(arguments) < 2 or not all(re.fullmatch(r"\d+=.+", argument) for argument in arguments[1:]):
        sys.exit("usage: make_icon.py OUTPUT.ico SIZE=PICTURE.xpm...")
    images = []
    for argument in arguments[1:]:
        size, path = argument.split("=", 1)
        size = int(size)
        if not 1 <= size <= 256:
            sys.exit(f"an icon image is 1 to 256 pixels, not {size}")
        pixels = enlarged(read_xpm(path), size)
        images.append((size, png(pixels) if size == 256 else bitmap(pixels)))
    # ICONDIR, one ICONDIRENTRY per image (a width and height of 0 meaning 256), the images.
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for size, data in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(arguments[0], "wb") as output:
        output.write(directory + entries + b"".join(data for _, data in images))


if __name__ == "__main__":
    main(sys.argv[1:])
