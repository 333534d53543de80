#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package a second time, from a copy of the sources in another folder, with
# files of other times and modes, in another time zone and umask, and checks that it is
# byte for byte the package built first, with every file dated to the commit.
# Usage: reproducible_test.sh <source dir> <work dir> <folder of the first package>
set -eu
source_dir=$1
work=$2
first_out=$3
set -- "$first_out"/shansolet_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: no first package in $first_out" >&2; exit 1; }
first=$1

rm -rf "$work"
copy=$work/elsewhere/sources-of-the-second-build
build=$work/elsewhere/second-build
out=$work/elsewhere/second-package
mkdir -p "$copy"

# The working tree as it is, with new times and group-writable modes; the repository is shared
# so that the copy is of the same commit.
umask 0002
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
    tar --create --null --files-from=- --ignore-failed-read --file=-) |
    tar --extract --touch --no-same-permissions --directory="$copy"
echo "gitdir: $(git -C "$source_dir" rev-parse --absolute-git-dir)" >"$copy/.git"

export TZ=Asia/Vladivostok LC_ALL=C.UTF-8
(cd "$copy" && cmake --preset package -B "$build" >"$work/configure.log") ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$build"
(cd "$build" && cpack -B "$out")
set -- "$out"/shansolet_*.deb
second=$1

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Every file in the package carries the commit's time.
commit_time=$(git -C "$source_dir" log -1 --format=%ct)
expected=$(TZ=UTC date -d "@$commit_time" '+%Y-%m-%d %H:%M:%S')
dpkg-deb --fsys-tarfile "$first" | TZ=UTC tar --list --verbose --full-time --file=- |
    awk -v expected="$expected" '$4 " " $5 != expected' >"$work/other-times"
[ -s "$work/other-times" ] && { cat "$work/other-times"; fail "files not dated $expected"; }

if cmp "$first" "$second"; then
    echo "the two packages are identical: $(sha256sum "$first" | cut -d' ' -f1)"
else
    fail "the two packages differ"
    for side in first second; do
        eval deb=\$$side
        mkdir -p "$work/$side"
        dpkg-deb --info "$deb" >"$work/$side/info"
        dpkg-deb --fsys-tarfile "$deb" | tar --list --verbose --full-time --file=- >"$work/$side/contents"
        dpkg-deb --raw-extract "$deb" "$work/$side/root"
    done
    ar tv "$first"
    ar tv "$second"
    diff "$work/first/info" "$work/second/info" || true
    diff "$work/first/contents" "$work/second/contents" || true
    diff -r "$work/first/root" "$work/second/root" || true
fi

[ "$failures" -eq 0 ] || exit 1
echo "reproducible"
