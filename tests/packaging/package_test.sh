#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the package tree, packs it with CPack and checks what the Debian package holds and
# needs, and what lintian says of it.
# Usage: package_test.sh <source dir> <work dir> <application id> <version>
set -eu
source_dir=$1
work=$2
app_id=$3
version=$4
tests_dir=$(dirname "$0")
build=$work/build
out=$work/out
root=$work/root
rm -rf "$out" "$root"
mkdir -p "$work"

# The package preset is the release build laid out for Debian; its tree is kept between runs
# to build only changes.
(cd "$source_dir" && cmake --preset package -B "$build" >"$work/configure.log") ||
    { cat "$work/configure.log"; exit 1; }
cmake --build "$build"
(cd "$build" && cpack -G DEB -B "$out")

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

set -- "$out"/shansolet_*.deb
[ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one package, found: $*" >&2; exit 1; }
deb=$1
echo "package: $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

[ "$(dpkg-deb --field "$deb" Package)" = shansolet ] || fail "package name"
[ "$(dpkg-deb --field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "version is not $version"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/games/shansolet \
    ./usr/share/doc/shansolet/copyright \
    ./usr/share/doc/shansolet/changelog.gz \
    ./usr/share/man/man6/shansolet.6.gz \
    ./usr/share/man/ru/man6/shansolet.6.gz \
    "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "./usr/share/icons/hicolor/64x64/apps/$app_id.png" \
    "./usr/share/icons/hicolor/128x128/apps/$app_id.png" \
    "./usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
    printf '%s\n' "$contents" | grep -qxF "$path" || fail "missing $path"
done
# Nothing of the build leaks in: no build tools, libraries, headers, tests or benchmarks.
printf '%s\n' "$contents" | grep -E '\.(a|so|h)$|/include/|test|bench|floor|probe|scale_icon|/usr/bin' &&
    fail "build output in the package"
# Owned by root, folders rwxr-xr-x, files rw-r--r--, and only the game executable.
dpkg-deb --contents "$deb" | awk '
    $2 != "root/root" { print "owner: " $0 }
    /^d/ && $1 != "drwxr-xr-x" { print "folder: " $0 }
    /^-/ && $6 == "./usr/games/shansolet" && $1 != "-rwxr-xr-x" { print "binary: " $0 }
    /^-/ && $6 != "./usr/games/shansolet" && $1 != "-rw-r--r--" { print "file: " $0 }
    /^[^-d]/ { print "neither file nor folder: " $0 }' >"$work/modes"
[ -s "$work/modes" ] && { cat "$work/modes"; fail "owners or modes"; }

# Depends, one package name a line, without version constraints.
depends=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
echo "depends:"; printf '  %s\n' $depends
printf '%s\n' "$depends" | grep -qxF fonts-liberation2 || fail "Depends lacks fonts-liberation2"
printf '%s\n' "$depends" | grep -E 'asan|ubsan|lsan|tsan|-dev$|-dbg$|gtest|gmock' &&
    fail "Depends holds a build or sanitizer package"
# Qt's own texts in Russian: the program loads them when they are there.
dpkg-deb --field "$deb" Recommends | grep -qw qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n"
# Qt's Wayland platform: the game is tested natively on Wayland too.
dpkg-deb --field "$deb" Recommends | grep -qw qt6-wayland || fail "Recommends lacks qt6-wayland"

# The shipped binary is the release one: stripped, and linked to no sanitizer runtime.
dpkg-deb --extract "$deb" "$root"
binary=$root/usr/games/shansolet
if [ -f "$binary" ]; then
    file "$binary" | grep -q ', stripped' || fail "binary is not stripped"
    readelf --section-headers "$binary" | grep -F ' .comment ' && fail "binary keeps its .comment section"
    readelf --dynamic "$binary" | grep NEEDED | grep -E 'asan|ubsan' && fail "binary links a sanitizer"
fi

# Every library the binary links comes from a package it depends on, as this system names
# them (Debian 13 calls Qt's core library's package libqt6core6t64, Debian 12 libqt6core6).
if [ -f "$binary" ]; then
    for library in $(readelf --dynamic "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        path=$(ldd "$binary" | awk -v name="$library" '$1 == name { print $3 }')
        [ -n "$path" ] || { fail "$library is not found on this system"; continue; }
        # dpkg knows a file by the path its package gives it, with or without /usr.
        resolved=$(readlink -f "$path")
        owner=
        for candidate in "$path" "$resolved" "/usr${resolved#/usr}" "${resolved#/usr}"; do
            owner=$(dpkg-query --search "$candidate" 2>/dev/null | sed -n '1s/:.*//p')
            [ -n "$owner" ] && break
        done
        printf '%s\n' "$depends" | grep -qxF "$owner" || fail "Depends lacks $owner, which holds $library"
    done
fi
# It would install here: each dependency, or one of its alternatives, is installed at a
# version it accepts, or an installed package provides it at such a version (Qt's core
# library provides qt6-base-abi at its own version, which a program that uses Qt's private
# interfaces depends on).
provided() {
    dpkg-query --show --showformat='${db:Status-Status} ${Provides}\n' | awk -v name="$1" '
        $1 == "installed" {
            sub(/^installed /, "")
            count = split($0, provisions, ", *")
            for (i = 1; i <= count; i++)
                if (split(provisions[i], parts, "[ ()=]+") >= 1 && parts[1] == name) {
                    print "installed " parts[2]
                    exit
                }
        }' | grep .
}
dpkg-deb --field "$deb" Depends | tr ',' '\n' | while read -r clause; do
    met=false
    for alternative in $(printf '%s\n' "$clause" | tr -d ' ' | tr '|' ' '); do
        name=${alternative%%(*}
        installed=$(dpkg-query --show --showformat='${db:Status-Status} ${Version}' "$name" 2>/dev/null) || true
        [ "${installed%% *}" = installed ] || installed=$(provided "$name") || continue
        case $alternative in
            *'('*)
                relation=$(printf '%s\n' "$alternative" | sed 's/.*(\([<>=]*\).*/\1/')
                wanted=$(printf '%s\n' "$alternative" | sed 's/.*([<>=]*\(.*\))/\1/')
                case $relation in '>=') op=ge ;; '<=') op=le ;; '>>') op=gt ;; '<<') op=lt ;; *) op=eq ;; esac
                dpkg --compare-versions "${installed#* }" "$op" "$wanted" && met=true ;;
            *) met=true ;;
        esac
    done
    $met || echo "$clause"
done >"$work/unmet"
[ -s "$work/unmet" ] && { cat "$work/unmet"; fail "dependencies this system does not meet"; }
# And it starts: the packaged binary shows a window on a display of its own.
if [ -f "$binary" ]; then
    LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb timeout 120 xvfb-run --auto-servernum sh -c '
        "$1" & game=$!
        timeout 60 xdotool search --sync --onlyvisible --pid "$game" >/dev/null
        shown=$?
        kill "$game"
        wait "$game"
        exit "$shown"' sh "$binary" >"$work/start.log" 2>&1 ||
        { cat "$work/start.log"; fail "the packaged game shows no window"; }
fi

# The menu entry starts the packaged binary and names the packaged icon, and the three agree.
desktop=$root/usr/share/applications/$app_id.desktop
[ "$(sed -n 's/^Exec=//p' "$desktop")" = /usr/games/shansolet ] || fail "Exec is not /usr/games/shansolet"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$app_id" ] || fail "Icon is not the packaged icon"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

# One version: the package's, the changelog's, the metainfo's latest release and the manual's.
zcat "$root/usr/share/doc/shansolet/changelog.gz" | head -n 1 | grep -qF "shansolet ($version)" ||
    fail "changelog does not start with $version"
grep -qF "<release version=\"$version\"" "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
    fail "metainfo has no release $version"
# The licence as Debian's tools read it: machine-readable, pointing at the common licence.
copyright=$root/usr/share/doc/shansolet/copyright
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not machine-readable"
grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point at GPL-3"

# man picks the page by language: `man -L ru shansolet` once installed.
for case in "en man6 RULES $version" "ru ru/man6 ПРАВИЛА $version"; do
    set -- $case
    page=$(MANPATH="$root/usr/share/man" man -L "$1" -w shansolet) || fail "man -L $1 finds no page"
    [ "$page" = "$root/usr/share/man/$2/shansolet.6.gz" ] || fail "man -L $1 finds $page"
    shown=$(LC_ALL=C.UTF-8 MANPATH="$root/usr/share/man" man -L "$1" -E UTF-8 shansolet 2>/dev/null)
    printf '%s\n' "$shown" | grep -q "^$3\$" || fail "man -L $1 does not show $3"
    printf '%s\n' "$shown" | tail -n 1 | grep -qF "$4" || fail "man -L $1 is not of version $4"
done

# Debian's own checker, pedantic and informational tags included: no error or warning, and
# every other tag named in the README with the reason it stays.
sh "$tests_dir/named_findings.sh" "$source_dir/packaging/README.md" \
    lintian --fail-on error,warning --display-info --pedantic --display-experimental \
    --tag-display-limit 0 "$deb" || fail "lintian"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package OK"
