# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows game under Wine, on an X display with no window manager, where
Wine shows each Windows window as an X window of its client area: the main
window's place, and its first move played as a player plays it, the box it
shows read as any Windows message box is copied (Ctrl+C)."""
from .checks import fail, poll
from .x_windows import client_geometry, focus_window, shown_windows, window_titled


def main_window_origin(desktop, facts, window):
    """The main window's left and top on the screen (its menu bar's), and
    its client area's top-left corner below the menu bar; fails unless the
    window is the facts' client area under a menu bar (Windows' menu bar may
    be higher than the facts' own)."""
    left, top, width, height = client_geometry(desktop, window)
    client_width, client_height = facts.client_size
    menu = height - client_height
    if width != client_width or not 15 <= menu <= 30:
        fail(f"window {width} x {height}: not a {client_width} x {client_height} client area under a menu bar")
    return left, top, (left, top + menu)


def play_first_move(desktop, facts, origin):
    """The first move, played with the mouse (the empty guess matches the
    empty secret): its box shows the facts' first message, and Enter closes
    it."""
    x, y = facts.centre("Button1")
    desktop.xdotool("mousemove", str(origin[0] + x), str(origin[1] + y), "click", "1")
    box = window_titled(desktop, facts.application_name)
    focus_window(desktop, box)
    desktop.x_run("xdotool", "key", "--clearmodifiers", "ctrl+c")
    rule = "-" * 27
    expected = "\n".join([rule, facts.application_name, rule, *facts.first_move_messages[:1], rule, "OK", rule, ""])

    def copied():
        result = desktop.x_run("xclip", "-selection", "clipboard", "-o", check=False, timeout=10)
        text = result.stdout.replace("\r\n", "\n")
        return text == expected and text

    poll(copied, lambda: f"the box copied as {expected!r}")
    desktop.xdotool("key", "Return")
    poll(lambda: not shown_windows(desktop, facts.application_name), "Enter to close the box")
