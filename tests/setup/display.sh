# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# For fresh_machine_test.sh, kept in shell as it drives a fresh root that has
# nothing installed: an X display of its own, patient waiting and the
# windows' facts (read outside the root). Source it with `facts` set to the
# facts file the build writes (window_facts.json) and `work` to the work
# directory; the script's cleanup calls stop_display.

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

# Starts an Xvfb of our own (1024 × 768) and points DISPLAY at it; Xvfb
# writes its number once it is ready.
xvfb_pid=""
start_display() {
    display_file="$work/display"
    rm -f "$display_file"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    xvfb_pid=$!
    retry test -s "$display_file" || fail "Xvfb did not start"
    display_number=$(cat "$display_file")
    DISPLAY=":$display_number"
    # No session bus, as on the end-to-end tests' desktops: the game does
    # without one.
    unset DBUS_SESSION_BUS_ADDRESS
    export DISPLAY
}

stop_display() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}

# Prints one of the main window's facts: `fact mainWindow clientHeight` for
# the window, `fact Button1 x` for one of its controls.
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
