#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds tests/windows/SweepRows.cpp with the simulation's sources for Windows (MinGW-w64,
# GCC 12, posix threads, static), runs it under Wine and compares its rows with the Linux
# build's: every y and T must be equal at the report's six decimals; rows that differ in the
# last bit (the two C libraries' extended-precision exp and log differ) are counted and shown.
# Usage: compare_under_wine.sh LINUX_SWEEP_ROWS SOURCE_FOLDER WORK_FOLDER
set -euo pipefail
native=$1 source_dir=$2 work=$3
fail() { echo "FAILED: $*" >&2; exit 1; }
mkdir -p "$work"

compiler=x86_64-w64-mingw32-g++-posix
command -v "$compiler" >/dev/null || fail "$compiler is missing: bash scripts/setup.sh installs it"
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null; then wine=$candidate; break; fi
done
[ -n "$wine" ] || fail "Wine is missing: bash scripts/setup.sh installs wine64"

# The same flags the simulation's library is built with.
"$compiler" -std=c++17 -O2 -frounding-math -ftrapping-math -I"$source_dir/src" \
    "$source_dir/tests/windows/SweepRows.cpp" "$source_dir"/src/simulation/*.cpp \
    -static -o "$work/sweep-rows.exe"

export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$native" > "$work/linux.txt"
"$wine" "$work/sweep-rows.exe" 2>"$work/wine.stderr" | tr -d '\r' > "$work/windows.txt" ||
    fail "the Windows build did not run under Wine ($(tail -3 "$work/wine.stderr"))"
[ -s "$work/windows.txt" ] || fail "the Windows build printed nothing"

rows=$(wc -l < "$work/linux.txt")
[ "$(wc -l < "$work/windows.txt")" -eq "$rows" ] || fail "the Windows build printed another number of rows"
awk '{print $1, $2, $3, $4}' "$work/linux.txt" > "$work/linux6.txt"
awk '{print $1, $2, $3, $4}' "$work/windows.txt" > "$work/windows6.txt"
if ! cmp -s "$work/linux6.txt" "$work/windows6.txt"; then
    diff "$work/linux6.txt" "$work/windows6.txt" | head -20
    fail "rows differ at the report's six decimals"
fi
bits=$(diff "$work/linux.txt" "$work/windows.txt" | grep -c '^<' || true)
echo "Windows (MinGW-w64 under Wine) and Linux: all $rows rows equal at six decimals;" \
    "$bits differ in the last bit of y or T:"
diff "$work/linux.txt" "$work/windows.txt" | grep '^[<>]' || true
