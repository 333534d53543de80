#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a whole move costs through the real window with a 10 MiB paste in the
guess field: the game on an Xvfb of its own, the text put on the clipboard
(xclip), pasted into the field with Ctrl+V, then "Старт" pressed again and
again. Measured: from the paste's keys to the field drawn anew, and for each
move from the click (xdotool; with Orca, Return on "Старт", as a player who
listens plays) to the X server's damage report for the
drawing that changed the moves' label (bench_move_probe); the game's resident
memory before and after the paste. With --accessibility a screen reader's
bus runs and a client listens to the game as a screen reader does, and
reads the guess field as a screen reader does when the move gives it the
focus (its text, its selection, its text attributes run by run, as Orca 43
asks them); then also from the paste's keys to the client hearing the text
inserted, from the click to the client hearing the moves' label's new name,
and to its hearing the move's result (what the game announces, the moves
left among it), after its reading of the field. With --screen-reader the
desktop's screen reader itself, Orca, listens instead, under openbox
(tests/harness/screen_reader.py): from the click to Orca saying the result.
Prints one line: paste_ms paste_heard_ms|- median_move_ms max_move_ms median_heard_ms|- max_heard_ms|-
median_result_ms|- max_result_ms|- rss_before_kib rss_after_kib (heard: the paste's insertion, a move's
label, by the client; result: the move's result, heard by the client or said by Orca)
Usage: move_cost.py <game> <window facts (JSON)> <bench_move_probe> <runs> [--accessibility|--screen-reader]"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.screenshot import settled_screenshot
from harness.x_windows import client_geometry, window_titled

PASTE_MIB = 10


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return next(int(line.split()[1]) for line in status if line.startswith("VmRSS:"))


def read_as_a_screen_reader(Atspi, field):
    """What Orca 43 asks of a text field that gets the focus, to say it: its
    text, its selection, and its text attributes run by run, for the
    language of each run (script_utilities.py, getAllTextAttributesForObject)."""
    text = Atspi.Text.get_text(field, 0, -1)
    for number in range(Atspi.Text.get_n_selections(field)):
        Atspi.Text.get_selection(field, number)
    offset = 0
    while offset < len(text.encode("utf-16-le")) // 2:
        _, _, end = Atspi.Text.get_attribute_run(field, offset, False)
        offset = max(end, offset + 1)


class Said:
    """What the screen reader says, as speech-dispatcher writes it to the
    test's file (tests/harness/screen_reader.py), each utterance stamped on
    the monotonic clock when first read."""

    def __init__(self, path):
        self.path, self.offset, self.rest, self.lines = path, 0, b"", []

    def read(self):
        try:
            with open(self.path, "rb") as file:
                file.seek(self.offset)
                data = file.read()
        except FileNotFoundError:
            return
        self.offset += len(data)
        now = time.monotonic()
        *whole, self.rest = (self.rest + data).split(b"\n")
        self.lines += [(now, line.decode("utf-8", errors="replace")) for line in whole]


def main(game, facts, probe, runs, mode):
    accessibility = mode == "accessibility"
    work = tempfile.mkdtemp(prefix="move-cost-")
    try:
        with Desktop(work, window_manager="openbox" if mode == "screen-reader" else None) as desktop:
            heard, results, inserted, last_event = [], [], [], [0.0]
            environment = {}
            # A screen reader listens to much more; the moves' label's name,
            # and the announcement that names the moves left, tell the move
            # was made and its result said.
            suffix = facts.first_screen["Label7"].split(" ", 1)[1]
            reader = None
            if accessibility:
                desktop.start_accessibility_bus()
                from harness.atspi_tree import Atspi, GLib

                def on_event(event):
                    now = time.monotonic()
                    last_event[0] = now
                    if event.type.startswith("object:text-changed:insert"):
                        inserted.append(now)
                    elif event.type.startswith("object:state-changed:focused"):
                        if event.detail1 and event.source.get_role() == Atspi.Role.TEXT:
                            read_as_a_screen_reader(Atspi, event.source)
                    elif event.type.startswith(("object:property-change:accessible-name", "object:announcement")):
                        # The name the screen reader reads out, asked of the
                        # game; an announcement's text comes with it (Qt 6.8),
                        # a notification's is its name (Qt 6.4).
                        announcement = event.type.startswith("object:announcement")
                        said = event.any_data if announcement else event.source.get_name() or ""
                        if announcement or event.source.get_role() == Atspi.Role.NOTIFICATION:
                            if suffix in said:
                                results.append(now)
                        elif said.endswith(suffix):
                            heard.append(now)

                listener = Atspi.EventListener.new(on_event)
                for kind in ("object:property-change:accessible-name", "object:text-changed", "object:state-changed",
                             "object:text-caret-moved", "object:text-selection-changed", "object:announcement",
                             "focus:", "window:"):
                    listener.register(kind)
                environment = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}
            elif mode == "screen-reader":
                desktop.start_accessibility_bus()
                from harness.display import SCREEN_READER_LEAKS_LEFT_OUT
                from harness.screen_reader import ScreenReader
                desktop.xdotool("mousemove", "0", "0")
                reader = ScreenReader(desktop)
                reader.start()
                environment = SCREEN_READER_LEAKS_LEFT_OUT
            process = desktop.start([game], "game.log", environment)
            said = None
            if reader:
                reader.wait_for([facts.main_window["title"]], "the window")
                said = Said(reader.heard_path)
            window = window_titled(desktop, facts.main_window["title"])
            left, top, _, height = client_geometry(desktop, window)
            menu = height - facts.client_size[1]

            def at(name):
                x, y = facts.centre(name)
                return str(left + x), str(top + menu + y)

            def rectangle(name):
                control = facts.controls[name]
                return [str(control["x"]), str(menu + control["y"]), str(control["width"]), str(control["height"])]

            def settle(name, heard_first=None):
                """Until the screen has settled and, with the client, it has
                heard the event awaited (the paste's insertion) and no event
                has come for a second."""
                settled_screenshot(desktop, name)
                if said:
                    said.read()
                    count, quiet_since = len(said.lines), time.monotonic()
                    while time.monotonic() - quiet_since < 1:
                        time.sleep(0.01)
                        said.read()
                        if len(said.lines) != count:
                            count, quiet_since = len(said.lines), time.monotonic()
                if accessibility:
                    deadline = time.monotonic() + 120
                    while heard_first is not None and not heard_first and time.monotonic() < deadline:
                        GLib.MainContext.default().iteration(False)
                        time.sleep(0.001)
                    quiet_since = time.monotonic()
                    while time.monotonic() - max(last_event[0], quiet_since) < 1:
                        GLib.MainContext.default().iteration(False)
                        time.sleep(0.001)

            def timed(name, *command):
                """Milliseconds to the control's change, and the start on the
                monotonic clock; the client's events are heard meanwhile."""
                started = subprocess.Popen([probe, window, *rectangle(name), "120", *command], env=desktop.env,
                                           stdout=subprocess.PIPE, text=True)
                while started.poll() is None:
                    if accessibility:
                        GLib.MainContext.default().iteration(False)
                    if said:
                        said.read()
                    time.sleep(0.001)
                if started.returncode != 0:
                    fail(f"{probe} failed")
                ms, start = started.stdout.read().split()
                return float(ms), float(start)

            text = os.path.join(work, "paste.txt")
            with open(text, "w", encoding="utf-8") as out:
                piece = "Кот 7 🎲 шансолёт "
                out.write(piece * (PASTE_MIB * 1024 * 1024 // len(piece.encode())))
            desktop.start(["xclip", "-quiet", "-selection", "clipboard", "-i", text], "xclip.log")
            poll(lambda: "UTF8_STRING" in desktop.x_run("xclip", "-o", "-selection", "clipboard", "-t", "TARGETS",
                                                         check=False).stdout, "the clipboard to hold the text")

            rss_before = resident_kib(process.pid)
            desktop.xdotool("mousemove", *at("Edit1"), "click", "1")
            desktop.xdotool("key", "ctrl+a", "BackSpace")
            paste_ms, paste_start = timed("Edit1", "xdotool", "key", "ctrl+v")
            settle("pasted", inserted)
            rss_after = resident_kib(process.pid)
            paste_heard = f"{(inserted[-1] - paste_start) * 1000:.1f}" if inserted else "-"

            def first_after(start, stamps, what):
                """Milliseconds from start to the first of the stamps after
                it, waiting for it as the client or the screen reader goes on."""
                deadline = time.monotonic() + 120
                while not any(stamp >= start for stamp in stamps()) and time.monotonic() < deadline:
                    if accessibility:
                        GLib.MainContext.default().iteration(False)
                    if said:
                        said.read()
                    time.sleep(0.001)
                first = min((stamp for stamp in stamps() if stamp >= start), default=None)
                if first is None:
                    fail(what)
                return (first - start) * 1000

            moves, hearings, outcomes = [], [], []
            for _ in range(runs):
                heard.clear()
                results.clear()
                if said:
                    # As a player who listens: back to "Старт" from the field
                    # the last move gave the focus to, and Return.
                    desktop.xdotool("key", "shift+Tab")
                    settle("on Старт")
                    ms, start = timed("Label7", "xdotool", "key", "Return")
                else:
                    desktop.xdotool("mousemove", *at("Button1"))
                    ms, start = timed("Label7", "xdotool", "click", "1")
                moves.append(ms)
                if accessibility:
                    hearings.append(first_after(start, lambda: heard, "the client heard no move"))
                    outcomes.append(first_after(start, lambda: results, "the client heard no result"))
                if said:
                    # The result names the moves left; nothing else Orca says does.
                    outcomes.append(first_after(start, lambda: [stamp for stamp, line in said.lines if suffix in line],
                                                "Orca said no result"))
                settle("moved")
            if process.poll() is not None:
                fail("the game ended")

        def figures(values):
            return [f"{statistics.median(values):.1f}", f"{max(values):.1f}"] if values else ["-", "-"]

        print(f"{paste_ms:.1f}", paste_heard if accessibility else "-", f"{statistics.median(moves):.1f}",
              f"{max(moves):.1f}", *figures(hearings), *figures(outcomes), rss_before, rss_after)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    modes = {"--accessibility": "accessibility", "--screen-reader": "screen-reader"}
    arguments = [a for a in sys.argv[1:] if a not in modes]
    chosen = [modes[a] for a in sys.argv[1:] if a in modes]
    if len(arguments) != 4 or len(chosen) > 1:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(arguments[0], Facts(arguments[1]), arguments[2], int(arguments[3]), chosen[0] if chosen else "plain")
