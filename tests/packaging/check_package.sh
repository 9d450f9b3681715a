#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder and checks it as a distribution would: its
# contents, the desktop entry, the AppStream metadata and the manual pages validated, lintian
# without errors, and the velmarin-report unpacked from it giving the build tree's report.
# Usage: check_package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAILED: $*" >&2; exit 1; }

# Every file time in the package is the changelog's date, so that two builds of the same
# sources give the same bytes.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH
rm -f "$build"/velmarin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/velmarin_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
dpkg-deb -f "$deb" Depends | grep -q qt6-qpa-plugins && fail "depends on qt6-qpa-plugins, which holds no plugin the programs load"

# Reproducible: built again from the same build, byte for byte the same package.
cp "$deb" "$build/first.deb"
sleep 1
touch "$source_dir/packaging/README"
(cd "$build" && cpack -G DEB >/dev/null)
cmp "$build/first.deb" "$deb" || fail "two package builds of the same sources differ"
rm -f "$build/first.deb"
echo "reproducible: two package builds are identical"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/velmarin ./usr/bin/velmarin-report
    ./usr/share/applications/org.velmarin.Velmarin.desktop
    ./usr/share/metainfo/org.velmarin.Velmarin.metainfo.xml
    ./usr/share/mime/packages/org.velmarin.Velmarin.xml
    ./usr/share/man/man1/velmarin.1.gz ./usr/share/man/man1/velmarin-report.1.gz
    ./usr/share/doc/velmarin/copyright ./usr/share/doc/velmarin/changelog.gz
    ./usr/share/doc/velmarin/README)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/org.velmarin.Velmarin.png")
done
for f in "${expected[@]}"; do
    echo "$contents" | grep -qx -- "$f" || fail "the package lacks $f"
done
echo "contents: all ${#expected[@]} expected files"

desktop-file-validate "$source_dir/packaging/org.velmarin.Velmarin.desktop" | grep -v ': hint: ' || true
desktop-file-validate "$source_dir/packaging/org.velmarin.Velmarin.desktop" | grep -q ': error: ' &&
    fail "the desktop entry is not valid"
# The session files' type: shared-mime-info's own tool takes it, and a file named *.velmarin is
# of that type, which the desktop entry opens with the file's name.
mime=$(mktemp -d)
mkdir -p "$mime/packages"
cp "$source_dir/packaging/org.velmarin.Velmarin.xml" "$mime/packages/"
update-mime-database "$mime" || fail "update-mime-database refused the session files' type"
grep -q '^50:application/x-velmarin-session:\*\.velmarin$' "$mime/globs2" ||
    fail "*.velmarin is not application/x-velmarin-session: $(cat "$mime/globs2")"
rm -rf "$mime"
grep -qx 'MimeType=application/x-velmarin-session;' "$source_dir/packaging/org.velmarin.Velmarin.desktop" &&
    grep -qx 'Exec=velmarin %f' "$source_dir/packaging/org.velmarin.Velmarin.desktop" ||
    fail "the desktop entry does not open session files"
echo "session files: application/x-velmarin-session, opened by the desktop entry"
appstreamcli validate --no-net "$source_dir/packaging/org.velmarin.Velmarin.metainfo.xml" ||
    fail "the AppStream metadata is not valid"
for page in velmarin velmarin-report; do
    warnings=$(groff -ww -man -z "$source_dir/packaging/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done
echo "manual pages: no warnings"

# lintian, pedantic: no tag at all.
lintian_out=$(lintian --pedantic --tag-display-limit 0 "$deb" 2>&1 |
    grep -v 'running with root privileges' || true)
echo "${lintian_out:-lintian --pedantic: no tags}"
[ -z "$lintian_out" ] || fail "lintian has something to say"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

# Hardened as Debian's own programs are; no run path, no compiler notes.
for program in velmarin velmarin-report; do
    binary=$root/usr/bin/$program
    # Control-flow integrity needs a C library built for it, which Debian 12's is not: reported,
    # not required.
    report=$(hardening-check "$binary" || true)
    echo "$report"
    for feature in "Position Independent Executable" "Stack protected" \
        "Fortify Source functions" "Read-only relocations" "Immediate binding"; do
        echo "$report" | grep -q "^ $feature: yes" || fail "$program: $feature is not yes"
    done
    readelf -d "$binary" | grep -qE 'RPATH|RUNPATH' && fail "$program has a run path"
    readelf -S "$binary" | grep -q '\.comment' && fail "$program keeps its .comment section"
done
args=(--locale de_DE 78.3 100 38.6 40.7 0.89 0.11 78.2 1000)
"$root/usr/bin/velmarin-report" "${args[@]}" > "$root/installed.txt"
"$build/src/batch/velmarin-report" "${args[@]}" > "$root/built.txt"
cmp "$root/installed.txt" "$root/built.txt" || fail "the installed tool's report differs"
[ "$("$root/usr/bin/velmarin" --version)" = "velmarin 1.1" ] || fail "velmarin --version"
echo "the installed velmarin-report gives the build tree's report"
