#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built game under strace on a display of its own, plays a few moves,
# opens the about window and closes the game as a window manager would, then
# shows from the trace that it wrote no file, started no program and opened
# no socket but the one to the display (sealed.sh, which the same test on
# Wayland uses too).
# Usage: sealed_test.sh <executable> <close_window tool> <window facts (JSON)> <work directory>
set -eu

game=$1
close_window=$2
facts=$3
work=$4
rm -rf "$work"
mkdir -p "$work"

. "$(dirname "$0")/display.sh"
# The sanitizer build starts slowly under strace: wait up to about 40 s.
retry_limit=400

strace_pid=""
cleanup() {
    if [ -n "$strace_pid" ]; then
        # A killed strace lets the traced game run on: end the game first.
        pkill -P "$strace_pid" 2>/dev/null || true
        kill "$strace_pid" 2>/dev/null || true
    fi
    stop_display
    wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

start_display

# Traced in an environment of its own (sealed.sh).
sealed="$(dirname "$0")/sealed.sh"
sh "$sealed" run "$work" "$game" DISPLAY="$DISPLAY" &
strace_pid=$!

# Each prints the window's id, and fails while there is none.
first_window() { xdotool search --onlyvisible --name "$1" >"$work/found" && head -n 1 "$work/found"; }
title=$(fact mainWindow title)
main_window() { first_window "^$title\$"; }
box_shown() { first_window '^Шансолёт$'; }
box_gone() { ! box_shown; }

retry main_window || fail "no window titled $title"
window=$(main_window)
info=$(xwininfo -id "$window")
value() { echo "$info" | sed -n "s/^ *$1: *\\([-0-9]*\\).*/\\1/p"; }
left=$(value "Absolute upper-left X")
top=$(value "Absolute upper-left Y")
menu=$(($(value "Height") - $(fact mainWindow clientHeight)))
client_x=$left
client_y=$((top + menu))
click_client() { xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1; }
# The middle of a control, by its name.
click_control() {
    # shellcheck disable=SC2046
    click_client $(centre_of "$1")
}
# The right arrow of a horizontal bar: a bar's height from its right end.
bar_right_arrow() {
    echo "$(($(fact "$1" x) + $(fact "$1" width) - $(fact "$1" height) / 2)) $(($(fact "$1" y) + $(fact "$1" height) / 2))"
}
close_box() {
    retry box_shown || fail "no box after $1"
    timeout 5 xdotool windowfocus --sync "$(box_shown)" || true
    xdotool key Return
    retry box_gone || fail "Enter did not close the box after $1"
}

# First move: the empty guess matches the empty secret.
click_control Button1
close_box "the first move"
# A wrong guess, a stake moved up one by the bar's right arrow, another move.
click_control Edit1
xdotool type --delay 50 "x"
click_control Button1
# shellcheck disable=SC2046
click_client $(bar_right_arrow ScrollBar1)
click_control Button1
sleep 0.5
box_gone || fail "a wrong guess showed a box"

# The about window from the menu, its rules, and its closing.
xdotool mousemove "$((left + 15))" "$((top + menu / 2))" click 1
sleep 0.5
xdotool mousemove "$((left + 30))" "$((top + menu + 10))" click 1
about_title=$(fact aboutWindow title)
about_window() { first_window "^$about_title\$"; }
retry about_window || fail "the menu did not open the about window"
about=$(about_window)
about_info=$(xwininfo -id "$about")
about_x=$(echo "$about_info" | sed -n 's/^ *Absolute upper-left X: *//p')
about_y=$(echo "$about_info" | sed -n 's/^ *Absolute upper-left Y: *//p')
help_x=$(($(fact aboutWindow Button1 x) + $(fact aboutWindow Button1 width) / 2))
help_y=$(($(fact aboutWindow Button1 y) + $(fact aboutWindow Button1 height) / 2))
xdotool mousemove $((about_x + help_x)) $((about_y + help_y)) click 1
"$close_window" "$about"
about_gone() { ! about_window; }
retry about_gone || fail "the about window did not close"

# Closing the main window ends the game with code 0.
"$close_window" "$window"
status=0
waited=0
while kill -0 "$strace_pid" 2>/dev/null; do
    waited=$((waited + 1))
    [ "$waited" -lt 400 ] || fail "the game did not end when its window was closed"
    sleep 0.1
done
wait "$strace_pid" || status=$?
strace_pid=""
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with code $status"; }

sh "$sealed" check "$work" "$game" "/tmp/.X11-unix/X$display_number"
echo "PASS"
