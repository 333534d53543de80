#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders a built manual page as man does and fails on any warning, on a wrong whatis line
# or on a header without this version and its release date; and checks what the page says
# of the program: the command it names is the program built, and it lists no option, as
# the program honours none.
# Usage: manual_test.sh <page> <version> <release date> <program>
set -u
# man, groff and lexgrog read and write the pages' Cyrillic in the locale's character set.
LC_ALL=C.UTF-8
export LC_ALL
page=$1
version=$2
date=$3
program=$4
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

warnings=$(groff -k -ww -z -Tutf8 -man "$page" 2>&1)
[ -z "$warnings" ] || fail "groff warns: $warnings"
warnings=$(man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

# What apropos and whatis list the page under.
whatis=$(lexgrog "$page") || fail "lexgrog finds no NAME section"
echo "$whatis"
printf '%s\n' "$whatis" | grep -q ': "shansolet - .\{10,\}"$' || fail "whatis line: $whatis"

rendered=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
footer=$(printf '%s\n' "$rendered" | tail -n 1)
echo "$footer"
printf '%s\n' "$footer" | grep -qF "$version" || fail "footer lacks the version $version"
printf '%s\n' "$footer" | grep -qF "$date" || fail "footer lacks the release date $date"
printf '%s\n' "$rendered" | head -n 1 | grep -q '^SHANSOLET(6) ' || fail "not section 6"

# A section of the page's source, by its English or Russian heading, without the heading.
section() {
    sed -n "/^\.SH \($1\|$2\)\$/,/^\.SH /{/^\.SH /!p}" "$page"
}
synopsis=$(section SYNOPSIS СИНТАКСИС)
options=$(section OPTIONS ПАРАМЕТРЫ)
[ -n "$synopsis" ] || fail "no SYNOPSIS section"
[ -n "$options" ] || fail "no OPTIONS section"

# Every command the synopsis names, in bold, is the program the build makes.
commands=$(printf '%s\n' "$synopsis" | sed -n 's/^\.B[RI]* \([^ ]*\).*/\1/p' | sed 's/\\-/-/g')
[ -n "$commands" ] || fail "the synopsis names no command"
for command in $commands; do
    [ "$command" = "$(basename "$program")" ] || fail "the synopsis names $command, the program is $(basename "$program")"
done
[ -x "$program" ] || fail "$program is not an executable"

# The program reads no argument (app::GameApplication hands Qt none, and
# e2e.ignoresEveryCommandLineArgument shows every option ignored): an option the synopsis
# or the options list would be one it does not honour.
listed=$(printf '%s\n%s\n' "$synopsis" "$options" | grep -E '(^|[[:space:]])(\\-|-)+[[:alnum:]]')
[ -z "$listed" ] || fail "the page lists options the program does not honour: $listed"

[ "$failures" -eq 0 ]
