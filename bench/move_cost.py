#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a whole move costs through the real window with a 10 MiB paste in the
guess field: the game on an Xvfb of its own, the text put on the clipboard
(xclip), pasted into the field with Ctrl+V, then "Старт" pressed again and
again. Measured: from the paste's keys to the field drawn anew, and for each
move from the click (xdotool) to the X server's damage report for the
drawing that changed the moves' label (bench_move_probe); the game's resident
memory before and after the paste. With --accessibility a screen reader's
bus runs and a client listens to the game as a screen reader does; then also
from the paste's keys to the client hearing the text inserted, and from
the click to the client hearing the moves' label's new name.
Prints one line: paste_ms paste_heard_ms|- median_move_ms max_move_ms median_heard_ms|- max_heard_ms|-
rss_before_kib rss_after_kib (heard: the paste's insertion, a move's label, by the client)
Usage: move_cost.py <game> <window facts (JSON)> <bench_move_probe> <runs> [--accessibility]"""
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


def main(game, facts, probe, runs, accessibility):
    work = tempfile.mkdtemp(prefix="move-cost-")
    try:
        with Desktop(work) as desktop:
            heard, inserted, last_event = [], [], [0.0]
            environment = {}
            if accessibility:
                desktop.start_accessibility_bus()
                from harness.atspi_tree import Atspi, GLib
                # A screen reader listens to much more; the moves' label's
                # name is what tells the move was made.
                suffix = facts.first_screen["Label7"].split(" ", 1)[1]

                def on_event(event):
                    now = time.monotonic()
                    last_event[0] = now
                    if event.type.startswith("object:text-changed:insert"):
                        inserted.append(now)
                    elif event.type.startswith("object:property-change:accessible-name"):
                        # The name the screen reader reads out, asked of the game.
                        if (event.source.get_name() or "").endswith(suffix):
                            heard.append(now)

                listener = Atspi.EventListener.new(on_event)
                for kind in ("object:property-change:accessible-name", "object:text-changed", "object:state-changed",
                             "object:text-caret-moved", "object:text-selection-changed", "focus:", "window:"):
                    listener.register(kind)
                environment = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}
            process = desktop.start([game], "game.log", environment)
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

            moves, hearings = [], []
            for _ in range(runs):
                desktop.xdotool("mousemove", *at("Button1"))
                heard.clear()
                ms, start = timed("Label7", "xdotool", "click", "1")
                moves.append(ms)
                if accessibility:
                    deadline = time.monotonic() + 120
                    while not any(stamp >= start for stamp in heard) and time.monotonic() < deadline:
                        GLib.MainContext.default().iteration(False)
                        time.sleep(0.001)
                    first = min((stamp for stamp in heard if stamp >= start), default=None)
                    if first is None:
                        fail("the client heard no move")
                    hearings.append((first - start) * 1000)
                settle("moved")
            if process.poll() is not None:
                fail("the game ended")
        heard_figures = ([f"{statistics.median(hearings):.1f}", f"{max(hearings):.1f}"] if hearings else ["-", "-"])
        print(f"{paste_ms:.1f}", paste_heard if accessibility else "-", f"{statistics.median(moves):.1f}",
              f"{max(moves):.1f}", *heard_figures, rss_before, rss_after)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    arguments = [a for a in sys.argv[1:] if a != "--accessibility"]
    if len(arguments) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(arguments[0], Facts(arguments[1]), arguments[2], int(arguments[3]), "--accessibility" in sys.argv)
