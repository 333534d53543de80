# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's windows on the screenshots of a Wayland compositor, which tells
no client where its windows are: found by the title bar the game draws of its
own (and their outline checked), or on Weston as all that is not its
background."""
from .checks import poll
from .display import WESTON_BACKGROUND
from .screenshot import settled_screenshot


def own_title_bar(pixel, width, height, window_width, ground=None):
    """A window with the game's own title bar (Wayland, where the compositor
    draws no frame) on a screenshot: the window's top-left corner, the bar's
    height and its ground colour; None if there is none. The window's outline
    runs along its top edge for exactly the window's width, and in the next
    row the bar's ground (that colour, if given) fills all between the
    outline's two sides (the bar's first rows hold no drawing)."""
    for y in range(height - 1):
        x = 0
        while x < width:
            colour = pixel(x, y)
            end = x + 1
            while end < width and pixel(end, y) == colour:
                end += 1
            if end - x == window_width and window_width > 2:
                below = [pixel(column, y + 1) for column in range(x, end)]
                inside = below[1:-1]
                if (below[0] == colour and below[-1] == colour and inside[0] != colour
                        and inside.count(inside[0]) == len(inside) and ground in (None, inside[0])):
                    bar = 1 + next(row for row in range(y + 1, height) if pixel(x + 2, row) != inside[0]) - y
                    return (x, y), bar, inside[0]
            x = end
    return None


def outline_problems(pixel, width, height, corner, size):
    """What keeps a window on a screenshot (of width x height) from being
    outlined all round: its window geometry (the top-left corner on the
    screenshot and the size) edged in one colour on all four sides, a
    colour unlike the pixels next to that edge inside the window (the
    bar's ground, the grey of the body, a control), so that the window
    never runs into one behind it. No problems: an empty list."""
    (left, top), (window_width, window_height) = corner, size
    right, bottom = left + window_width - 1, top + window_height - 1
    if left < 0 or top < 0 or right >= width or bottom >= height or window_width < 3 or window_height < 3:
        return [f"the window {window_width}x{window_height} at {corner} is not whole on the screen"]
    colour = pixel(left, top)
    sides = {"top": [((x, top), (x, top + 1)) for x in range(left + 1, right)],
             "bottom": [((x, bottom), (x, bottom - 1)) for x in range(left + 1, right)],
             "left": [((left, y), (left + 1, y)) for y in range(top + 1, bottom)],
             "right": [((right, y), (right - 1, y)) for y in range(top + 1, bottom)]}
    problems = [f"the corner {place} is {pixel(*place)}, not the outline's {colour}"
                for place in ((right, top), (left, bottom), (right, bottom)) if pixel(*place) != colour]
    for side, pairs in sides.items():
        off = [edge for edge, _ in pairs if pixel(*edge) != colour]
        if off:
            problems.append(f"{len(off)} pixels of the {side} side are not the outline's {colour}, "
                            f"{pixel(*off[0])} at {off[0]} first")
        # A line inside that meets the edge (the one under the bar) joins
        # the outline: one or two pixels in a row; more, and the edge runs
        # into what is inside.
        run, longest = [], []
        for edge, inner in pairs:
            run = run + [inner] if pixel(*edge) == colour and pixel(*inner) == colour else []
            longest = max(longest, run, key=len)
        if len(longest) > 2:
            problems.append(f"{len(longest)} pixels in a row inside the {side} side have the outline's colour "
                            f"{colour}, from {longest[0]}")
    return problems


def title_bar_corner(pixel, width, height, window_width, ground=None):
    """The top-left corner of a window with the game's own title bar on a
    screenshot (own_title_bar()); None if none."""
    found = own_title_bar(pixel, width, height, window_width, ground)
    return found and found[0]


def title_bar_on_screen(shoot, width, grounds, what):
    """The window of that width with the game's own title bar on one of the
    grounds, on the first of the screenshots shoot() takes (a Picture each)
    that shows one: the top-left corner of its window geometry on the
    screen, the bar's height, its ground and that screenshot."""
    def find():
        shot = shoot()
        found = next((found for ground in grounds
                      if (found := own_title_bar(shot.pixel, shot.width, shot.height, width, ground))), None)
        return found and (*found, shot)

    return poll(find, what)


def window_on_screen(screen, width, facts):
    """The active window of that width with the game's own title bar (its
    active ground from the facts): the top-left corner of its window geometry
    on the screen, and the bar's height. The compositor activates a window as
    it maps it."""
    corner, bar, _, _ = title_bar_on_screen(screen.shot, width, [facts.title_bar["active"]],
                                            f"an active window {width} pixels wide on the screen")
    return corner, bar


def window_picture(desktop, what):
    """The one window on a Weston, as the settled screen shows it, cut where
    the desktop's background ends (its title bar and frame within)."""
    background = bytes.fromhex(WESTON_BACKGROUND)

    def cut():
        shot = settled_screenshot(desktop, "screen")
        box = shot.box_off(background)
        return box and shot.crop(*box)

    return poll(cut, what)
