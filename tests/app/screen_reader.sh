#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window as a screen reader reads it: an accessibility bus (at-spi2-core) on a session
# bus of the test's own, the program in a real X display, and its tree read from another
# process through AT-SPI (python3-pyatspi), as Orca reads it. Checks eight distinct field
# names, the help menu's name, the diagram's description after a run, and how many state
# changes a run sends.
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
# The events a screen reader gets while the run draws, counted by another process: the window's
# own parts go off and on, not every hidden dialog it owns (the whole window off sent 722 state
# changes, its parts 128).
/usr/bin/python3 "$here/count_run_events.py" "$out/run-events.txt" > "$out/listening.txt" &
listener=$!
for _ in $(seq 100); do
    grep -q listening "$out/listening.txt" 2>/dev/null && break
    sleep 0.1
done
xdotool key ctrl+b
wait $listener || fail "the run's end was not heard ($(cat "$out/run-events.txt"))"
cat "$out/run-events.txt"
states=$(awk '/^object:state-changed:(enabled|sensitive) / { n += $2 } END { print n + 0 }' \
    "$out/run-events.txt")
[ "$states" -le 200 ] || fail "$states enabled and sensitive changes during a run"
read_tree "$out/tree-run.txt" "Alle Punkte wurden berechnet." || fail "no description of the diagram"
grep -E 'Siedediagramm \| ' "$out/tree-run.txt"
echo "the screen reader's tree after a run is in $out/tree-run.txt"
