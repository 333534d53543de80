# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for the tests and the benchmarks: an X display or a
Wayland compositor, optionally a session bus with the accessibility bus, and
the game on it; everything ends with the test.
Also the windows' facts, which the build writes for the scripts."""
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from collections import namedtuple


# The desktop's background colour on Weston.
WESTON_BACKGROUND = "3a6ea5"
# For the game when its exit code counts: the leak checker of the sanitizer
# build leaves out what Qt itself leaves to the process's end
# (qt_leaks.supp says what).
QT_LEAKS_LEFT_OUT = {"LSAN_OPTIONS": "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                                    "qt_leaks.supp")}
# The X11 window managers a Desktop can run, and how each is started.
WINDOW_MANAGERS = {"openbox": ["openbox"], "i3": ["i3"], "kwin": ["kwin_x11", "--replace"]}
# With a seat: the Xvfb's screen reaches this far right of and below Weston's
# output window, so that the pointer can leave it.
SEAT_MARGIN = 16


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def is_locale_setting(name):
    return name in ("LANG", "LANGUAGE") or name.startswith("LC_")


RUSSIAN = "ru_RU.UTF-8"


def russian_locale(folder):
    """The folder, to be LOCPATH, holding the Russian locale (RUSSIAN), made
    there from glibc's sources (Debian's "locales") unless made already: a
    machine need not have it made."""
    made = os.path.join(folder, RUSSIAN)
    if not os.path.exists(os.path.join(made, "LC_CTYPE")):
        os.makedirs(folder, exist_ok=True)
        result = subprocess.run(["localedef", "--no-archive", "-i", "ru_RU", "-f", "UTF-8", made],
                                capture_output=True, text=True)
        if not os.path.exists(os.path.join(made, "LC_CTYPE")):
            fail("localedef made no Russian locale: " + result.stderr)
    return folder


def poll(probe, what, timeout=20.0):
    """Returns probe()'s first true value, trying for about timeout seconds.
    what: what is awaited, for the failure's message; or a function that
    gives the whole message once the time is up (what the last try saw)."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(what() if callable(what) else "timed out waiting for " + what)
        time.sleep(0.1)


class Picture:
    """A picture's pixels, read once: (r, g, b) per pixel."""

    def __init__(self, path, region=None):
        """The picture in a file, or the region of it (left, top, width,
        height) only."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*region), "+repage"] if region else []
        data = subprocess.run(["convert", path, *crop, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        # Binary PPM: "P6", width, height, maximum, one white-space character,
        # then the RGB bytes (which may begin with white-space values).
        fields = data.split(maxsplit=4)
        if fields[0] != b"P6" or fields[3] != b"255":
            fail(path + " is not an 8-bit RGB picture")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[len(data) - self.width * self.height * 3:]

    @classmethod
    def of(cls, width, height, pixels):
        """A picture of these pixels (RGB bytes, row by row)."""
        picture = cls.__new__(cls)
        picture.width, picture.height, picture.pixels = width, height, pixels
        return picture

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.pixels[offset:offset + 3])

    def row(self, y, left=0, width=None):
        width = self.width - left if width is None else width
        return self.pixels[(y * self.width + left) * 3:(y * self.width + left + width) * 3]

    def crop(self, left, top, width, height):
        """The part of the picture in that rectangle."""
        return Picture.of(width, height, b"".join(self.row(top + y, left, width) for y in range(height)))

    def same(self, other):
        return self.pixels == other.pixels

    def changed_box(self, other):
        """(left, top, width, height) of the pixels that differ, or None."""
        rows = [y for y in range(self.height) if self.row(y) != other.row(y)]
        if not rows:
            return None
        # Each row's first and last differing byte: the highest and the
        # lowest bit set in the two rows' exclusive or, read as one number.
        last_byte = self.width * 3 - 1
        left, right = self.width, 0
        for y in rows:
            differing = int.from_bytes(self.row(y), "big") ^ int.from_bytes(other.row(y), "big")
            left = min(left, (last_byte - (differing.bit_length() - 1) // 8) // 3)
            right = max(right, (last_byte - ((differing & -differing).bit_length() - 1) // 8) // 3)
        return left, rows[0], right - left + 1, rows[-1] - rows[0] + 1

    def box_off(self, colour):
        """(left, top, width, height) of the pixels not of that colour, or None."""
        return self.changed_box(Picture.of(self.width, self.height, bytes(colour) * (self.width * self.height)))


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


# Where a menu item is, relative to the menu bar's top-left corner: the
# middle of its menu's title, the middle of the item once the menu's
# drop-down is open, and the drop-down's rectangle (x, y, width, height).
MenuPlaces = namedtuple("MenuPlaces", "title item drop_down")


def middle(rectangle):
    return rectangle["x"] + rectangle["width"] // 2, rectangle["y"] + rectangle["height"] // 2


class Facts:
    """The windows' facts (window_facts.json): places, sizes, captions, hints
    and names as the in-process tests know them, the labels' grounds and the
    menus' places as the main window has them, and the captions the game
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
        # A game played by ear, step by step, with what the screen reader is
        # told after each step, and what parts of that are joined by.
        self.played_by_ear = facts["playedByEar"]
        self.spoken_separator = facts["spokenSeparator"]
        # The own title bar's ground, active and inactive, as (r, g, b), and
        # the margin and side of its close button.
        self.title_bar = {state: tuple(facts["titleBar"][state + "Ground"]) for state in ("active", "inactive")}
        self.bar_margin, self.close_size = facts["titleBar"]["margin"], facts["titleBar"]["closeSize"]
        # The message boxes' caption, and what the compositor knows the game by.
        self.application_name, self.app_id = facts["applicationName"], facts["appId"]
        # What the game says on its error output when its teardown hung.
        self.teardown_rescued = facts["teardownRescued"]

    @property
    def menu_bar_height(self):
        """The main window's menu bar: from its top to the client area's."""
        return max(menu["y"] + menu["height"] for menu in self.main_window["menus"])

    @property
    def client_size(self):
        return self.main_window["clientWidth"], self.main_window["clientHeight"]

    def centre(self, name):
        """The middle of a control of the main window, in its client area."""
        return middle(self.controls[name])

    def ground(self, label):
        """The colour a label of the main window fills its rectangle with, as (r, g, b)."""
        return tuple(self.controls[label]["ground"])

    def menu_item(self, text):
        """The MenuPlaces of the main window's menu item that reads text."""
        for menu in self.main_window["menus"]:
            for item in menu["items"]:
                if item["text"] == text:
                    drop_down = menu["dropDown"]
                    x, y = middle(item)
                    return MenuPlaces(middle(menu), (drop_down["x"] + x, drop_down["y"] + y),
                                      tuple(drop_down[key] for key in ("x", "y", "width", "height")))
        raise KeyError(f"no menu item reads {text!r}")

    @property
    def about_item(self):
        """The MenuPlaces of the item that opens the about window: it reads the window's title."""
        return self.menu_item(self.about_window["title"])


class Desktop:
    """Use as a context manager: every process started here is ended, with its
    children, on every way out, a failed check included."""

    def __init__(self, work, screen="1024x768x24", platform="x11", scale=1, seat=False, window_manager=None):
        """platform "x11": an Xvfb with the given screen, managed by the
        window_manager, if one is named: "openbox", "i3" (tiling) or "kwin"
        (KDE's on X11), each with its default settings; "wayland": a headless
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
                    self._start_window_manager()
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start_xvfb(self, screen=None):
        """An Xvfb with the desktop's screen or the one given; its display's name."""
        return ":" + self._read_ready_line(
            ["Xvfb", "-displayfd", "{fd}", "-screen", "0", screen or self.screen, "-nolisten", "tcp", "-noreset"],
            "Xvfb")

    def _start_window_manager(self):
        """The window manager, with a settings folder of its own, from which
        it reads nothing: it runs with its system-wide defaults. i3 is given
        a configuration file with only the font it requires (its sample
        file's), so that it runs with its built-in defaults (without a file
        it would start its configuration wizard)."""
        config = os.path.join(self.work, "config")
        os.makedirs(config, exist_ok=True)
        command = WINDOW_MANAGERS[self.window_manager]
        if self.window_manager == "i3":
            path = os.path.join(config, "i3.config")
            with open(path, "w") as file:
                # The first line tells i3 the file is in its present format (v4).
                file.write("# i3 config file (v4)\nfont pango:monospace 8\n")
            command = [*command, "-c", path]
        self.start(command, self.window_manager + ".log", {"XDG_CONFIG_HOME": config, "HOME": self.work})
        poll(lambda: "window id #" in self.x_run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK", check=False).stdout,
             "the window manager " + self.window_manager)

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
            self.output_window = poll(lambda: self.search("--onlyvisible", "--class", "^Weston Compositor$"),
                                      "Weston's output window")[0]
            place = self.client_geometry(self.output_window)[:2]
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

    def settled_screenshot(self, name, region=None, differing_from=None):
        """The screen, or the region of it (left, top, width, height), once
        its last frame is drawn: the first of two screenshots in a row that
        agree (and differ from the picture differing_from, if given), as a
        Picture; the file is the screenshot of that name."""
        previous = None

        def settled():
            nonlocal previous
            current = Picture(self.screenshot(name), region)
            agree = previous is not None and current.same(previous)
            previous = current
            return agree and (differing_from is None or not current.same(differing_from)) and current

        return poll(settled, f"the screen to settle ({name}.png)")

    def screenshot(self, name):
        """The whole screen as a PNG file in the work directory; its path."""
        path = os.path.join(self.work, name + ".png")
        if self.platform == "sway":
            subprocess.run(["grim", path], env=self.env, check=True, capture_output=True)
        elif self.platform == "mutter":
            self.remote.screenshot(path)
        elif self.platform == "wayland" and not self.seat:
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
            self.x_run("import", "-window", window, path)
        return path

    def x_run(self, *command, check=True, timeout=None):
        """Runs an X client on the desktop's X display (x_display); the
        finished process, its output as text."""
        if self.x_display is None:
            raise ValueError("the desktop has no X display")
        return subprocess.run(command, env=dict(self.env, DISPLAY=self.x_display), check=check,
                              capture_output=True, text=True, timeout=timeout)

    def xdotool(self, *arguments):
        return self.x_run("xdotool", *arguments).stdout

    def shown(self, title):
        """The ids of the X windows shown now with that title; none while there are none."""
        return self.search("--onlyvisible", "--name", "^" + title + "$")

    def window(self, title, timeout=20.0):
        """The X window shown with that title, once there is one."""
        return poll(lambda: (self.shown(title) or [None])[0], "a window titled " + title, timeout)

    def client_geometry(self, window):
        """An X window's left, top, width and height on the screen (its
        client area, inside any frame); CalledProcessError for a window
        gone meanwhile."""
        fields = {}
        for line in self.x_run("xwininfo", "-id", window).stdout.splitlines():
            key, colon, value = line.strip().partition(":")
            if colon:
                fields[key] = value.strip()
        return tuple(int(fields[key].split()[0]) for key in
                     ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def focus(self, window):
        """Gives an X window the keyboard's focus, as a player's click would,
        waiting at most a few seconds for it: with no window manager a box
        may have taken it already, or never report it."""
        try:
            self.x_run("xdotool", "windowfocus", "--sync", window, check=False, timeout=5)
        except subprocess.TimeoutExpired:
            pass

    def search(self, *arguments):
        """The ids of the X windows xdotool's search finds; none while there are none."""
        return self.x_run("xdotool", "search", *arguments, check=False).stdout.split()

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
