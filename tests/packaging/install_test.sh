#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build tree into a prefix of its own, as docs/installing.md's plain install does, and
# checks the layout: the binary in bin, started by the menu entry from PATH, and the
# manual page that man finds in English and in Russian.
# Usage: install_test.sh <build dir> <work dir> <application id>
set -eu
build=$1
work=$2
app_id=$3
prefix=$work/prefix
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for path in bin/shansolet "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
    share/man/man6/shansolet.6.gz share/man/ru/man6/shansolet.6.gz \
    share/doc/shansolet/copyright share/doc/shansolet/changelog.gz; do
    [ -f "$prefix/$path" ] || fail "missing $path"
done
[ -x "$prefix/bin/shansolet" ] || fail "bin/shansolet is not executable"
[ ! -e "$prefix/games" ] || fail "a plain install has a games folder"
# The prefix may be chosen at install time, so the entry names no folder.
[ "$(sed -n 's/^Exec=//p' "$prefix/share/applications/$app_id.desktop")" = shansolet ] ||
    fail "Exec is not the bare binary"

# man -L picks the page by language, as `man -L ru shansolet` does once the prefix is on MANPATH.
for case in "en man6/shansolet.6.gz RULES" "ru ru/man6/shansolet.6.gz ПРАВИЛА"; do
    set -- $case
    found=$(MANPATH="$prefix/share/man" man -L "$1" -w shansolet) || fail "man -L $1 finds no page"
    [ "$found" = "$prefix/share/man/$2" ] || fail "man -L $1 finds $found"
    LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" man -L "$1" -E UTF-8 shansolet 2>/dev/null | grep -q "^$3\$" ||
        fail "man -L $1 does not show $3"
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "install OK"
