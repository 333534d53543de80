# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""An X11 window manager on a desktop's X display (Desktop's window_manager),
with its default settings, and what it tells of the windows it manages: the
frame it draws round each, which one is active, the states it has put each
in; and what another program asks of it for a window (EWMH's requests to the
root window)."""
import os
import subprocess

from .checks import poll
from .x_windows import client_geometry

# The X11 window managers a Desktop can run, and how each is started: icewm
# alone, without the session of icewm-session (its background and tray).
WINDOW_MANAGERS = {"openbox": ["openbox"], "i3": ["i3"], "kwin": ["kwin_x11", "--replace"], "fluxbox": ["fluxbox"],
                   "icewm": ["icewm"]}


def start_window_manager(desktop):
    """The desktop's window manager, with a settings folder (and a home) of
    its own, from which it reads nothing: it runs with its system-wide
    defaults (fluxbox writes its defaults' copy into that home first). i3 is
    given a configuration file with only the font it requires (its sample
    file's), so that it runs with its built-in defaults (without a file it
    would start its configuration wizard)."""
    name = desktop.window_manager
    config = os.path.join(desktop.work, "config")
    os.makedirs(config, exist_ok=True)
    command = WINDOW_MANAGERS[name]
    if name == "i3":
        path = os.path.join(config, "i3.config")
        with open(path, "w") as file:
            # The first line tells i3 the file is in its present format (v4).
            file.write("# i3 config file (v4)\nfont pango:monospace 8\n")
        command = [*command, "-c", path]
    desktop.start(command, name + ".log", {"XDG_CONFIG_HOME": config, "HOME": desktop.work})
    poll(lambda: "window id #" in desktop.x_run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
         "the window manager " + name)


def frame_extents(desktop, window):
    """The frame round an X window, left, right, top, bottom, as the window
    manager tells them, once it does."""
    def extents():
        value = desktop.x_run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout
        if "=" not in value:
            return None
        return tuple(int(part) for part in value.split("=")[1].split(","))

    return poll(extents, "the frame extents of " + window)


def frame_geometry(desktop, window):
    """An X window's left, top, width and height on the screen with its
    frame, the window manager's title bar included."""
    left, top, width, height = client_geometry(desktop, window)
    frame_left, frame_right, frame_top, frame_bottom = frame_extents(desktop, window)
    return left - frame_left, top - frame_top, frame_left + width + frame_right, frame_top + height + frame_bottom


def wait_active(desktop, window):
    """Waits until the window manager has made the X window the active one."""
    def active():
        try:
            return desktop.xdotool("getactivewindow").strip() == window
        except subprocess.CalledProcessError:
            return False

    poll(active, "window " + window + " to be active")


def ask_window_manager(desktop, window, message, values):
    """Sends the window manager a request for the X window as EWMH has
    another program send it (a pager, wmctrl): a 32-bit ClientMessage of
    that type to the root window, with SubstructureRedirect and
    SubstructureNotify; values, up to five numbers or atom names."""
    from Xlib import X, display as xdisplay
    from Xlib.protocol import event
    display = xdisplay.Display(desktop.x_display)
    try:
        data = [display.intern_atom(value) if isinstance(value, str) else value for value in values]
        request = event.ClientMessage(window=display.create_resource_object("window", int(window, 0)),
                                      client_type=display.intern_atom(message), data=(32, data + [0] * (5 - len(data))))
        display.screen().root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        display.sync()
    finally:
        display.close()


def request_state(desktop, window, add, *states):
    """Asks the window manager to add the states (one or two, _NET_WM_STATE_
    left out: "FULLSCREEN", "MAXIMIZED_VERT") to the X window, or to remove
    them, as a pager does (source indication 2)."""
    names = ["_NET_WM_STATE_" + state for state in states]
    ask_window_manager(desktop, window, "_NET_WM_STATE", [1 if add else 0, *names, *[0] * (2 - len(names)), 2])


def window_states(desktop, window):
    """The states the window manager has put the X window in, _NET_WM_STATE_
    left out: {"FULLSCREEN", "FOCUSED"}, say."""
    value = desktop.x_run("xprop", "-id", window, "_NET_WM_STATE").stdout
    return {name.strip().removeprefix("_NET_WM_STATE_") for name in value.partition("=")[2].split(",") if name.strip()}
