#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""The game under limits on its address space (ulimit -v), on an X display
of its own: the optimised build, as players get it (the sanitizers' build
maps far more address space than any of these limits leaves). First the
least limit under which the dynamic loader maps the game at all; then, from
just above it, limits 4 MiB apart that leave less room than the game takes
to play: under each it ends at once, having shown no window, with exit
status 1 and one line on its error output that says there is not enough
memory. With ample room it plays: its window shows.
Usage: low_memory_test.py <optimised executable> <window facts (JSON)> <work directory>"""
import os
import sys

from harness.checks import fail, poll
from harness.display import Desktop
from harness.facts import Facts
from harness.x_windows import search_windows

MIB = 1024  # in the KiB of ulimit -v
# Above the least limit the game loads under: 1 MiB over it (the least
# limit moves by a few pages from run to run), then every 4 MiB up to
# 45 MiB, less than the room the game makes sure of before it starts
# (64 MiB, desktop/shortage.cpp) and more than it takes on X11 (26 MiB).
SHORT_BY = range(1 * MIB, 46 * MIB, 4 * MIB)
AMPLE = 1024 * MIB
LINE = "The program ends: there is not enough memory for it.\n"
LOADER = "error while loading shared libraries"


def main(game, facts, work):
    title = facts.main_window["title"]
    with Desktop(work) as desktop:
        runs = 0

        def run(limit):
            """Starts the game under the limit; (exit status, its output),
            or (None, output) once its window shows (it is then ended)."""
            nonlocal runs
            runs += 1
            log = f"game-{runs}-{limit}.log"
            process = desktop.start(["sh", "-c", 'ulimit -v "$0" && exec "$@"', str(limit), game], log)

            def ended_or_shown():
                if process.poll() is not None:
                    return "ended"
                return search_windows(desktop, "--onlyvisible", "--name", f"^{title}$") and "shown"

            state = poll(ended_or_shown, f"the game under {limit} KiB to end or show its window", 60)
            if state == "shown":
                desktop.stop(process)
            with open(os.path.join(work, log), encoding="utf-8", errors="replace") as output:
                return (process.returncode if state == "ended" else None), output.read()

        # The least limit the loader maps the game under, to 64 KiB.
        low, high = 8 * MIB, AMPLE
        if LOADER not in run(low)[1]:
            fail(f"the game loaded under {low} KiB")
        while high - low > 64:
            middle = (low + high) // 2
            if LOADER in run(middle)[1]:
                low = middle
            else:
                high = middle
        for short in SHORT_BY:
            limit = high + short
            status, output = run(limit)
            if status is None:
                fail(f"the game showed its window under {limit} KiB, which leaves it too little room")
            if status != 1 or output != LINE:
                fail(f"under {limit} KiB the game ended with status {status}, saying {output!r}, "
                     f"not with status 1, saying {LINE!r}")
        status, output = run(high + AMPLE)
        if status is not None:
            fail(f"with ample room ({high + AMPLE} KiB) the game ended with status {status}: {output!r}")
    print(f"PASS: loads under {high} KiB; ends at once under {high + SHORT_BY[0]} to {high + SHORT_BY[-1]} KiB")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        fail("usage: " + __doc__.split("Usage: ")[1])
    main(sys.argv[1], Facts(sys.argv[2]), sys.argv[3])
