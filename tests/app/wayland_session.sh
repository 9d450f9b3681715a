#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a Wayland desktop without XWayland: Debian's weston with its headless backend
# as the compositor, Qt's Wayland platform plugin (qt6-wayland), no X display at all. The
# window opens a session of ethanol-water, which runs at once; its tree is read through AT-SPI
# as under X (read_accessible_tree.py): the diagram's description after the run.
# Usage: wayland_session.sh VELMARIN VELMARIN_REPORT OUTPUT_FOLDER
set -euo pipefail
fail() { echo "FAILED: $*" >&2; exit 1; }
app=$1 report=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${INSIDE_SESSION_BUS:-}" ]; then
    export INSIDE_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi
command -v weston >/dev/null || fail "weston is missing: bash scripts/setup.sh installs it"
rm -rf "$out"
mkdir -p "$out"
unset DISPLAY
# The compositor's socket lives in the runtime folder, whose path must stay within the 108 bytes
# of a socket's address wherever the build tree lies: a private folder under /tmp.
XDG_RUNTIME_DIR=$(mktemp -d /tmp/velmarin-wayland.XXXXXX)
export XDG_RUNTIME_DIR
weston --backend=headless-backend.so --socket=wayland-velmarin --idle-time=0 \
    --width=1280 --height=1024 >"$out/weston.log" 2>&1 &
weston=$!
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill ${pid:-} $launcher $weston 2>/dev/null || true; wait 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/wayland-velmarin" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/wayland-velmarin" ] || fail "weston did not start: $(tail -5 "$out/weston.log")"

"$report" --locale de_DE --save-session "$out/ethanol-wasser.velmarin" \
    78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25 >/dev/null
export WAYLAND_DISPLAY=wayland-velmarin QT_QPA_PLATFORM=wayland
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$app" "$out/ethanol-wasser.velmarin" 2>"$out/velmarin.stderr" &
pid=$!
/usr/bin/python3 "$here/read_accessible_tree.py" "$out/tree.txt" "Alle Punkte wurden berechnet." ||
    fail "no description of the diagram ($(tail -5 "$out/velmarin.stderr"))"
kill -0 $pid || fail "the window ended: $(tail -5 "$out/velmarin.stderr")"
grep -q 'Komponente 1 siedet bei 78,3 °C, Komponente 2 bei 100 °C.' "$out/tree.txt" ||
    fail "the description does not name the boiling points"
grep -q 'Das Azeotrop mit dem Molenbruch 0,106 der Komponente 2 siedet bei 78,15 °C.' "$out/tree.txt" ||
    fail "the description does not name the azeotrope"
grep -qi 'xcb' "$out/velmarin.stderr" && fail "the window went through X: $(cat "$out/velmarin.stderr")"
echo "under weston (Wayland, headless): the window ran the session; its description:"
grep -E 'Siedediagramm \| ' "$out/tree.txt"
