#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer in a fresh Wine prefix, as a student without administrator rights runs it
# (silently here, /S): the programs land in %LOCALAPPDATA%\Programs\Velmarin with a Start-menu
# entry, the session files' type and an entry in "Apps", and run from there with no other DLL
# than what was installed (no WINEPATH): the report equals the Linux tool's, --version
# answers. The uninstaller then leaves the prefix's files and registry as they were before.
# The portable zip holds the same folder.
# Usage: installer.sh INSTALLER ZIP LINUX_TOOL WORK
set -euo pipefail
installer=$1 zip=$2 linux=$3 work=$4
fail() { echo "FAILED: $*" >&2; exit 1; }
# shellcheck source=wine_prefix.sh
source "$(dirname "$0")/wine_prefix.sh"
rm -rf "$work"
mkdir -p "$work"
unset WINEPATH
make_prefix "$work/prefix"

# What the prefix holds before: its files (Wine's own logs and caches aside) and registry keys.
snapshot() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -path './users/*/Temp' -prune -o -print |
        LC_ALL=C sort)
    # (Wine itself renews its network cards' keys now and then)
    grep -ih '^\[' "$WINEPREFIX/user.reg" "$WINEPREFIX/system.reg" | sed 's/\] [0-9]*$/]/' |
        grep -v 'NetworkCards' | LC_ALL=C sort
}
snapshot > "$work/before"

"$wine" "$installer" /S >"$work/install.log" 2>&1 || fail "the installer failed: $(tail -3 "$work/install.log")"
"$wineserver" -w
user=$(ls "$WINEPREFIX/drive_c/users" | grep -vx Public | head -1)
home=$WINEPREFIX/drive_c/users/$user
installed=$home/AppData/Local/Programs/Velmarin
[ -x "$installed/velmarin.exe" ] || fail "no velmarin.exe in $installed"
[ -e "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Velmarin.lnk" ] ||
    fail "no Start-menu entry"
query() { "$wine" reg query "$1" /ve 2>/dev/null | tr -d '\r' | awk -F'REG_SZ' 'NF > 1 {sub(/^[ \t]+/, "", $2); print $2}'; }
[ "$(query 'HKCU\Software\Classes\.velmarin')" = Velmarin.Sitzung ] || fail "no file type .velmarin"
command=$(query 'HKCU\Software\Classes\Velmarin.Sitzung\shell\open\command')
case $command in *'\Programs\Velmarin\velmarin.exe" "%1"') ;; *) fail "the session files open with: $command" ;; esac
"$wine" reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmarin' /v DisplayName \
    2>/dev/null | grep -q Velmarin || fail "no entry in Apps"

# Started from where it was installed.
version=$("$wine" "$installed/velmarin.exe" --version | tr -d '\r')
[ "$version" = "velmarin $(tr -d '\r' < <("$linux" --version) | awk '{print $2}')" ] ||
    fail "the installed window program says: $version"
mask=(78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25)
"$linux" "${mask[@]}" > "$work/linux.txt"
"$wine" "$installed/velmarin-report.exe" "${mask[@]}" > "$work/windows.txt" 2>"$work/report.stderr" ||
    fail "the installed batch tool failed: $(head -3 "$work/report.stderr")"
cmp -s "$work/linux.txt" "$work/windows.txt" || fail "the installed batch tool's report differs"

# The zip: the same files.
mkdir -p "$work/zip"
(cd "$work/zip" && unzip -q "$zip")
diff <(cd "$work/zip/Velmarin" && find . -type f | LC_ALL=C sort) \
    <(cd "$installed" && find . -type f ! -name 'Velmarin entfernen.exe' | LC_ALL=C sort) ||
    fail "the zip and the installation hold other files"

"$wine" "$installed/Velmarin entfernen.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
"$wineserver" -w # the uninstaller goes on from a copy of itself
snapshot > "$work/after"
diff "$work/before" "$work/after" > "$work/left" || fail "the uninstaller left: $(head -20 "$work/left")"
echo "installed into a fresh prefix as a user (Start menu, .velmarin, Apps), run from there," \
    "uninstalled: nothing left in the prefix's files and registry"
