#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin's Debian source and binary packages with dpkg-buildpackage into OUT_FOLDER:
# the source tree (the files git knows, uncommitted changes included) unpacked there as
# velmarin-VERSION, the upstream tarball made from it without debian/, then
# dpkg-buildpackage -us -uc. DEB_BUILD_OPTIONS (nocheck …) is passed on.
# Usage: debian-package.sh OUT_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$1
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
tree=$out/velmarin-$upstream
rm -rf "$tree" "$out"/velmarin_*
mkdir -p "$tree"
# The tree: what git tracks and what is new beside it, not what it ignores (build folders).
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    (cd "$source_dir" && tar --exclude='./build*' --exclude=./debian/velmarin -cf - .) | tar -xf - -C "$tree"
fi
# The upstream tarball, byte for byte the same for the same sources.
tar -C "$out" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --exclude="velmarin-$upstream/debian" -cf - "velmarin-$upstream" |
    xz -9 > "$out/velmarin_$upstream.orig.tar.xz"
(cd "$tree" && dpkg-buildpackage -us -uc)
