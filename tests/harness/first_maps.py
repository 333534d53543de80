# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A window manager of the test's own on an X display: it maps and configures
every window exactly as the window asks, and notes what each window told the
window manager before it was first mapped: its size hints and its size, read
while the map request waits for it, when a real window manager decides
whether to tile the window and which actions its frame offers."""
import threading
from collections import namedtuple

from Xlib import X, Xutil, error
from Xlib import display as xdisplay

# A window as it asked to be mapped: its title, its size, and its size
# hints' minimum and maximum ((width, height), or None where it gives none).
FirstMap = namedtuple("FirstMap", "title size minimum maximum")

# The parts of a configure request, by the bit of its value mask.
CONFIGURED = ((X.CWX, "x"), (X.CWY, "y"), (X.CWWidth, "width"), (X.CWHeight, "height"),
              (X.CWBorderWidth, "border_width"), (X.CWSibling, "sibling"), (X.CWStackMode, "stack_mode"))


class FirstMaps:
    def __init__(self, display_name):
        self._display = xdisplay.Display(display_name)
        root = self._display.screen().root
        # Only one client may redirect the root's children: a BadAccess here
        # says another window manager runs.
        root.change_attributes(event_mask=X.SubstructureRedirectMask)
        self._display.sync()
        self._net_wm_name = self._display.intern_atom("_NET_WM_NAME")
        self._utf8 = self._display.intern_atom("UTF8_STRING")
        self._lock = threading.Lock()
        self._maps = []
        threading.Thread(target=self._serve, daemon=True).start()

    def of(self, title):
        """The first map of the window with that title, once it has asked; None before."""
        with self._lock:
            return next((first for first in self._maps if first.title == title), None)

    def _serve(self):
        while True:
            try:
                event = self._display.next_event()
            except error.ConnectionClosedError:
                return  # the display has gone with the test
            if event.type == X.MapRequest:
                self._note(event.window)
                event.window.map()
            elif event.type == X.ConfigureRequest:
                event.window.configure(**{name: getattr(event, "above" if name == "sibling" else name)
                                          for bit, name in CONFIGURED if event.value_mask & bit})
            self._display.flush()

    def _note(self, window):
        name = window.get_full_property(self._net_wm_name, self._utf8)
        title = name.value.decode("utf-8", errors="replace") if name else None
        geometry = window.get_geometry()
        hints = window.get_wm_normal_hints()
        flags = hints.flags if hints else 0
        minimum = (hints.min_width, hints.min_height) if flags & Xutil.PMinSize else None
        maximum = (hints.max_width, hints.max_height) if flags & Xutil.PMaxSize else None
        with self._lock:
            self._maps.append(FirstMap(title, (geometry.width, geometry.height), minimum, maximum))
