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
# SHANSOLET_TESTS_SEAT set, as Qt cannot tell it. Its pointer then rests on
# the output's bottom-right pixel, which no window the compositor places
# covers: the tests simulate their own input, and no real pointer enters
# their windows.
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
background=3a6ea5
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff%s\n[input-method]\npath=\n' \
    "$background" >"$work/weston.ini"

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
    # The output's window (1024 × 768) at the corner of a larger screen,
    # where the pointer can leave it.
    start_display 1280x900x24
    backend=--backend=x11-backend.so
else
    unset DISPLAY
fi

XDG_RUNTIME_DIR="$work/runtime"
WAYLAND_DISPLAY=wayland-tests
QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM

# With a seat, the desktop's own client (the background) writes its protocol
# log into Weston's.
debug=""
if [ -n "$seat" ]; then debug=client; fi
WAYLAND_DEBUG=$debug weston "$backend" --use-pixman --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!

if ! retry test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"; then
    cat "$work/weston.log" >&2
    fail "Weston did not start"
fi

# Whether the output's bottom-right pixel shows the background.
background_drawn() {
    import -window root -crop 1x1+1023+767 -depth 8 txt:- | grep -qi "#$background"
}
# Whether the background heard of the pointer last at the output's bottom-right pixel.
pointer_in_corner() {
    grep -E 'wl_pointer[@#][0-9]+\.(enter\([0-9]+, wl_surface[@#][0-9]+|motion\([0-9]+), ' "$work/weston.log" |
        tail -n 1 | grep -q ', 1023\.00000000, 767\.00000000)$'
}

if [ -n "$seat" ]; then
    # Weston's X11 backend (Weston 10) moves its pointer by the X pointer's
    # motion relative to where it last saw it enter the window; it reckons
    # the place of that entry through the output's transformation, which it
    # works out only when it first draws the output: an entry before that
    # (the window mapped under the pointer) puts the pointer at the output's
    # corner and loses the next motion. So once the output shows the
    # background, the pointer leaves the window and enters it again, and a
    # step further the background's protocol log has it where X has it.
    retry background_drawn || fail "Weston did not draw its background"
    xdotool mousemove --sync 1279 899
    xdotool mousemove --sync 1022 766
    xdotool mousemove --sync 1023 767
    retry pointer_in_corner || fail "Weston's pointer is not at the output's corner (see $work/weston.log)"
    SHANSOLET_TESTS_SEAT=1
    export SHANSOLET_TESTS_SEAT
    unset DISPLAY
fi
"$@"
