#!/bin/sh
# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the release tree, packs it with CPack and checks what the Debian package holds and needs.
# Usage: package_test.sh <source dir> <work dir> <application id>
set -eu
source_dir=$1
work=$2
app_id=$3
build=$work/release
out=$work/out
root=$work/root
rm -rf "$out" "$root"
mkdir -p "$work"

# The release preset is what ./play builds; its tree is kept between runs to build only changes.
(cd "$source_dir" && cmake --preset release -B "$build" >"$work/configure.log") ||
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

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in ./usr/bin/shansolet \
    "./usr/share/applications/$app_id.desktop" \
    "./usr/share/metainfo/$app_id.metainfo.xml" \
    "./usr/share/icons/hicolor/16x16/apps/$app_id.png" \
    "./usr/share/icons/hicolor/32x32/apps/$app_id.png" \
    "./usr/share/icons/hicolor/64x64/apps/$app_id.png" \
    "./usr/share/icons/hicolor/128x128/apps/$app_id.png" \
    "./usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
    printf '%s\n' "$contents" | grep -qxF "$path" || fail "missing $path"
done
# Nothing of the build leaks in: no build tools, libraries, headers or tests.
printf '%s\n' "$contents" | grep -E '\.(a|so|h)$|/include/|test' && fail "build output in the package"

# Depends, one package name a line, without version constraints.
depends=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
echo "depends:"; printf '  %s\n' $depends
for package in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6 fonts-liberation2; do
    printf '%s\n' "$depends" | grep -qxF "$package" || fail "Depends lacks $package"
done
printf '%s\n' "$depends" | grep -E 'asan|ubsan|lsan|tsan|-dev$|-dbg$|gtest|gmock' &&
    fail "Depends holds a build or sanitizer package"
# Qt's own texts in Russian: the program loads them when they are there.
dpkg-deb --field "$deb" Recommends | grep -qw qt6-translations-l10n || fail "Recommends lacks qt6-translations-l10n"

# The shipped binary is the release one: stripped, and linked to no sanitizer runtime.
dpkg-deb --extract "$deb" "$root"
binary=$root/usr/bin/shansolet
if [ -f "$binary" ]; then
    file "$binary" | grep -q ', stripped' || fail "binary is not stripped"
    readelf --dynamic "$binary" | grep NEEDED | grep -E 'asan|ubsan' && fail "binary links a sanitizer"
fi

# The menu entry starts the packaged binary and names the packaged icon, and the three agree.
desktop=$root/usr/share/applications/$app_id.desktop
[ "$(sed -n 's/^Exec=//p' "$desktop")" = shansolet ] || fail "Exec is not the bare binary"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = "$app_id" ] || fail "Icon is not the packaged icon"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "package OK"
