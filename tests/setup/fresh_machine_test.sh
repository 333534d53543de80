#!/bin/bash
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The set-up commands on a Debian 12 nobody prepared: a fresh minimal root
# (scripts/debian-root) holding the commit under test. There, with an empty
# environment, an ordinary user's ./play stops at once with one line saying
# what to run; root's ./play installs what it needs, builds and starts the
# game, whose window, on an Xvfb outside, answers a move; then
# `scripts/install-deps check` installs the rest and the check preset
# configures. A package missing from either list fails it.
# Usage: fresh_machine_test.sh <source tree> <window facts (JSON)> <work directory>
# Skipped where it cannot run (not root, no debootstrap, no mirror), failed
# there instead when CI is set; skipped always inside such a root.
set -eu

source=$1
facts=$2
work=$3
skipped=77
root_tool="$source/scripts/debian-root"
checkout=/usr/src/shansolet
path=PATH=/usr/sbin:/usr/bin:/sbin:/bin

cannot_run() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL: cannot run here: $*" >&2
        exit 1
    fi
    echo "SKIP: cannot run here: $*"
    exit "$skipped"
}
if [ -e /etc/shansolet-root ]; then
    echo "SKIP: this is a root made by scripts/debian-root: no roots inside it"
    exit "$skipped"
fi
[ "$(id -u)" -eq 0 ] || cannot_run "not root"
command -v debootstrap >/dev/null || cannot_run "no debootstrap"
"$root_tool" mirror >/dev/null || cannot_run "no Debian mirror in the apt sources"
git -C "$source" rev-parse --verify -q HEAD >/dev/null || cannot_run "$source is not a git checkout"

mkdir -p "$work"
root="$work/root"
# What a run that was killed outright left behind.
"$root_tool" remove "$root"

# For xdotool and the Russian titles; nothing of it goes inside.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
. "$source/tests/setup/display.sh"

game_pid=""
step_pid=""
cleanup() {
    status=$?
    set +e
    for pid in $game_pid $step_pid; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    "$root_tool" remove "$root" || status=1
    stop_display
    wait 2>/dev/null || true
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Long steps run in the background so that a signal ends them at once.
step() {
    "$@" &
    step_pid=$!
    step_status=0
    wait "$step_pid" || step_status=$?
    step_pid=""
    return "$step_status"
}
in_root() {
    step "$root_tool" enter "$root" "$@"
}
show_log() {
    echo "--- $1" >&2
    tail -n 30 "$1" >&2
}

step "$root_tool" make bookworm "$root"
"$root_tool" clone "$root" "$source"

# An ordinary user, without sudo.
in_root -- useradd --create-home player
status=0
in_root --user player --cd "$checkout" -- env -i "$path" HOME=/home/player ./play \
    >"$work/player.out" 2>"$work/player.err" || status=$?
[ "$status" -ne 0 ] || fail "an ordinary user's ./play without sudo succeeded"
if [ "$(wc -l <"$work/player.err")" -ne 1 ] || ! grep -q 'install-deps play' "$work/player.err"; then
    show_log "$work/player.err"
    fail "an ordinary user's ./play without sudo did not say in one line what to run"
fi

# Root's ./play, with nothing in its environment but the display.
start_display
"$root_tool" enter "$root" --x11 "$display_number" --cd "$checkout" -- \
    env -i "$path" HOME=/root DISPLAY=":$display_number" ./play >"$work/play.log" 2>&1 &
game_pid=$!
# The game's windows, found by their class; their titles are checked last.
ours() { xdotool search --onlyvisible --classname '^shansolet$'; }
until ours >/dev/null 2>&1; do
    kill -0 "$game_pid" 2>/dev/null || { show_log "$work/play.log"; fail "./play ended without a window"; }
    sleep 0.5
done
window=$(ours | head -n 1)

# "Старт" with the guess and the secret both empty: a right guess, answered
# by a message box.
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - $(fact mainWindow clientHeight)))
set -- $(centre_of Button1)
xdotool mousemove --sync $((X + $1)) $((Y + menu + $2))
xdotool click 1
box() { ours | grep -vx "$window"; }
retry_limit=600
retry box || fail "no message box after Старт"
box=$(box | head -n 1)
# Titles as a window manager that reads WM_NAME sees them.
titled() { xdotool search --onlyvisible --name "^$1\$" | grep -qx "$2"; }
box_titled=yes
titled Шансолёт "$box" || box_titled=""
timeout 5 xdotool windowfocus --sync "$box" || true
xdotool key Return
gone() { ! box; }
retry gone || fail "Enter did not close the message box"
title=$(fact mainWindow title)
main_titled=yes
titled "$title" "$window" || main_titled=""
kill -0 "$game_pid" 2>/dev/null || { show_log "$work/play.log"; fail "the game ended"; }
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=""
stop_display

# The rest of the packages, and the checks' build configured with them.
in_root --cd "$checkout" -- env -i "$path" HOME=/root scripts/install-deps check \
    >"$work/install-deps.log" 2>&1 || { show_log "$work/install-deps.log"; fail "scripts/install-deps check failed"; }
in_root --cd "$checkout" -- env -i "$path" HOME=/root cmake --preset check \
    >"$work/configure.log" 2>&1 || { show_log "$work/configure.log"; fail "cmake --preset check failed"; }

# With no locale in its environment the titles are still the game's, for a
# window manager that reads WM_NAME too.
[ -n "$main_titled" ] || fail "the main window's WM_NAME is not its title $title"
[ -n "$box_titled" ] || fail "the message box's WM_NAME is not its title Шансолёт"
echo "PASS"
