#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the built game as a person would, on a display of its own: real X
# input through xdotool, a screenshot checked for the labels' colours.
# Usage: play_test.sh <executable> <window facts (JSON)> <work directory>
set -eu

game=$1
facts=$2
work=$3
mkdir -p "$work"

. "$(dirname "$0")/display.sh"

game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_display
    wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

start_display
unset QT_QPA_PLATFORM

# With no locale at all: the title and the texts must come out right anyway.
without_locale "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The main window. There is no window manager: no frame, and the window
# stays where the game puts it.
title=$(fact mainWindow title)
retry xdotool search --onlyvisible --name "^$title\$" || fail "no window titled $title"
window=$(xdotool search --onlyvisible --name "^$title\$" | head -n 1)
# xdotool reads the older title property (WM_NAME), which Xlib writes in the
# game's character set: garbled, were that not UTF-8 without a locale.
[ "$(xdotool getwindowname "$window")" = "$title" ] || fail "wrong title"

info=$(xwininfo -id "$window")
value() { echo "$info" | sed -n "s/^ *$1: *\\([-0-9]*\\).*/\\1/p"; }
left=$(value "Absolute upper-left X")
top=$(value "Absolute upper-left Y")
width=$(value "Width")
height=$(value "Height")
# The client area is the window below the menu bar.
client_width=$(fact mainWindow clientWidth)
client_height=$(fact mainWindow clientHeight)
menu=$((height - client_height))
[ "$width" -eq "$client_width" ] || fail "window width $width, not $client_width"
[ "$menu" -ge 15 ] && [ "$menu" -le 30 ] ||
    fail "window height $height: no $client_height-px client area under a menu bar"
client_x=$left
client_y=$((top + menu))

# The middle of "Старт": the first guess, empty, matches the empty secret.
set -- $(centre_of Button1)
xdotool mousemove $((client_x + $1)) $((client_y + $2)) click 1
retry xdotool search --onlyvisible --name '^Шансолёт$' || fail "no box titled Шансолёт after Старт"
box=$(xdotool search --onlyvisible --name '^Шансолёт$' | head -n 1)
timeout 5 xdotool windowfocus --sync "$box" || true
xdotool key Return
gone() { ! xdotool search --onlyvisible --name '^Шансолёт$'; }
retry gone || fail "Enter did not close the box"
retry xdotool search --onlyvisible --name "^$title\$" || fail "the main window went away"
sleep 0.5

shot="$work/screen.png"
import -window root "$shot"

# Colour of the screen pixel at client coordinates (x, y), as RRGGBB.
colour_at() {
    convert "$shot" -format "%[hex:p{$((client_x + $1)),$((client_y + $2))}]" info: | cut -c1-6
}
expect_colour() {  # label, colour: its top row just inside both ends
    x=$(fact "$1" x)
    y=$(fact "$1" y)
    for point in "$((x + 1)) $y" "$((x + $(fact "$1" width) - 2)) $y"; do
        # shellcheck disable=SC2086
        got=$(colour_at $point)
        [ "$got" = "$2" ] || fail "$1 at client ($point): colour $got, expected $2"
    done
}
expect_colour Label4 A6CAF0
expect_colour Label7 808000
expect_colour Label9 FF00FF

kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
echo "PASS"
