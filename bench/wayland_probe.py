#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts a program on a Wayland compositor (Weston, started with --debug)
and reports, on one line, as bench_probe does on X: the milliseconds from exec
to its first frame (twice: on Wayland a window is mapped by its first frame),
its peak resident memory (kB) once settled, and the main thread's
milliseconds on a CPU and waiting for one up to the first frame; then ends it.

The first frame is the compositor's own record, in its protocol log
(`weston-debug proto`, millisecond wall-clock stamps), of the first
wl_surface.commit that follows an attach of a buffer to a surface the program
made into a top-level window (xdg_surface): the first picture the compositor
could show. Qt attaches a buffer only once it has painted into it.

Usage: wayland_probe.py [--settle MS] [--timeout S] PROTOCOL_LOG PROGRAM [ARGS...]"""
import datetime
import os
import re
import signal
import subprocess
import sys
import time

LINE = re.compile(r"^\[(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3})\]\[proto\] client (\S+) rq (.*)$")
XDG_SURFACE = re.compile(r"xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@\d+, wl_surface@(\d+)\)")
ATTACH = re.compile(r"wl_surface@(\d+)\.attach\((wl_buffer@\d+|nil)")
COMMIT = re.compile(r"wl_surface@(\d+)\.commit\(\)")


def fail(what):
    print(f"wayland_probe: {what}", file=sys.stderr)
    sys.exit(1)


class FirstFrame:
    """Follows the protocol log for the first frame of a top-level window."""

    def __init__(self):
        self.windows = set()   # (client, surface)
        self.attached = set()  # windows with a buffer pending

    def feed(self, line):
        """The stamp of the first frame, if this line completes it."""
        match = LINE.match(line)
        if not match:
            return None
        stamp, client, request = match.groups()
        if found := XDG_SURFACE.search(request):
            self.windows.add((client, found.group(1)))
        elif found := ATTACH.match(request):
            key = (client, found.group(1))
            if key in self.windows:
                if found.group(2) == "nil":
                    self.attached.discard(key)
                else:
                    self.attached.add(key)
        elif found := COMMIT.match(request):
            if (client, found.group(1)) in self.attached:
                return datetime.datetime.strptime(stamp, "%Y-%m-%d %H:%M:%S.%f").timestamp()
        return None


def status_value(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return -1


def main_thread_times(pid):
    with open(f"/proc/{pid}/schedstat") as schedstat:
        running, waiting = schedstat.read().split()[:2]
    return int(running) / 1e6, int(waiting) / 1e6


def main(argv):
    settle_ms, timeout_s = 250, 30
    while len(argv) > 2 and argv[0] in ("--settle", "--timeout"):
        if argv[0] == "--settle":
            settle_ms = int(argv[1])
        else:
            timeout_s = int(argv[1])
        argv = argv[2:]
    if len(argv) < 2:
        fail(__doc__.splitlines()[-1])
    log_path, command = argv[0], argv[1:]

    log = open(log_path, errors="replace")
    log.seek(0, os.SEEK_END)
    follower = FirstFrame()
    start = time.time()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    deadline = start + timeout_s
    frame = None
    pending = ""
    times = None
    while frame is None:
        if time.time() > deadline:
            fail("no frame was committed in time")
        if child.poll() is not None:
            fail("the program ended before its first frame")
        chunk = log.read()
        if not chunk:
            time.sleep(0.002)
            continue
        pending += chunk
        *lines, pending = pending.split("\n")
        for line in lines:
            frame = follower.feed(line)
            if frame is not None:
                times = main_thread_times(child.pid)
                break
    first_frame = (frame - start) * 1000

    time.sleep(settle_ms / 1000)
    peak = status_value(child.pid, "VmHWM")
    child.send_signal(signal.SIGTERM)
    child.wait()
    print(f"{first_frame:.1f} {first_frame:.1f} {peak} {times[0]:.1f} {times[1]:.1f}")


if __name__ == "__main__":
    main(sys.argv[1:])
