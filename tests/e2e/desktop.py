# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: an X display or a Wayland compositor,
optionally a session bus with the accessibility bus, and the game on it;
everything ends with the test.
Also the windows' facts, which the build writes for the scripts."""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time


# The desktop's background colour on Weston.
WESTON_BACKGROUND = "3a6ea5"
# With a seat: the Xvfb's screen reaches this far right of and below Weston's
# output window, so that the pointer can leave it.
SEAT_MARGIN = 16


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def is_locale_setting(name):
    return name in ("LANG", "LANGUAGE") or name.startswith("LC_")


def poll(probe, what, timeout=20.0):
    """Returns probe()'s first true value, trying for about timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.1)


class Picture:
    """A picture's pixels, read once: (r, g, b) per pixel."""

    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[len(data) - self.width * self.height * 3:]

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        return self.pixels[(y * self.width + left) * 3:(y * self.width + left + width) * 3]

    def same(self, other):
        return self.pixels == other.pixels

    def changed_box(self, other):
        """(left, top, width, height) of the pixels that differ, or None."""
        rows = [y for y in range(self.height) if self.row(y) != other.row(y)]
        if not rows:
            return None
        columns = [x for y in rows for x in range(self.width) if self.pixel(x, y) != other.pixel(x, y)]
        left, right = min(columns), max(columns)
        return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1


def read_picture(path):
    """Width, height and a pixel reader (x, y) -> (r, g, b) of a picture."""
    picture = Picture(path)
    return picture.width, picture.height, picture.pixel


def title_bar_corner(pixel, width, height, window_width, ground):
    """Where a window with the game's own title bar (Wayland) begins on a
    screenshot: the first row that the bar's ground fills for exactly the
    window's width (the bar's first rows hold no drawing); None if none."""
    for y in range(height):
        run = 0
        for x in range(width + 1):
            if x < width and pixel(x, y) == ground:
                run += 1
                continue
            if run == window_width:
                return x - window_width, y
            run = 0
    return None


class Facts:
    """The windows' facts (window_facts.json): places, sizes, captions, hints
    and names as the in-process tests know them, and the captions the game
    shows at start and after its first move, and the boxes that move shows."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            facts = json.load(file)
        self.main_window = facts["mainWindow"]
        self.about_window = facts["aboutWindow"]
        self.controls = {control["name"]: control for control in self.main_window["controls"]}
        self.first_screen = facts["firstScreen"]
        self.after_first_move = facts["afterFirstMove"]
        self.first_move_messages = facts["firstMoveMessages"]
        self.wrong_guess = facts["wrongGuess"]
        self.after_wrong_move = facts["afterWrongMove"]
        self.wrong_move_messages = facts["wrongMoveMessages"]

    @property
    def client_size(self):
        return self.main_window["clientWidth"], self.main_window["clientHeight"]

    def centre(self, name):
        """The middle of a control of the main window, in its client area."""
        control = self.controls[name]
        return control["x"] + control["width"] // 2, control["y"] + control["height"] // 2


class Desktop:
    """Use as a context manager: every process started here is ended, with its
    children, on every way out, a failed check included."""

    def __init__(self, work, screen="1024x768x24", platform="x11", scale=1, seat=False):
        """platform "x11": an Xvfb with the given screen; "wayland": a headless
        Weston of the screen's width and height at the given output scale,
        which the game then runs on natively.
        With seat, the Weston instead shows its output in a window of an Xvfb
        of its own, which gives it a seat: the pointer and the keyboard that
        xdotool moves and presses on that Xvfb reach the game as a Wayland
        client's real input, and the window it clicks becomes active. The
        screenshots are then the output window's on the Xvfb, the output's
        picture as Weston composited it, and the pointer starts at the
        output's bottom-right pixel, where the compositor places no window."""
        if seat and (platform != "wayland" or scale != 1):
            raise ValueError("a seat is Weston's at output scale 1 only")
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
        # The X display that xdotool and the screenshots use.
        self.x_env = self.env
        self.processes = []
        os.makedirs(work, exist_ok=True)

    def __enter__(self):
        # Ends the processes on SIGTERM too (ctest's timeout), not only on exit.
        signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
        try:
            if self.platform == "wayland" and self.seat:
                width, height, depth = self.screen.split("x")
                self.x_env = dict(self.env, DISPLAY=self._start_xvfb(
                    f"{int(width) + SEAT_MARGIN}x{int(height) + SEAT_MARGIN}x{depth}"))
                self._start_weston()
                self._enter_output()
            elif self.platform == "wayland":
                self._start_weston()
            else:
                self.env["DISPLAY"] = self._start_xvfb()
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
                   {"DISPLAY": self.x_env["DISPLAY"], "WAYLAND_DEBUG": "client"} if self.seat else None)
        poll(lambda: os.path.exists(os.path.join(runtime, socket)), "Weston to start")
        if self.seat:
            # Its output's window, at the Xvfb screen's top-left corner (no
            # window manager moves it), so that the screen's coordinates are
            # the output's.
            self.output_window = poll(lambda: self.search("--onlyvisible", "--class", "^Weston Compositor$"),
                                      "Weston's output window")[0]
            geometry = self.xdotool("getwindowgeometry", "--shell", self.output_window)
            if "X=0\nY=0\n" not in geometry:
                fail("Weston's output window is not at the screen's corner: " + geometry)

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
        poll(lambda: Picture(self.screenshot("output")).pixel(width - 1, height - 1) == background,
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

    def start(self, command, log_name, extra_env=None):
        """Starts a program of the desktop's, or the game, with no locale
        setting unless extra_env gives one."""
        env = {name: value for name, value in self.env.items() if not is_locale_setting(name)}
        env.update(extra_env or {})
        log = open(os.path.join(self.work, log_name), "wb")
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        log.close()
        self.processes.append(process)
        return process

    def stop(self, process):
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
            process.wait(timeout=10)

    def start_accessibility_bus(self):
        """A session bus of our own with the accessibility bus on it, as a
        desktop session provides them to screen readers."""
        address = self._read_ready_line(
            ["dbus-daemon", "--session", "--nofork", "--print-address={fd}"], "the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                   "at-spi-bus-launcher.log")
        # The client library in this process reads these when it first connects.
        if "DISPLAY" in self.env:
            os.environ["DISPLAY"] = self.env["DISPLAY"]
        else:
            os.environ.pop("DISPLAY", None)
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)

    def screenshot(self, name):
        """The whole screen as a PNG file in the work directory; its path."""
        path = os.path.join(self.work, name + ".png")
        if self.platform == "wayland" and not self.seat:
            # weston-screenshooter names its file by the time, in its folder.
            folder = os.path.join(self.work, "screenshooter")
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env, check=True, capture_output=True)
            shots = os.listdir(folder)
            if len(shots) != 1:
                fail(f"weston-screenshooter left {shots}")
            shutil.move(os.path.join(folder, shots[0]), path)
        else:
            window = self.output_window if self.seat else "root"
            subprocess.run(["import", "-window", window, path], env=self.x_env, check=True, capture_output=True)
        return path

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.x_env, check=True,
                              capture_output=True, text=True).stdout

    def search(self, *arguments):
        """The ids of the X windows xdotool's search finds; none while there are none."""
        found = subprocess.run(["xdotool", "search", *arguments], env=self.x_env, capture_output=True, text=True)
        return found.stdout.split()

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
