#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a Windows program under Wine as on a German Windows desktop (wine_prefix.sh), with the
# DLLs of the Qt it was built against and of MinGW-w64's runtime.
# Usage: under_wine.sh WINE_PREFIX QT_PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
# shellcheck source=wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"
make_prefix "$1"
qt=$2
shift 2
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
threads=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
# Qt finds its plugins from its DLLs' folder (../plugins, as Qt lays itself out).
export WINEPATH="$qt/bin;$runtime;$threads"
exec "$wine" "$@"
