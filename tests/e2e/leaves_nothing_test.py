#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game on an X display where the session has no session bus (as over
ssh -X, or under a bare window manager), with and without a runtime folder
(no XDG_RUNTIME_DIR, as under su), and once more with the GTK theme of a
GNOME session (GLib's own D-Bus client in the game): each time a move is
played, its box closed and the main window closed as a window manager
would. Its home, its runtime folder and its /tmp (a folder of the test's
own, mounted over /tmp for the game alone) then hold what they held before,
and no program it started is left running: D-Bus's autolaunch would leave
~/.dbus/session-bus, /tmp/dbus-* and a dbus-launch with a dbus-daemon, and
Qt a /tmp/runtime-$USER.
Then with a session bus that never answers: a socket in the runtime folder
that takes connections and reads nothing, and a stopped dbus-daemon named by
DBUS_SESSION_BUS_ADDRESS, resumed once the window shows. The game does
without either, as without a bus, and the resumed bus's late answer changes
nothing of it.
Usage: leaves_nothing_test.py <executable> <close_window tool> <window facts (JSON)> <work directory>"""
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.x_windows import client_geometry, focus_window, shown_windows, window_titled

# (name, whether the session has a runtime folder, the game's extra settings,
# the session bus: none, "silent" or "stopped")
CASES = (
    ("no-session-bus", True, {}, None),
    ("no-runtime-folder", False, {}, None),
    ("gnome-theme", False, {"XDG_CURRENT_DESKTOP": "GNOME"}, None),
    ("silent-bus-socket", True, {}, "silent"),
    ("stopped-bus-daemon", True, {}, "stopped"),
)
# fontconfig may keep its cache of the fonts it scanned in the home's cache
# folder, where the system's own is out of date.
FONT_CACHE = os.path.join(".cache", "fontconfig")


def contents(folder):
    """Every path below folder, relative to it, but fontconfig's cache."""
    found = []
    for root, folders, files in os.walk(folder):
        for name in folders + files:
            path = os.path.relpath(os.path.join(root, name), folder)
            if path != ".cache" and not path.startswith(FONT_CACHE):
                found.append(path)
    return sorted(found)


def started_by(home):
    """The processes still running with that home in their environment: the
    ones the game started (its children inherit it)."""
    marker = b"HOME=" + os.fsencode(home)
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if marker in environ.read().split(b"\0"):
                    with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
                        found.append(f"{pid}: " + cmdline.read().replace(b"\0", b" ").decode(errors="replace"))
        except OSError:  # gone meanwhile, or not ours to read
            pass
    return found


class SilentBus:
    """A socket at the runtime folder's bus that takes every connection and
    never reads or answers, as a hung bus does."""

    def __init__(self, runtime):
        self.path = os.path.join(runtime, "bus")
        self.listening = socket.socket(socket.AF_UNIX)
        self.listening.bind(self.path)
        self.listening.listen(64)
        self.taken = []
        threading.Thread(target=self.take, daemon=True).start()

    def take(self):
        while True:
            try:
                self.taken.append(self.listening.accept()[0])
            except OSError:
                return

    def wake(self):
        pass

    def close(self):
        self.listening.close()
        for connection in self.taken:
            connection.close()
        os.unlink(self.path)


class StoppedBus:
    """A dbus-daemon of the test's own, stopped before the game starts: it
    takes connections (the kernel queues them) and answers none until it is
    woken."""

    def __init__(self, folder):
        os.makedirs(folder)
        self.daemon = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
             f"--address=unix:path={folder}/bus"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env={"PATH": os.defpath})
        self.address = self.daemon.stdout.readline().decode().strip()
        if not self.address:
            fail("dbus-daemon gave no address")
        self.daemon.send_signal(signal.SIGSTOP)

    def wake(self):
        self.daemon.send_signal(signal.SIGCONT)

    def close(self):
        self.daemon.send_signal(signal.SIGCONT)
        self.daemon.terminate()
        self.daemon.wait(30)


def play_and_close(desktop, facts, close_window, process, bus=None):
    window = window_titled(desktop, facts.main_window["title"])
    if bus:
        bus.wake()
    left, top, _, height = client_geometry(desktop, window)
    x, y = facts.centre("Button1")
    menu = height - facts.client_size[1]
    desktop.xdotool("mousemove", str(left + x), str(top + menu + y), "click", "1")
    box = window_titled(desktop, facts.application_name)
    focus_window(desktop, box)
    desktop.xdotool("key", "Return")
    poll(lambda: not shown_windows(desktop, facts.application_name), "Enter to close the box")
    desktop.x_run(close_window, window)
    desktop.wait_for_clean_end(process, "its window was closed", 40, facts)


def main(game, close_window, facts, work):
    shutil.rmtree(work, ignore_errors=True)
    # The private /tmp is mounted in a mount namespace of the game's own;
    # without root, in a user namespace too.
    unshare = shutil.which("unshare", path=os.pathsep.join([os.defpath, "/usr/bin"]))
    namespaces = ["--mount", "--propagation", "private"] + ([] if os.getuid() == 0 else ["--map-root-user"])
    # The game's /tmp hides the machine's: a work folder under it (a checkout
    # in /tmp) would hide the game's home too, so the folders it is given go
    # elsewhere then.
    under_tmp = os.path.realpath(work).startswith("/tmp/")
    given = tempfile.mkdtemp(prefix="leaves-nothing-", dir="/var/tmp") if under_tmp else work
    for name, runtime_folder, settings, session_bus in CASES:
        case = os.path.join(work, name)
        home, runtime, temporary = (os.path.join(given, name, folder) for folder in ("home", "runtime", "tmp"))
        for folder in (home, runtime, temporary):
            os.makedirs(folder)
        os.chmod(runtime, 0o700)
        bus = None
        if session_bus == "silent":
            bus = SilentBus(runtime)
        elif session_bus == "stopped":
            bus = StoppedBus(os.path.join(given, name, "bus"))
            settings = dict(settings, DBUS_SESSION_BUS_ADDRESS=bus.address)
        before = {folder: contents(folder) for folder in (home, runtime, temporary)}
        with Desktop(os.path.join(case, "desktop")) as desktop:
            # What counts here is what the game leaves on the disk and in the
            # process table; the GTK theme's libraries (Mesa's GLX,
            # fontconfig) leave memory to the end on Debian 13, which the
            # sanitizer build's leak check would count against the exit code.
            environment = dict(settings, HOME=home, ASAN_OPTIONS="detect_leaks=0")
            if runtime_folder:
                environment["XDG_RUNTIME_DIR"] = runtime
            # The game finds the X server by its abstract socket, which no
            # mount hides; it is started from a descriptor opened before the
            # mount, which may hide where it was built.
            command = [unshare, *namespaces, "--", "sh", "-c",
                       'exec 3<"$2" && mount --bind "$1" /tmp && exec /proc/self/fd/3', "sh", temporary, game]
            process = desktop.start(command, "game.log", environment,
                                    unset=("XDG_RUNTIME_DIR", "TMPDIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME",
                                           "XDG_DATA_HOME", "XDG_STATE_HOME"))
            play_and_close(desktop, facts, close_window, process, bus)
            left = started_by(home)
            if left:
                fail(f"{name}: the game left programs running: {left}")
        for folder in (home, runtime, temporary):
            left = sorted(set(contents(folder)) - set(before[folder]))
            if left:
                fail(f"{name}: the game left {left} in {folder}")
        if bus:
            bus.close()
    if under_tmp:
        shutil.rmtree(given)
    print("PASS")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], sys.argv[2], Facts(sys.argv[3]), sys.argv[4])
