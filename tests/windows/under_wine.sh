#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine as on a German Windows desktop: Wine takes the language
# and the numbers' format from the Unix locale (de_DE.UTF-8). The DLLs come from the Qt the
# program was built against and from MinGW-w64's runtime. The prefix (made on first use, one
# run at a time) has DejaVu Sans in its Fonts folder, where a Windows system has Verdana: the
# font the Linux tests see for the diagram. (Wine hands no QT_ variable of the Unix
# environment on to Windows programs.)
# Usage: under_wine.sh WINE_PREFIX QT_PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
prefix=$1 qt=$2
shift 2
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null; then wine=$candidate; break; fi
done
[ -n "$wine" ] || { echo "under_wine: Wine is missing (bash scripts/setup.sh installs wine64)" >&2; exit 1; }
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
if [ ! -f "$prefix/velmarin-ready" ]; then
    (
        flock 9
        if [ ! -f "$prefix/velmarin-ready" ]; then
            "$wine" wineboot --init >/dev/null 2>&1
            cp /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf "$prefix/drive_c/windows/Fonts/"
            touch "$prefix/velmarin-ready"
        fi
    ) 9>"$prefix.lock"
fi
export WINEPATH="$qt/bin;$runtime;$threads"
# Qt's plugins through WINEPATH's Qt: beside Qt's DLLs, in ../plugins (Qt's own layout).
exec "$wine" "$@"
