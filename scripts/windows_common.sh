# SPDX-FileCopyrightText: 2026 Шансолёт contributors
# SPDX-License-Identifier: GPL-3.0-or-later
# What the scripts that build for Windows (windows-qt, windows-build, windows-check) share:
# the jobs and the priority of their long steps, the MinGW-w64 toolchain and the game's
# configuration for Windows. Source it with `tree` set to the checkout.

jobs=${SHANSOLET_JOBS:-2}
mingw_toolchain=$tree/packaging/windows/mingw-w64-x86_64.cmake

# Long steps take only the CPU and disk nobody else wants.
low() {
    if command -v ionice >/dev/null 2>&1; then
        nice -n 19 ionice -c3 "$@"
    else
        nice -n 19 "$@"
    fi
}

#   configure_for_windows BUILD QT [-DNAME=VALUE...]
# Configures the game in the folder BUILD for 64-bit Windows against the Qt for Windows in
# QT (the prefix scripts/windows-qt prints): Release, without the benchmarks, with the
# caller's cache entries after that. Qt's own toolchain file finds this Qt and its host
# tools (Debian's moc, rcc, uic), and hands on to the MinGW-w64 one.
configure_for_windows() {
    local build=$1 qt=$2
    shift 2
    cmake -S "$tree" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$mingw_toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DSHANSOLET_BENCH=OFF "$@"
}
