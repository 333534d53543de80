#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command natively on a Weston of its own: its own runtime folder, no
# panel and no on-screen keyboard, drawn with pixman. The in-process tests run
# this way on Qt's Wayland platform as well as on the offscreen one.
# Headless, the compositor has no seat: no keyboard, and no window is ever
# activated. With --seat it shows its output in a window of an Xvfb of its
# own instead, which gives it a seat with a pointer and a keyboard, and it
# activates each window as it maps it; the command then finds
# SHANSOLET_TESTS_SEAT set, as Qt cannot tell it.
# Usage: on_weston.sh [--seat] <work directory> <command> [arguments...]
set -eu

seat=""
if [ "$1" = "--seat" ]; then
    seat=yes
    shift
fi
work=$1
shift
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[input-method]\npath=\n' >"$work/weston.ini"

. "$(dirname "$0")/../e2e/display.sh"
weston_pid=""
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    stop_display
}
trap cleanup EXIT INT TERM

backend=--backend=headless-backend.so
if [ -n "$seat" ]; then
    # The output's window (1024 × 768) at the corner of a larger screen, the
    # pointer parked outside it: the tests simulate their own input, and no
    # real pointer enters their windows.
    start_display 1280x900x24
    xdotool mousemove 1279 899
    backend=--backend=x11-backend.so
else
    unset DISPLAY
fi

XDG_RUNTIME_DIR="$work/runtime"
WAYLAND_DISPLAY=wayland-tests
QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM

weston "$backend" --use-pixman --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!

if ! retry test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
    cat "$work/weston.log" >&2
    fail "Weston did not start"
fi

if [ -n "$seat" ]; then
    SHANSOLET_TESTS_SEAT=1
    export SHANSOLET_TESTS_SEAT
    unset DISPLAY
fi
"$@"
