#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The zip and the installer are the same bytes when made again from the same build, in another
# folder, under another umask and at another time of day: nothing of the machine or the
# moment is in them but SOURCE_DATE_EPOCH.
# Usage: reproducible.sh SOURCE_DIR WINDOWS_BUILD QT_PREFIX DIST WORK VERSION
set -euo pipefail
source_dir=$1 build=$2 qt=$3 dist=$4 work=$5 version=$6
fail() { echo "FAILED: $*" >&2; exit 1; }
[ -n "${SOURCE_DATE_EPOCH:-}" ] || SOURCE_DATE_EPOCH=$(stat -c %Y "$dist/Velmarin-$version-setup.exe")
export SOURCE_DATE_EPOCH
rm -rf "$work"
(umask 077 && TZ=Pacific/Auckland bash "$source_dir/scripts/windows/package.sh" "$build" "$qt" "$work" "$version") >/dev/null
for f in "Velmarin-$version-windows-x64.zip" "Velmarin-$version-setup.exe"; do
    cmp "$dist/$f" "$work/$f" || fail "$f came out other bytes the second time"
done
echo "zip and installer: the same bytes again ($(stat -c %s "$work/Velmarin-$version-windows-x64.zip") and" \
    "$(stat -c %s "$work/Velmarin-$version-setup.exe") bytes)"
