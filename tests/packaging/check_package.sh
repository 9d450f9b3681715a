#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian source and binary packages with dpkg-buildpackage (scripts/debian-package.sh)
# and checks them as a distribution would: binary packaging again under umask 077 gives the same
# bytes, the contents, the desktop entry, the AppStream metadata and the manual pages validated,
# lintian on the .dsc and the .changes without error or warning, hardening, the autopkgtest of
# debian/tests run against the installed package, and it purges clean. Where a build folder is
# named, the installed velmarin-report gives that build's report.
# Usage: check_package.sh OUT_FOLDER [BUILD_FOLDER]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=${2:+$(cd "$2" && pwd)}
fail() { echo "FAILED: $*" >&2; exit 1; }

# The tests have run already in the project's own build: the package's build leaves them out.
export DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)${DEB_BUILD_OPTIONS:+ $DEB_BUILD_OPTIONS}"
export DEB_BUILD_PROFILES=nocheck
bash "$source_dir/scripts/debian-package.sh" "$out" > "$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log"; fail "dpkg-buildpackage failed (log: $out/build.log)"; }
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
deb=$out/velmarin_${version}_${arch}.deb
changes=$out/velmarin_${version}_${arch}.changes
dsc=$out/velmarin_${version}.dsc
for f in "$deb" "$changes" "$dsc"; do [ -f "$f" ] || fail "dpkg-buildpackage made no $f"; done
echo "packages: $(cd "$out" && ls velmarin_* velmarin-dbgsym_* 2>/dev/null | tr '\n' ' ')"
dpkg-deb -I "$deb" | sed -n '/Package:/,$p'
dpkg-deb -f "$deb" Depends | grep -q qt6-qpa-plugins && fail "depends on qt6-qpa-plugins, which holds no plugin the programs load"
# What the programs run without is recommended, not depended on.
for p in qt6-translations-l10n fonts-wine qt6-wayland; do
    dpkg-deb -f "$deb" Depends | grep -qw "$p" && fail "depends on $p, which it runs without"
    dpkg-deb -f "$deb" Recommends | grep -qw "$p" || fail "does not recommend $p"
done
# The compiler's flags were dpkg-buildflags' (-g among them: the debug symbols' package holds
# the programs' symbols), not the project's own.
grep -q -- '-DVELMARIN_HARDEN=OFF' "$out/build.log" || fail "the project's own hardening was on"
dbgsym=$out/velmarin-dbgsym_${version}_${arch}.deb
[ -f "$dbgsym" ] || dbgsym=$out/velmarin-dbgsym_${version}_${arch}.ddeb
[ -f "$dbgsym" ] && [ "$(dpkg-deb -c "$dbgsym" | grep -c '\.debug$')" -ge 2 ] ||
    fail "the debug symbols' package is empty"

# Reproducible: the source package made again under umask 077, from the sources as that umask
# unpacks them (folders 700, files 600) and without git, is byte for byte the same; so is the
# binary package made again from the same build under umask 077.
cp "$deb" "$out/first.deb"
(cd "$out/velmarin-${version%-*}" && umask 077 && dpkg-buildpackage -b -nc -us -uc) >> "$out/build.log" 2>&1 ||
    fail "the second binary build failed (log: $out/build.log)"
cmp "$out/first.deb" "$deb" || fail "two package builds of the same sources differ (the second under umask 077)"
rm -f "$out/first.deb"
orig=$out/velmarin_${version%-*}.orig.tar.xz
again=$out/umask077
rm -rf "$again"
(
    umask 077
    mkdir -p "$again/tree"
    tar --no-same-permissions -xJf "$orig" -C "$again/tree" --strip-components=1
    tar --no-same-permissions -xJf "$out/velmarin_${version}.debian.tar.xz" -C "$again/tree"
    bash "$again/tree/scripts/debian-package.sh" "$again/out" --orig-only
    cd "$again/out"
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Timestamp) \
        dpkg-source -b "velmarin-${version%-*}"
) >> "$out/build.log" 2>&1 || fail "the source package under umask 077 could not be made (log: $out/build.log)"
for f in "$orig" "$out/velmarin_${version}.debian.tar.xz" "$dsc"; do
    cmp "$f" "$again/out/$(basename "$f")" ||
        fail "$(basename "$f") differs when made under umask 077: $(diff <(tar -tvJf "$f" 2>&1) <(tar -tvJf "$again/out/$(basename "$f")" 2>&1) | head -5)"
done
rm -rf "$again"
echo "reproducible: the source package made again under umask 077 without git, and the binary package made again under umask 077, are identical"

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
expected=(./usr/bin/velmarin ./usr/bin/velmarin-report
    ./usr/share/applications/org.velmarin.Velmarin.desktop
    ./usr/share/metainfo/org.velmarin.Velmarin.metainfo.xml
    ./usr/share/mime/packages/org.velmarin.Velmarin.xml
    ./usr/share/man/man1/velmarin.1.gz ./usr/share/man/man1/velmarin-report.1.gz
    ./usr/share/doc/velmarin/copyright ./usr/share/doc/velmarin/changelog.gz
    ./usr/share/doc/velmarin/README ./usr/share/doc-base/velmarin.velmarin-hilfe
    ./usr/share/doc/velmarin/html/hilfe.html)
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

# lintian on the source and the binary packages: no error, no warning (the rest is shown).
lintian_out=$(lintian --pedantic --display-info --tag-display-limit 0 "$dsc" "$changes" 2>&1 |
    grep -v 'running with root privileges' || true)
echo "${lintian_out:-lintian --pedantic: no tags}"
echo "$lintian_out" | grep -E '^[EW]: ' && fail "lintian has errors or warnings"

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
if [ -n "$build" ]; then
    args=(--locale de_DE 78.3 100 38.6 40.7 0.89 0.11 78.2 1000)
    "$root/usr/bin/velmarin-report" "${args[@]}" > "$root/installed.txt"
    "$build/src/batch/velmarin-report" "${args[@]}" > "$root/built.txt"
    cmp "$root/installed.txt" "$root/built.txt" || fail "the installed tool's report differs"
    echo "the installed velmarin-report gives the build tree's report"
fi
[ "$("$root/usr/bin/velmarin" --version)" = "velmarin 1.1" ] || fail "velmarin --version"

# The autopkgtest against the package installed on this machine (autopkgtest's "null" runner:
# no chroot; root installs the package), then purged: nothing of it stays.
if [ "$(id -u)" -eq 0 ]; then
    rm -rf "$out/autopkgtest"
    autopkgtest --output-dir "$out/autopkgtest" "$deb" "$dsc" -- null >"$out/autopkgtest.log" 2>&1 ||
        fail "the autopkgtest failed (log: $out/autopkgtest.log)"
    dpkg --purge velmarin >/dev/null
    left=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}' |
        while read -r f; do [ ! -e "$f" ] || echo "$f"; done)
    [ -z "$left" ] || fail "the package left files behind: $left"
    [ ! -e /usr/share/doc/velmarin ] || fail "the package left /usr/share/doc/velmarin behind"
    echo "autopkgtest: passed; the package purges clean"
else
    echo "autopkgtest: skipped (needs root to install the package)"
fi
