#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin for Windows (64 bit) on Debian 12 and tests it under Wine:
#  1. what the programs are built against, once, from Debian's source packages (Qt, GSL, Qt
#     SVG's generator) into the cache (scripts/windows/toolchain.sh);
#  2. velmarin.exe and velmarin-report.exe with MinGW-w64 (build-windows/windows), beside the
#     Linux programs the tests compare them with (build-windows/linux);
#  3. the folder the programs run from, with only the DLLs and plugins they load, a portable
#     zip and an installer (build-windows/dist), both the same bytes from the same sources;
#  4. the tests under Wine (ctest in build-windows/windows).
# Usage: bash scripts/windows.sh [--tests-if-built]
#   --tests-if-built  (scripts/test.sh) all of it when the cache holds the toolchain already,
#                     else one line that says the Windows stage was skipped
# The cache: VELMARIN_WINDOWS_CACHE, else ~/.cache/velmarin-windows.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
cache=${VELMARIN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/velmarin-windows}

if [ "${1:-}" = --tests-if-built ]; then
    if ! prefix=$(bash scripts/windows/toolchain.sh "$cache" --only-if-built 2>/dev/null | tail -1) ||
        [ -z "$prefix" ]; then
        echo "Windows stage skipped: no Windows toolchain in $cache (bash scripts/windows.sh builds it, about 5 minutes once)"
        exit 0
    fi
elif [ -n "${1:-}" ]; then
    echo "usage: bash scripts/windows.sh [--tests-if-built]" >&2
    exit 2
fi

bash scripts/setup.sh --windows
prefix=$(bash scripts/windows/toolchain.sh "$cache" | tail -1)
# The installer's and the zip's times: the last commit's, or the sources' where there is no git.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null ||
    stat -c %Y CMakeLists.txt)}
version=$(sed -n 's/^project(Velmarin VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The Linux programs: the icons' renderer, what the Windows programs are compared with, and the
# tests' screen tools.
cmake -S . -B build-windows/linux -G Ninja -DVELMARIN_BENCHMARKS=OFF -DVELMARIN_WERROR=ON \
    --log-level=WARNING
cmake --build build-windows/linux --target velmarin velmarin-report velmarin-render-icons \
    grab-screen image-diff

# The Windows programs and their tests, then what is shipped. A new toolchain starts the build
# anew: its cache would hold the old one's paths.
export VELMARIN_WINDOWS_PREFIX=$prefix
if [ "$(cat build-windows/windows/toolchain 2>/dev/null)" != "$prefix" ]; then
    rm -rf build-windows/windows
    mkdir -p build-windows/windows
    echo "$prefix" > build-windows/windows/toolchain
fi
cmake -S . -B build-windows/windows -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/packaging/windows/mingw-w64.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_BUILD_TYPE=Release \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DVELMARIN_LRELEASE=/usr/lib/qt6/bin/lrelease \
    -DVELMARIN_HOST_RENDER_ICONS="$source_dir/build-windows/linux/tools/velmarin-render-icons" \
    -DVELMARIN_LINUX_BUILD="$source_dir/build-windows/linux" \
    -DVELMARIN_WINDOWS_DIST="$source_dir/build-windows/dist" \
    -DVELMARIN_WERROR=ON -DVELMARIN_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=."
cmake --build build-windows/windows
bash scripts/windows/package.sh build-windows/windows "$prefix" build-windows/dist "$version"

# Under Wine: the computation's, files' and diagram's tests, the reports against Linux's, the
# window, the installer.
ctest --test-dir build-windows/windows --output-on-failure -j"$(nproc)" --timeout 600
echo "Windows: build-windows/dist/Velmarin-$version-setup.exe and Velmarin-$version-windows-x64.zip"
