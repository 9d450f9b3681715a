#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as a distribution would: its
# contents, the desktop entry, the AppStream metadata and the manual pages validated, lintian
# without errors, and the velmarin-report unpacked from it giving the build tree's report.
# Usage: check_package.sh BUILD_FOLDER
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
fail() { echo "FAILED: $*" >&2; exit 1; }

rm -f "$build"/velmarin_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/velmarin_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/velmarin ./usr/bin/velmarin-report
    ./usr/share/applications/org.velmarin.Velmarin.desktop
    ./usr/share/metainfo/org.velmarin.Velmarin.metainfo.xml
    ./usr/share/man/man1/velmarin.1.gz ./usr/share/man/man1/velmarin-report.1.gz
    ./usr/share/doc/velmarin/copyright ./usr/share/doc/velmarin/changelog.gz)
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
appstreamcli validate --no-net "$source_dir/packaging/org.velmarin.Velmarin.metainfo.xml" ||
    fail "the AppStream metadata is not valid"
for page in velmarin velmarin-report; do
    warnings=$(groff -ww -man -z "$source_dir/packaging/$page.1" 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
done
echo "manual pages: no warnings"

lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
echo "${lintian_out:-lintian: no tags}"
if echo "$lintian_out" | grep -q '^E: '; then fail "lintian reports errors"; fi

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
args=(--locale de_DE 78.3 100 38.6 40.7 0.89 0.11 78.2 1000)
"$root/usr/bin/velmarin-report" "${args[@]}" > "$root/installed.txt"
"$build/src/batch/velmarin-report" "${args[@]}" > "$root/built.txt"
cmp "$root/installed.txt" "$root/built.txt" || fail "the installed tool's report differs"
[ "$("$root/usr/bin/velmarin" --version)" = "velmarin 1.1" ] || fail "velmarin --version"
echo "the installed velmarin-report gives the build tree's report"
