#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the built game under strace on a display of its own, plays a few moves,
# opens the about window and closes the game as a window manager would, then
# shows from the trace that it wrote no file, started no program and opened
# no socket but the one to the display.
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

# Every place a program may write to by default points into the work
# directory, so that a write would show there as well as in the trace.
home="$work/home"
runtime="$work/runtime"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
# With no session bus address at all, libdbus would start a bus of its own
# (dbus-launch, which writes ~/.dbus/session-bus/...); a desktop session always
# has one. The address given here leads nowhere, so there is no bus, and the
# toolkit's attempt to reach it is the only other socket allowed below.
no_bus="$work/no-bus"
trace="$work/trace"
# LeakSanitizer cannot run under a tracer; the other sanitizers still do.
env -i PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
    XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$runtime" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$no_bus" ASAN_OPTIONS=detect_leaks=0 \
    strace -f -qq -o "$trace" -e trace=%file,%network,%desc "$game" >"$work/game.log" 2>&1 &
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

[ -s "$trace" ] || fail "empty trace"
grep -q "connect(.*/tmp/.X11-unix/X$display_number\"" "$trace" || fail "the trace shows no connection to the display"

# What the toolkit may do on its own, each with why:
# - fontconfig keeps a cache of the fonts it has scanned under
#   $XDG_CACHE_HOME/fontconfig when the system's own cache is out of date;
# - Qt makes sure its runtime folder ($XDG_RUNTIME_DIR) exists, with a mkdir
#   that finds it there;
# - Qt's accessibility bridge and theme ask the session bus, which leads
#   nowhere here (see above).
# Anything else that creates, writes, renames or removes a file, starts a
# program, or opens a socket other than to the display is reported.
awk -v runtime="$runtime" -v cache="$home/.cache/fontconfig" -v bus="$no_bus" \
    -v x11="/tmp/.X11-unix/X$display_number" -v game="$game" '
function report(why) { print "  " why ": " $0; bad = 1 }
function quoted(s,    m) { return match(s, /"[^"]*"/) ? substr(s, RSTART + 1, RLENGTH - 2) : "" }
function fontCache(path) { return path != "" && (index(path, cache) == 1 || index(cache, path "/") == 1) }
{ sub(/^[0-9]+ +/, "") }
/^execve\(/ {
    if (++programs > 1 || quoted($0) != game) report("starts a program")
    next
}
/^(open|openat|openat2)\(/ && /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND/ {
    if (!fontCache(quoted($0))) report("opens a file for writing")
    next
}
/^(mkdir|mkdirat)\(/ {
    path = quoted($0)
    if (!(path == runtime && /EEXIST/) && !fontCache(path)) report("makes a folder")
    next
}
/^(creat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|lchown|fchownat|utimensat|utimes)\(/ {
    if (!fontCache(quoted($0))) report("changes the file system")
    next
}
/^socket\(/ && !/^socket\(AF_UNIX,/ { report("opens a socket that is not local") ; next }
/^connect\(/ {
    path = quoted($0)
    if (!/sa_family=AF_UNIX/ || (path != x11 && path != bus)) report("connects elsewhere than to the display")
    next
}
/^(bind|listen|accept|accept4)\(/ { report("offers a socket"); next }
/^(sendto|sendmsg)\(/ && /sa_family=/ { report("sends to an address"); next }
END { exit bad }
' "$trace" >"$work/findings" || { cat "$work/findings" >&2; fail "the game reached outside itself (trace: $trace)"; }

# And nothing is left behind where a write would land.
left_behind=$(find "$home" "$runtime" -mindepth 1 ! -path "$home/.cache" ! -path "$home/.cache/fontconfig*")
[ -z "$left_behind" ] || fail "files left behind: $left_behind"
echo "PASS"
