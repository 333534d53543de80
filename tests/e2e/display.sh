# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: a display of their own, patient waiting and
# the windows' facts. Source it with `work` set to the script's work directory
# and `facts` to the facts file the build writes (window_facts.json); the
# script's cleanup calls stop_display.

# xdotool matches windows' names, and the scripts compare texts, in the
# locale's character set: Cyrillic needs a UTF-8 one, whatever the caller has.
LC_ALL=C.UTF-8
export LC_ALL

# Runs "$@" without any locale setting: the game needs none to show its texts.
# Started in the background, its process is the one $! names (exec).
without_locale() {
    # shellcheck disable=SC2046
    exec env $(env | sed -n 's/^\(LANG\|LANGUAGE\|LC_[A-Z_]*\)=.*/-u \1/p') "$@"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs "$@" until it succeeds, for at most retry_limit tenths of a second.
retry_limit=200
retry() {
    tries=0
    until "$@" >/dev/null 2>&1; do
        tries=$((tries + 1))
        [ "$tries" -lt "$retry_limit" ] || return 1
        sleep 0.1
    done
}

# Starts an Xvfb of our own, its screen 1024 × 768 or as given (start_display
# 1280x900x24), and points DISPLAY at it; Xvfb writes its number once it is
# ready.
xvfb_pid=""
start_display() {
    display_file="$work/display"
    rm -f "$display_file"
    Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    retry test -s "$display_file" || fail "Xvfb did not start"
    display_number=$(cat "$display_file")
    DISPLAY=":$display_number"
    # No session bus, as on desktop.py's desktops: the address leads nowhere,
    # so that no program starts one of its own (D-Bus's autolaunch).
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
    export DISPLAY DBUS_SESSION_BUS_ADDRESS
}

stop_display() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# Prints one of the windows' facts: `fact mainWindow clientHeight` for a
# window, `fact Button1 x` for a control of the main window, `fact
# aboutWindow Button1 x` for one of another window.
fact() {
    /usr/bin/python3 - "$facts" "$@" <<'END'
import json
import sys

facts = json.load(open(sys.argv[1], encoding="utf-8"))
path = sys.argv[2:]
window = facts[path.pop(0)] if path[0] in facts else facts["mainWindow"]
if len(path) == 2:
    name = path.pop(0)
    window = next(control for control in window["controls"] if control["name"] == name)
print(window[path[0]])
END
}

# Prints the centre of a control of the main window, as "x y" in the client area.
centre_of() {
    echo "$(($(fact "$1" x) + $(fact "$1" width) / 2)) $(($(fact "$1" y) + $(fact "$1" height) / 2))"
}
