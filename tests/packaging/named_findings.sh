#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a checker that reports findings as "X: <where>: <tag> ..." (lintian, appstreamcli) and
# fails on any error or warning, and on any note (I: info, P: pedantic, X: experimental)
# whose tag the packaging notes (packaging/README.md) do not name, in backticks, with the
# reason it stays.
# Usage: named_findings.sh <notes> <command> [arguments...]
set -u
readme=$1
shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
failures=0
if [ "$status" -ne 0 ]; then
    echo "FAIL: $1 exited with status $status" >&2
    failures=$((failures + 1))
fi
if printf '%s\n' "$output" | grep -E '^[EW]: '; then
    echo "FAIL: $1 reports errors or warnings" >&2
    failures=$((failures + 1))
fi
for tag in $(printf '%s\n' "$output" | awk '/^[IPX]: / { print $3 }' | sort -u); do
    if ! grep -qF "\`$tag\`" "$readme"; then
        echo "FAIL: $1 reports $tag, which $readme does not name" >&2
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
