# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private display for the tests and the benchmarks, a Desktop: an X
display or a Wayland compositor, optionally a session bus with the
accessibility bus, and the game on it; everything ends with the test."""
import json
import os
import re
import shutil
import signal
import subprocess
import sys

from .checks import fail, poll
from .locales import is_locale_setting
from .screenshot import Picture, screenshot
from .window_manager import WINDOW_MANAGERS, start_window_manager
from .x_windows import client_geometry, search_windows

# The desktop's background colour on Weston.
WESTON_BACKGROUND = "3a6ea5"
# For the game when its exit code counts: the leak checker of the sanitizer
# build leaves out what Qt itself leaves to the process's end
# (qt_leaks.supp says what).
QT_LEAKS_LEFT_OUT = {"LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "qt_leaks.supp")}
# The same with a screen reader listening: Qt's accessibility bridge keeps
# copies of key events it never frees, made in a frame of Qt's that keeps no
# frame pointer, so only the slow unwinder reaches the frame qt_leaks.supp
# names.
SCREEN_READER_LEAKS_LEFT_OUT = {**QT_LEAKS_LEFT_OUT, "ASAN_OPTIONS": "fast_unwind_on_malloc=0"}
# With a seat: the Xvfb's screen reaches this far right of and below Weston's
# output window, so that the pointer can leave it.
SEAT_MARGIN = 16


class Desktop:
    """Use as a context manager: every process started here is ended, with its
    children, on every way out, a failed check included."""

    def __init__(self, work, screen="1024x768x24", platform="x11", scale=1, seat=False, window_manager=None):
        """platform "x11": an Xvfb with the given screen, managed by the
        window_manager, if one is named: "openbox", "i3" (tiling), "kwin"
        (KDE's on X11), "fluxbox" or "icewm", each with its default settings; "wayland": a headless
        Weston of the screen's width and height at the given output scale,
        which the game then runs on natively; "sway": a headless sway with its
        default settings (tiling, its own title bars), which refuses to run
        as root: it and every program started here then run as the
        unprivileged user "nobody"; "mutter": GNOME's compositor, headless
        with one virtual monitor, on a session bus of its own, with its
        remote desktop (self.remote: pointer, keyboard, screenshots); "kwin": KDE's,
        on a virtual output, on a session bus of its own.
        With seat, the Weston instead shows its output in a window of an Xvfb
        of its own, which gives it a seat: the pointer and the keyboard that
        xdotool moves and presses on that Xvfb reach the game as a Wayland
        client's real input, and the window it clicks becomes active. The
        screenshots are then the output window's on the Xvfb, the output's
        picture as Weston composited it, and the pointer starts at the
        output's bottom-right pixel, where the compositor places no window."""
        if seat and (platform != "wayland" or scale != 1):
            raise ValueError("a seat is Weston's at output scale 1 only")
        if window_manager not in (None, *WINDOW_MANAGERS) or (window_manager and platform != "x11"):
            raise ValueError(f"no window manager {window_manager} on {platform}")
        self.window_manager = window_manager
        self.work = work
        self.screen = screen
        self.platform = platform
        self.scale = scale
        self.seat = seat
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET"):
            self.env.pop(name, None)
        # The tools (xdotool's name search, text compared) read Cyrillic in
        # the locale's character set, whatever the caller has; what start()
        # starts gets no locale at all, as the game needs none.
        self.env["LC_ALL"] = "C.UTF-8"
        # No session bus nor accessibility bus of the caller's: the desktop
        # has the ones it starts, and until it starts one the game has none,
        # as over ssh -X or under a bare window manager, and does without.
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self.env.pop(name, None)
        # The X display that the X tools (xdotool, the screenshots, x_run())
        # talk to: on X the game's, which env then names too; with a seat the
        # Xvfb that shows Weston's output, which the game never sees; None
        # where there is no X server.
        self.x_display = None
        self.processes = []
        # The user the desktop's programs run as; None: this process's.
        self.user = None
        os.makedirs(work, exist_ok=True)

    def __enter__(self):
        # Ends the processes on SIGTERM too (ctest's timeout), not only on exit.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        try:
            if self.platform == "wayland" and self.seat:
                width, height, depth = self.screen.split("x")
                self.x_display = self._start_xvfb(f"{int(width) + SEAT_MARGIN}x{int(height) + SEAT_MARGIN}x{depth}")
                self._start_weston()
                self._enter_output()
            elif self.platform == "wayland":
                self._start_weston()
            elif self.platform == "sway":
                self._start_sway()
            elif self.platform == "mutter":
                self._start_mutter()
            elif self.platform == "kwin":
                self._start_kwin()
            else:
                self.x_display = self.env["DISPLAY"] = self._start_xvfb()
                if self.window_manager:
                    start_window_manager(self)
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start_xvfb(self, screen=None):
        """An Xvfb with the desktop's screen or the one given; its display's name."""
        return ":" + self._read_ready_line(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", screen or self.screen, "-nolisten", "tcp", "-noreset"],
            "Xvfb")

    def _start_weston(self):
        """A Weston with a runtime folder of its own, drawing with pixman:
        headless with its screenshooter enabled (--debug), or with a seat in a
        window at the Xvfb screen's top-left corner. No panel and no on-screen
        keyboard: only the background and the game's windows. With a seat,
        the desktop's own client (the background) writes its protocol log
        into Weston's."""
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime, exist_ok=True)
        os.chmod(runtime, 0o700)
        config = os.path.join(self.work, "weston.ini")
        with open(config, "w") as ini:
            ini.write("[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff" + WESTON_BACKGROUND +
                      "\n[input-method]\npath=\n")
        width, height = self.screen.split("x")[:2]
        socket = "wayland-e2e"
        self.env.update(XDG_RUNTIME_DIR=runtime, WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")
        backend = ["--backend=x11-backend.so"] if self.seat else ["--backend=headless-backend.so", "--debug"]
        self.start(["weston", *backend, "--use-pixman", f"--socket={socket}", f"--config={config}",
                    f"--width={width}", f"--height={height}", f"--scale={self.scale}"], "weston.log",
                   {"DISPLAY": self.x_display, "WAYLAND_DEBUG": "client"} if self.seat else None)
        poll(lambda: os.path.exists(os.path.join(runtime, socket)), "Weston to start")
        if self.seat:
            # Its output's window, at the Xvfb screen's top-left corner (no
            # window manager moves it), so that the screen's coordinates are
            # the output's.
            self.output_window = poll(lambda: search_windows(self, "--onlyvisible", "--class", "^Weston Compositor$"),
                                      "Weston's output window")[0]
            place = client_geometry(self, self.output_window)[:2]
            if place != (0, 0):
                fail(f"Weston's output window is at {place}, not at the screen's corner")

    def _enter_output(self):
        """Brings the pointer into Weston's output window, to the output's
        bottom-right pixel, and waits until Weston has it there.
        Weston's X11 backend (Weston 10) moves its pointer by the X pointer's
        motion relative to where it last saw it enter the window; it reckons
        the place of that entry through the output's transformation, which
        it works out only when it first draws the output: an entry before
        that (the output's window mapped under the pointer) puts the pointer
        at the output's corner and loses the next motion, and every place
        after is off by that motion. So once the output shows the
        background, the pointer leaves the window and enters it again; a
        step further, the background's protocol log has it where X has it."""
        width, height = (int(value) for value in self.screen.split("x")[:2])
        background = tuple(bytes.fromhex(WESTON_BACKGROUND))
        poll(lambda: Picture(screenshot(self, "output")).pixel(width - 1, height - 1) == background,
             "Weston to draw its background")
        self.xdotool("mousemove", "--sync", str(width + SEAT_MARGIN - 1), str(height + SEAT_MARGIN - 1))
        self.xdotool("mousemove", "--sync", str(width - 2), str(height - 2))
        self.xdotool("mousemove", "--sync", str(width - 1), str(height - 1))
        # Where the background heard of the pointer last (surface-local, its
        # surface covering the output); libwayland writes objects name@id up
        # to 1.22 and name#id from 1.23 on.
        expected = (width - 1.0, height - 1.0)
        log = os.path.join(self.work, "weston.log")

        def heard():
            with open(log, encoding="utf-8", errors="replace") as file:
                places = re.findall(r"wl_pointer[@#]\d+\.(?:enter\(\d+, wl_surface[@#]\d+|motion\(\d+), "
                                    r"(-?[\d.]+), (-?[\d.]+)\)", file.read())
            return places and tuple(float(value) for value in places[-1]) == expected

        poll(heard, f"Weston's pointer at {expected} (see {log})")

    def _runtime(self, owner=None):
        """The runtime folder of the desktop's session, private to its user."""
        runtime = os.path.join(self.work, "runtime")
        shutil.rmtree(runtime, ignore_errors=True)
        os.makedirs(runtime)
        if owner:
            shutil.chown(runtime, owner)
        os.chmod(runtime, 0o700)
        return runtime

    def _start_sway(self):
        """sway on a headless output of the screen's size, drawing with
        pixman, without input devices; the same settings as with no
        configuration file at all but for the output's size, and no
        Xwayland: sway would take an X display for it at start (its lock
        file and sockets under /tmp), racing with the X servers of tests
        running beside this one for the same display number."""
        if os.getuid() == 0:
            self.user = "nobody"
        runtime = self._runtime(self.user)
        width, height = self.screen.split("x")[:2]
        config = os.path.join(self.work, "sway.config")
        with open(config, "w") as file:
            file.write(f"output HEADLESS-1 mode {width}x{height}\nxwayland disable\n")
        self.env.update(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland", WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.start(["sway", "--config", config], "sway.log")

        def sockets():
            names = os.listdir(runtime)
            display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return display and ipc and (display[0], ipc[0])

        display, ipc = poll(sockets, "sway to start")
        self.env.update(WAYLAND_DISPLAY=display, SWAYSOCK=os.path.join(runtime, ipc))
        poll(lambda: self.sway_tree().get("nodes"), "sway's output")

    def sway_tree(self):
        """sway's tree of outputs, workspaces and windows (swaymsg -t get_tree)."""
        found = subprocess.run(["swaymsg", "-r", "-t", "get_tree"], env=self.env, capture_output=True, text=True)
        return json.loads(found.stdout) if found.returncode == 0 else {}

    def _start_mutter(self):
        """mutter headless, Wayland only, with one virtual monitor of the
        screen's size; its D-Bus services (remote desktop, screen cast) on a
        session bus of its own, and PipeWire with its session manager
        (WirePlumber), which carry the screen cast, on that bus and in the
        session's runtime folder. Then the remote desktop (mutter_remote),
        which gives the pointer, the keyboard and the screenshots."""
        runtime = self._runtime()
        width, height = self.screen.split("x")[:2]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_ready_line(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "the session bus")
        socket = "wayland-e2e"
        # The configuration of each comes from its package alone.
        config = os.path.join(self.work, "config")
        self.env.update(XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="wayland", HOME=self.work,
                        XDG_CONFIG_HOME=config, XDG_STATE_HOME=os.path.join(self.work, "state"))
        self.start(["pipewire"], "pipewire.log")
        poll(lambda: os.path.exists(os.path.join(runtime, "pipewire-0")), "PipeWire to start")
        self.start(["wireplumber"], "wireplumber.log")
        self.start(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor", f"{width}x{height}",
                    "--wayland-display", socket], "mutter.log")
        poll(lambda: os.path.exists(os.path.join(runtime, socket)), "mutter to start")
        self.env["WAYLAND_DISPLAY"] = socket
        from .mutter_remote import RemoteDesktop
        self.remote = RemoteDesktop(self.env)

    def _start_kwin(self):
        """KWin on a virtual output of the screen's size, without a lock
        screen or global shortcuts. Debian gives kwin_wayland a file
        capability (to raise its limits) that a container may not grant, so
        that it would not start at all: a copy without it runs instead."""
        runtime = self._runtime()
        width, height = self.screen.split("x")[:2]
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._read_ready_line(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "the session bus")
        kwin = os.path.join(self.work, "kwin_wayland")
        shutil.copyfile(shutil.which("kwin_wayland", path=os.pathsep.join([os.defpath, "/usr/bin"])), kwin)
        os.chmod(kwin, 0o755)
        socket = "wayland-e2e"
        self.env.update(XDG_RUNTIME_DIR=runtime, HOME=self.work)
        self.start([kwin, "--virtual", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
                    "--width", width, "--height", height, "--socket", socket], "kwin.log")
        poll(lambda: os.path.exists(os.path.join(runtime, socket)), "KWin to start")
        # KWin itself is a Qt program; the game and the tools are its clients.
        self.env.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland")

    def __exit__(self, *_):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        return False

    def start(self, command, log_name, extra_env=None, unset=()):
        """Starts a program of the desktop's, or the game, with no locale
        setting unless extra_env gives one, and without the desktop's
        settings named in unset; as the desktop's user, if it has one of its
        own."""
        env = {name: value for name, value in self.env.items() if not is_locale_setting(name) and name not in unset}
        env.update(extra_env or {})
        if self.user:
            # runuser is root's, in sbin, which an empty environment's path lacks.
            runuser = shutil.which("runuser", path=os.pathsep.join([os.defpath, "/usr/sbin", "/sbin"]))
            command = [runuser, "-u", self.user, "--", *command]
        log = open(os.path.join(self.work, log_name), "wb")
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        log.close()
        process.log_path = log.name
        self.processes.append(process)
        return process

    def wait_for_clean_end(self, process, after, timeout, facts):
        """Waits for the game to end by itself with code 0, after what the
        test did to end it, and by its own teardown: not by the rescue of a
        teardown that hangs (facts.teardown_rescued on its output). If it
        does not end, every thread's stack of its processes is left in
        stacks.log (with gdb, where installed)."""
        try:
            status = process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self._write_stacks(process)
            fail(f"the game is still running after {after} (stacks.log: where it is)")
        if status != 0:
            fail(f"the game ended with code {status} after {after}")
        with open(process.log_path, encoding="utf-8", errors="replace") as log:
            if facts.teardown_rescued in log.read():
                fail(f"the game's teardown hung after {after}: it ended only by its rescue ({process.log_path})")

    def _write_stacks(self, process):
        gdb = shutil.which("gdb", path=os.pathsep.join([os.defpath, "/usr/bin"]))
        if not gdb:
            return
        found = subprocess.run(["pgrep", "-g", str(process.pid)], capture_output=True, text=True)
        with open(os.path.join(self.work, "stacks.log"), "w") as log:
            for pid in found.stdout.split():
                command = subprocess.run(["ps", "-o", "args=", "-p", pid], capture_output=True, text=True).stdout
                log.write(f"process {pid}: {command}")
                log.flush()
                subprocess.run([gdb, "-p", pid, "-batch", "-ex", "thread apply all bt"], stdout=log,
                               stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, timeout=120)

    def stop(self, process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=10)

    def start_accessibility_bus(self):
        """A session bus of our own with the accessibility bus on it, as a
        desktop session provides them to screen readers, and this process's
        accessibility client (atspi_tree) connected to it."""
        address = self._read_ready_line(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                   "at-spi-bus-launcher.log")
        from .atspi_tree import connect
        connect(self.env)

    def x_run(self, *command, check=True, timeout=None):
        """Runs an X client on the desktop's X display (x_display); the
        finished process, its output as text."""
        if self.x_display is None:
            raise ValueError("the desktop has no X display")
        return subprocess.run(command, env=dict(self.env, DISPLAY=self.x_display), check=check,
                              capture_output=True, text=True, timeout=timeout)

    def xdotool(self, *arguments):
        return self.x_run("xdotool", *arguments).stdout

    def _read_ready_line(self, command, what):
        """Starts a server that writes one line to the descriptor in place of
        {fd} once it is ready, and returns that line."""
        read_end, write_end = os.pipe()
        command = [part.replace("{fd}", str(write_end)) for part in command]
        log = open(os.path.join(self.work, what.replace(" ", "-") + ".log"), "wb")
        process = subprocess.Popen(command, env=self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, pass_fds=[write_end], start_new_session=True)
        log.close()
        self.processes.append(process)
        os.close(write_end)
        with os.fdopen(read_end) as ready:
            line = ready.readline().strip()
        if not line:
            fail(what + " did not start")
        return line
