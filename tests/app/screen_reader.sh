#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a screen reader reads it: an accessibility bus (at-spi2-core) on a session
# bus of the test's own, the program in a real X display, and its tree read from another
# process through AT-SPI (python3-pyatspi), as Orca reads it. Checks eight distinct field
# names, the help menu's name, and the diagram's description after a run.
# Usage: screen_reader.sh VELMARIN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 out=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"

in_x_session 800x600x24 "$0" "$@"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$app" 2>"$out/velmarin.stderr" &
pid=$!
trap 'kill $pid $launcher 2>/dev/null || true' EXIT

read_tree() { /usr/bin/python3 "$here/read_accessible_tree.py" "$@"; }
read_tree "$out/tree-start.txt" "Außendruck [mbar]" || fail "no accessible tree ($(head -3 "$out/tree-start.txt"))"
cat "$out/tree-start.txt"
fields=$(grep -E '^ *text: ' "$out/tree-start.txt" | sed 's/^ *text: \(.*\) | .*/\1/' | sort -u)
echo "$fields"
[ "$(echo "$fields" | grep -c .)" -eq 8 ] || fail "not eight distinct field names"
grep -q 'menu.*: Hilfe |' "$out/tree-start.txt" || fail "the help menu is not announced as Hilfe"

focus_velmarin >/dev/null
type_inputs "${minimum_german[@]}"
xdotool key ctrl+b
read_tree "$out/tree-run.txt" "Alle Punkte wurden berechnet." || fail "no description of the diagram"
grep -E 'Siedediagramm \| ' "$out/tree-run.txt"
echo "the screen reader's tree after a run is in $out/tree-run.txt"
