# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""mutter's remote desktop, as a remote-desktop client uses it: the
pointer and the keyboard of its D-Bus service org.gnome.Mutter.RemoteDesktop,
and the screen from a screen cast linked to that session
(org.gnome.Mutter.ScreenCast): a PipeWire stream of the virtual monitor,
read one frame at a time by GStreamer's PipeWire source."""
import os
import subprocess

from .checks import fail, poll

REMOTE_DESKTOP = "org.gnome.Mutter.RemoteDesktop"
SCREEN_CAST = "org.gnome.Mutter.ScreenCast"


class RemoteDesktop:
    """One remote desktop session with one screen cast stream of the
    monitor; started at once. The stream records the screen without the
    pointer."""
    BUTTON_LEFT, BUTTON_RIGHT = 0x110, 0x111

    def __init__(self, env, timeout=20.0):
        """env: the desktop's, with its session bus and runtime folder, where
        mutter, PipeWire and its session manager run."""
        import gi
        gi.require_version("Gio", "2.0")
        from gi.repository import Gio, GLib
        self.GLib, self.env = GLib, env
        self.bus = Gio.DBusConnection.new_for_address_sync(
            env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        self.path = self._call(REMOTE_DESKTOP, "/org/gnome/Mutter/RemoteDesktop", REMOTE_DESKTOP,
                               "CreateSession", None)[0]
        session_id = self._call(REMOTE_DESKTOP, self.path, "org.freedesktop.DBus.Properties", "Get",
                                GLib.Variant("(ss)", (REMOTE_DESKTOP + ".Session", "SessionId")))[0]
        cast = self._call(SCREEN_CAST, "/org/gnome/Mutter/ScreenCast", SCREEN_CAST, "CreateSession",
                          GLib.Variant("(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)))[0]
        # The primary monitor (the virtual one), without the pointer.
        self.stream = self._call(SCREEN_CAST, cast, SCREEN_CAST + ".Session", "RecordMonitor",
                                 GLib.Variant("(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", 0)})))[0]
        nodes = []
        self.bus.signal_subscribe(SCREEN_CAST, SCREEN_CAST + ".Stream", "PipeWireStreamAdded", self.stream, None,
                                  Gio.DBusSignalFlags.NONE,
                                  lambda *arguments: nodes.append(arguments[5].unpack()[0]))
        self.session("Start")
        context = GLib.MainContext.default()

        def announced():
            # The signal arrives through this process's main context.
            while context.iteration(False):
                pass
            return nodes

        self.node = poll(announced, "mutter to announce the PipeWire stream of its screen cast", timeout)[0]

    def _call(self, name, path, interface, method, arguments):
        reply = self.bus.call_sync(name, path, interface, method, arguments, None, 0, -1, None)
        return reply.unpack() if reply else None

    def session(self, method, signature=None, *values):
        arguments = self.GLib.Variant(signature, values) if signature else None
        self._call(REMOTE_DESKTOP, self.path, REMOTE_DESKTOP + ".Session", method, arguments)

    def move_to(self, x, y):
        """To a place on the screen (the stream's)."""
        self.session("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))

    def button(self, button, pressed):
        self.session("NotifyPointerButton", "(ib)", button, pressed)

    def key(self, keysym):
        self.session("NotifyKeyboardKeysym", "(ub)", keysym, True)
        self.session("NotifyKeyboardKeysym", "(ub)", keysym, False)

    def screenshot(self, path, timeout=30, attempt=5):
        """One frame of the stream as a PNG file at path.
        mutter (43) draws one frame for each new reader of the stream and
        records it only if a buffer of the reader's is ready by then; if
        none is, that frame is lost, and nothing more comes until the screen
        changes. So a reader that has had no frame within a few seconds
        gives way to a new one, which makes mutter draw again."""
        def read_frame():
            try:
                subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={self.node}", "num-buffers=1", "!",
                                "videoconvert", "!", "pngenc", "!", "filesink", f"location={path}"],
                               env=self.env, check=True, capture_output=True, timeout=attempt)
                return True
            except subprocess.TimeoutExpired:
                print(f"no frame within {attempt} s for {os.path.basename(path)}: reading the stream anew")
                return False

        poll(read_frame, f"a frame from mutter's screen cast (PipeWire node {self.node})", timeout)
        if not os.path.getsize(path):
            fail("an empty frame from mutter's screen cast")
