#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command natively on a headless Weston of its own: its own runtime
# folder, no panel and no on-screen keyboard, drawn with pixman. The in-process
# tests run this way on Qt's Wayland platform as well as on the offscreen one.
# Usage: on_weston.sh <work directory> <command> [arguments...]
set -eu

work=$1
shift
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\n[input-method]\npath=\n' >"$work/weston.ini"

XDG_RUNTIME_DIR="$work/runtime"
WAYLAND_DISPLAY=wayland-tests
QT_QPA_PLATFORM=wayland
export XDG_RUNTIME_DIR WAYLAND_DISPLAY QT_QPA_PLATFORM
unset DISPLAY

weston --backend=headless-backend.so --use-pixman --socket="$WAYLAND_DISPLAY" --config="$work/weston.ini" \
    --width=1024 --height=768 >"$work/weston.log" 2>&1 &
weston_pid=$!
trap 'kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true' EXIT INT TERM

tries=0
until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    tries=$((tries + 1))
    if [ "$tries" -ge 200 ]; then
        cat "$work/weston.log" >&2
        echo "FAIL: Weston did not start" >&2
        exit 1
    fi
    sleep 0.1
done

"$@"
