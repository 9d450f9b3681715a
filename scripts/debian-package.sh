#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin's Debian source and binary packages with dpkg-buildpackage into OUT_FOLDER:
# the source tree (the files git knows, uncommitted changes included) unpacked there as
# velmarin-VERSION, the upstream tarball made from it without debian/, then
# dpkg-buildpackage -us -uc. DEB_BUILD_OPTIONS (nocheck …) is passed on. With --orig-only it
# stops after the upstream tarball.
# Usage: debian-package.sh OUT_FOLDER [--orig-only]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=$1
orig_only=${2:-}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
upstream=${version%-*}
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
tree=$out/velmarin-$upstream
rm -rf "$tree" "$out"/velmarin_*
mkdir -p "$tree"
# The tree: what git tracks and what is new beside it, not what it ignores (build folders),
# where the sources are a git checkout of their own (not a folder inside another one's).
if [ "$(git -C "$source_dir" rev-parse --show-toplevel 2>/dev/null)" = "$source_dir" ]; then
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -cf -) | tar -xf - -C "$tree"
else
    # Without git: the tree less git's own folder and what .gitignore names.
    (cd "$source_dir" && tar --exclude=./.git --exclude='./build*' --exclude=./.cache \
        --exclude=./fuzz/work --exclude=./compile_commands.json --exclude=./debian/velmarin \
        -cf - .) | tar -xf - -C "$tree"
fi
# The modes as a checkout under umask 022 has them, whatever the caller's umask made of the
# work tree and of the folders made here: the source tarballs are the same bytes either way.
chmod -R u+rwX,go+rX,go-w "$tree"
# The upstream tarball, byte for byte the same for the same sources.
tar -C "$out" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode=u+rwX,go+rX,go-w --exclude="velmarin-$upstream/debian" -cf - "velmarin-$upstream" |
    xz -9 > "$out/velmarin_$upstream.orig.tar.xz"
[ "$orig_only" != --orig-only ] || exit 0
(cd "$tree" && dpkg-buildpackage -us -uc)
