#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the game as in a GNOME session, where Qt takes GTK's palette, under a
light, a dark and a high-contrast GTK theme, and measures in screenshots the
contrast of every text of both windows against its own ground. Under every
theme each text keeps at least the lower of 4.5 : 1 and the contrast it has in
the light theme, the look the windows were designed for; a large text (18
pixels, or 14 in bold, as the window definitions give its font) the lower of
3 : 1 and that. Its glyphs cover the same pixels as there (the forms' fonts,
nothing cut off). A screen reader sees the game as one application, although
GTK is loaded in the process.
Usage: themes_test.py <executable> <window facts (JSON)> <work directory> x11|wayland <window definitions folder>"""
import os
import sys
import xml.etree.ElementTree as ElementTree

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.wayland_windows import title_bar_corner
from harness.x_windows import window_titled

# The light theme first: the others are measured against it.
THEMES = ["Adwaita", "Adwaita:dark", "HighContrast", "HighContrastInverse"]
# The contrast that is enough for a text, and for a large one.
ENOUGH = 4.5
ENOUGH_LARGE = 3.0
LARGE_PIXELS = 18
LARGE_BOLD_PIXELS = 14
# Measuring one screenshot against another: antialiased edges and hinting may
# move a contrast by a few hundredths and a glyph's outline by one pixel.
SLACK = 0.97
ABOUT_ROLE = "FILLER"
# The roles of the texts measured (Atspi.Role names).
TEXT_ROLES = ("LABEL", "CHECK_BOX")
# The part of a check box left of its text: the box the style draws.
CHECK_BOX_INDICATOR = 20


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def measure(pixel, area, covered):
    """A text's ground (its area's commonest colour), its contrast (of the
    text's colour against it) and the box of the pixels that differ from the
    ground, relative to the area; the pixels of the covered rectangles (other
    controls that lie over the text's area, such as the about window's button
    on its text) are left out."""
    left, top, width, height = area

    def counted(x, y):
        return not any(cx <= x < cx + cw and cy <= y < cy + ch for cx, cy, cw, ch in covered)
    counts = {}
    for y in range(top, top + height):
        for x in range(left, left + width):
            if counted(x, y):
                colour = pixel(x, y)
                counts[colour] = counts.get(colour, 0) + 1
    ground = max(counts, key=counts.get)
    # The strokes' insides have the text's own colour, their antialiased
    # edges colours between it and the ground: the contrast that a quarter of
    # the text's pixels reach is the text's.
    ink_contrasts = sorted((contrast(ground, colour) for colour, count in counts.items() if colour != ground
                            for _ in range(count)), reverse=True)
    best = ink_contrasts[len(ink_contrasts) // 4] if ink_contrasts else 1.0
    ink = [(x - left, y - top) for y in range(top, top + height) for x in range(left, left + width)
           if counted(x, y) and pixel(x, y) != ground]
    box = (min(x for x, _ in ink), min(y for _, y in ink), max(x for x, _ in ink), max(y for _, y in ink)) \
        if ink else None
    return ground, best, box


def text_fonts(path):
    """{(x, y, width, height): (pixels, bold)}: the font of each widget of a
    window definition, by its rectangle in its parent widget. A widget's font
    is its own where it sets one, else its parent's, as Qt's fonts are
    inherited."""
    def walk_widgets(widget, pixels, bold, top):
        for prop in widget.findall("property"):
            if prop.get("name") == "fontPixelSize":
                pixels = int(prop.find("number").text)
            elif prop.get("name") == "font" and prop.find("font/bold") is not None:
                bold = prop.find("font/bold").text == "true"
        rect = widget.find("property[@name='geometry']/rect")
        if rect is not None and not top:
            fonts[tuple(int(rect.find(side).text) for side in ("x", "y", "width", "height"))] = (pixels, bold)
        for child in widget.findall("widget"):
            walk_widgets(child, pixels, bold, False)
    fonts = {}
    walk_widgets(ElementTree.parse(path).getroot().find("widget"), None, False, True)
    return fonts


def font_at(fonts, x, y):
    """The font of the control whose rectangle holds that point (controls do
    not overlap), or None. A check box's accessible place is its click area,
    a little inside its rectangle."""
    return next((font for (left, top, width, height), font in fonts.items()
                 if left <= x < left + width and top <= y < top + height), None)


def is_large(font):
    pixels, bold = font
    return pixels is not None and pixels >= (LARGE_BOLD_PIXELS if bold else LARGE_PIXELS)


def run_theme(desktop, game, facts, platform, theme, fonts, close_window):
    """{(window, name): (ground, contrast, ink box, large)} for every text of
    both windows under one theme; fonts: text_fonts() of each window."""
    name = theme.replace(":", "-")
    # The exit status counts, not the leak check: the GTK theme's libraries
    # (Mesa's GLX, fontconfig) leave memory to the end on Debian 13.
    environment = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                   "XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": theme, "ASAN_OPTIONS": "detect_leaks=0"}
    process = desktop.start([game], f"game-{name}.log", environment)

    from harness.atspi_tree import MESSAGE_BOX_ROLE, TITLE_BAR_CLOSE, Atspi, children, has_role, shown_window, walk

    def ours():
        return [a for a in children(Atspi.get_desktop(0)) if a.get_process_id() == process.pid]

    def top_level(role, name):
        return shown_window(ours(), role, name)

    def press(node):
        if node.get_n_actions() < 1 or not node.do_action(0):
            fail(f"{node.get_name()} offers no action")

    main_window = poll(lambda: top_level("FRAME", facts.main_window["title"]), "the main window")
    applications = ours()
    if len(applications) != 1:
        fail(f"under {theme} the game shows as {len(applications)} applications: "
             f"{[a.get_name() for a in applications]}")
    # One move, so that the previews show their texts: a correct guess and its box.
    start = next(n for n in walk(main_window) if has_role(n, "PUSH_BUTTON")
                 and n.get_name() == facts.controls["Button1"]["caption"])
    press(start)
    box = poll(lambda: top_level(MESSAGE_BOX_ROLE, facts.application_name), "the message box")
    press(next(n for n in walk(box) if has_role(n, "PUSH_BUTTON")))
    poll(lambda: top_level(MESSAGE_BOX_ROLE, facts.application_name) is None, "the box to close")
    results = {}

    # The coordinates the controls' places are compared in.
    coordinates = Atspi.CoordType.SCREEN if platform == "x11" else Atspi.CoordType.WINDOW

    def measure_window(window_name, window, client_origin):
        """Every text of one window, on a screenshot taken while it is on top;
        client_origin: where the window definition's places start."""
        def on_top():
            shot = settled_screenshot(desktop, f"{name}-{window_name}")
            origin = window_origin(platform, window, shot, Atspi)
            return origin and (shot, origin)

        shot, origin = poll(on_top, f"the {window_name} window on the screen under {theme}")
        width, height, pixel = shot.width, shot.height, shot.pixel

        def on_screen(node):
            """The node's rectangle on the screenshot."""
            if platform == "x11":  # no window manager: the screen's coordinates are Qt's
                extents = node.get_extents(Atspi.CoordType.SCREEN)
                return extents.x, extents.y, extents.width, extents.height
            extents = node.get_extents(Atspi.CoordType.WINDOW)
            return origin[0] + extents.x, origin[1] + extents.y, extents.width, extents.height

        nodes = list(walk(window))
        # The controls that are no text: the places any text under them leaves out.
        controls = [on_screen(node) for node in nodes if not node.get_child_count()
                    and not any(has_role(node, text_role) for text_role in TEXT_ROLES)]
        for node in nodes:
            if not any(has_role(node, text_role) for text_role in TEXT_ROLES) or not node.get_name():
                continue
            place = node.get_extents(coordinates)
            relative = (place.x - client_origin[0], place.y - client_origin[1])
            font = font_at(fonts[window_name], *relative)
            if font is None:
                fail(f"{node.get_name()!r} lies at {relative}, where the {window_name} window's definition "
                     "has no control")
            x, y, text_width, text_height = on_screen(node)
            # A check box's text only, right of its box.
            skip = CHECK_BOX_INDICATOR if has_role(node, "CHECK_BOX") else 0
            area = (x + skip, y, text_width - skip, text_height)
            if area[0] < 0 or area[1] < 0 or area[0] + area[2] > width or area[1] + area[3] > height:
                fail(f"{node.get_name()!r} lies off the screen under {theme}")
            results[(window_name, node.get_name())] = measure(pixel, area, controls) + (is_large(font),)

    client = next(c for c in children(main_window) if has_role(c, "FILLER")).get_extents(coordinates)
    measure_window("main", main_window, (client.x, client.y))
    about_title = facts.about_window["title"]
    press(next(n for n in walk(main_window) if has_role(n, "MENU_ITEM") and n.get_name() == about_title))
    about = poll(lambda: top_level(ABOUT_ROLE, about_title), "the about window")
    # The about window's controls lie in the window itself, below the title
    # bar the game draws on Wayland: its button tells where they start.
    help_facts = facts.about_window["controls"][0]
    help_button = next(n for n in walk(about) if has_role(n, "PUSH_BUTTON") and n.get_name() == help_facts["caption"])
    help_place = help_button.get_extents(coordinates)
    measure_window("about", about, (help_place.x - help_facts["x"], help_place.y - help_facts["y"]))
    # Closed as a player closes it, the game ends by itself with 0.
    if platform == "x11":
        desktop.x_run(close_window, window_titled(desktop, facts.main_window["title"]))
    else:
        press(next(n for n in walk(main_window) if has_role(n, "PUSH_BUTTON") and n.get_name() == TITLE_BAR_CLOSE))
    desktop.wait_for_clean_end(process, f"its window was closed under {theme}", 60, facts)
    # Until the next game's windows replace these on the screen.
    poll(lambda: not ours(), "the game to leave the accessibility bus")
    return results


def window_origin(platform, window, shot, Atspi):
    """Where the window's own coordinates start on the screenshot; None
    while it shows no title bar of its width."""
    screen = window.get_extents(Atspi.CoordType.SCREEN)
    if platform == "x11":
        return screen.x, screen.y
    # On Wayland only the screenshot knows; the bar's ground is the theme's.
    return title_bar_corner(shot.pixel, shot.width, shot.height, screen.width)


def main(game, facts, work, platform, definitions, close_window):
    # One desktop and one accessibility bus for all: this process's
    # accessibility client stays with the bus it first reached.
    with Desktop(work, platform=platform) as desktop:
        desktop.start_accessibility_bus()
        if platform == "x11":
            desktop.xdotool("mousemove", "0", "0")  # no tooltip over a text
        fonts = {"main": text_fonts(os.path.join(definitions, "U.ui")),
                 "about": text_fonts(os.path.join(definitions, "U2.ui"))}
        measured = {theme: run_theme(desktop, game, facts, platform, theme, fonts, close_window) for theme in THEMES}
    light = measured[THEMES[0]]
    if not light:
        fail("no text measured")
    problems = []
    for theme in THEMES[1:]:
        for text, (ground, ratio, box, large) in light.items():
            if text not in measured[theme]:
                problems.append(f"{theme}: {text} not found")
                continue
            _, theme_ratio, theme_box, _ = measured[theme][text]
            needed = min(ENOUGH_LARGE if large else ENOUGH, ratio) * SLACK
            print(f"{theme:18} {text[0]:5} {text[1][:30]:30} {theme_ratio:5.2f} (light {ratio:5.2f}, "
                  f"needs {needed:4.2f})")
            if theme_ratio < needed:
                problems.append(f"{theme}: {text} contrast {theme_ratio:.2f}, needs {needed:.2f}")
            if box is None or theme_box is None or any(abs(a - b) > 1 for a, b in zip(box, theme_box)):
                problems.append(f"{theme}: {text} drawn over {theme_box}, in the light theme over {box}")
    if problems:
        fail("\n  ".join(["texts that lose their contrast or their shape:"] + problems))
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 7 or sys.argv[4] not in ("x11", "wayland"):
        fail("usage: themes_test.py <executable> <window facts (JSON)> <work directory> x11|wayland "
             "<window definitions folder> <close_window tool>")
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6])
