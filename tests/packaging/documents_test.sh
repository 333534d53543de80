#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# The documents' commands and links: every command they give to run from the top of the
# tree (a code line, or a command in backticks) is an executable file there, the README
# gives ./play and ./check, and every link to another document or folder names one that
# is there.
# Usage: documents_test.sh <source dir>
set -u
cd "$1" || exit 1
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

documents="README.md CONTRIBUTING.md DESIGN.md bench/README.md packaging/README.md desktop/workarounds/README.md
    $(find docs -name '*.md' | sort)"

# The first word of each command given, past settings of the environment and sudo.
first_words() {
    awk '{
        for (i = 1; i <= NF; i++) {
            if ($i ~ /^[A-Za-z_][A-Za-z0-9_]*=/ || $i == "sudo")
                continue
            print $i
            break
        }
    }'
}

for document in $documents; do
    [ -f "$document" ] || { fail "$document is missing"; continue; }
    # Code lines (indented by four), and commands in backticks: one without arguments
    # only when it names no file by its kind (bench/run, not bench/probe.cpp).
    commands=$({
        sed -n 's/^    //p' "$document" | first_words
        grep -o '`[^`]*`' "$document" | tr -d '`' | first_words | grep -v '\.[a-z]*$'
    } | grep -E '^(\./[^/]+|\.ci/.+|scripts/.+|bench/.+|tests/.+)$' | grep -v '/$' | sort -u)
    for command in $commands; do
        [ -f "$command" ] && [ -x "$command" ] || fail "$document gives $command, which is no executable here"
    done

    # Links to another document or a folder, relative to the document; pictures are made by
    # scripts of their own and are not looked for here.
    folder=$(dirname "$document")
    for target in $(grep -o '](\([^)]*\))' "$document" | sed 's/^](//; s/)$//; s/#.*//'); do
        case $target in
            "" | http://* | https://* | mailto:* | *.png | *.jpg | *.svg) continue ;;
        esac
        [ -e "$folder/$target" ] || fail "$document links to $target, which is not there"
    done
done

for command in ./play ./check; do
    grep -q "^    $command\( \|\$\)" README.md || fail "README.md does not give $command"
done

[ "$failures" -eq 0 ]
