#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The sealed game: run traces the built game in an environment where every
# place a program may write to by default lies in the work directory, and
# with no session bus at all, as over ssh -X; check then shows from the
# trace that it wrote no file, started no program and opened no socket but
# the one to its display (an X server's or a Wayland compositor's), and that
# nothing is left behind.
# Usage: sealed.sh run <work directory> <executable> [--no-runtime-folder] [NAME=value...]
#            (execs strace: its process id is the one to wait for; the game's
#            output goes to <work directory>/game.log; --no-runtime-folder:
#            no XDG_RUNTIME_DIR, as under su or a bare X session)
#        sealed.sh check <work directory> <executable> <the display's socket>
set -eu

command=$1
work=$2
game=$3
shift 3
home="$work/home"
runtime="$work/runtime"
# The temporary folder's own, so that what lands there shows, whatever the
# machine's /tmp already holds.
temporary="$work/tmp"
trace="$work/trace"

case "$command" in
run)
    mkdir -p "$home" "$runtime" "$temporary"
    chmod 700 "$runtime"
    if [ "${1:-}" = --no-runtime-folder ]; then
        shift
    else
        set -- XDG_RUNTIME_DIR="$runtime" "$@"
    fi
    # LeakSanitizer cannot run under a tracer; the other sanitizers still do.
    exec env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME="$home" TMPDIR="$temporary" \
        XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" XDG_DATA_HOME="$home/.local/share" \
        XDG_STATE_HOME="$home/.local/state" ASAN_OPTIONS=detect_leaks=0 "$@" \
        strace -f -qq -o "$trace" -e trace=%file,%network,%desc "$game" >"$work/game.log" 2>&1
    ;;
check) ;;
*)
    echo "usage: sealed.sh run|check <work directory> <executable> ..." >&2
    exit 2
    ;;
esac

display=$1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -s "$trace" ] || fail "empty trace"
grep -q "connect(.*\"$display\"" "$trace" || fail "the trace shows no connection to the display ($display)"

# What the toolkit may do on its own, each with why: fontconfig keeps a
# cache of the fonts it has scanned under $XDG_CACHE_HOME/fontconfig when the
# system's own cache is out of date. A folder that is not made (Qt's mkdir of
# its runtime folder, which finds it there or cannot be made) changes
# nothing. Without a runtime folder, Qt looks the user's name up, which the
# C library first asks the name service's cache for (nscd's socket, if
# there is one). Anything else that creates, writes, renames or removes a file,
# starts a program (dbus-launch, were the game to start a session bus of its
# own), or opens a socket other than to the display is reported.
awk -v cache="$home/.cache/fontconfig" -v display="$display" -v game="$game" '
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
    # A call whose result another thread cut off counts as made.
    if (!/ = -1 E/ && !fontCache(quoted($0))) report("makes a folder")
    next
}
/^(creat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|mknod|mknodat|chmod|fchmodat|chown|lchown|fchownat|utimensat|utimes)\(/ {
    if (!fontCache(quoted($0))) report("changes the file system")
    next
}
/^socket\(/ && !/^socket\(AF_UNIX,/ { report("opens a socket that is not local") ; next }
/^connect\(/ {
    path = quoted($0)
    if (!/sa_family=AF_UNIX/ || (path != display && path != "/var/run/nscd/socket"))
        report("connects elsewhere than to the display")
    next
}
/^(bind|listen|accept|accept4)\(/ { report("offers a socket"); next }
/^(sendto|sendmsg)\(/ && /sa_family=/ { report("sends to an address"); next }
END { exit bad }
' "$trace" >"$work/findings" || { cat "$work/findings" >&2; fail "the game reached outside itself (trace: $trace)"; }

# And nothing is left behind where a write would land.
left_behind=$(find "$home" "$runtime" "$temporary" -mindepth 1 ! -path "$home/.cache" ! -path "$home/.cache/fontconfig*")
[ -z "$left_behind" ] || fail "files left behind: $left_behind"
