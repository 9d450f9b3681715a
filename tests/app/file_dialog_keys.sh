#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# After a file dialog the keys are back in the window that opened it, as a sighted user without
# a mouse finds it: in "Messwerte …", "Laden …" (Alt+L), a name typed slowly enough that the
# file-name field's completion list opens, Enter. Ctrl+V must then reach the table (the list
# left open kept the keys in the hidden dialog): one more point pasted after the 15 loaded, so
# that the run's report counts 16. The screenshot after-loading.png shows no list left.
# Usage: file_dialog_keys.sh VELMARIN GRAB_SCREEN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 grab=$2 out=$3
mkdir -p "$out"
in_x_session 1024x768x24 "$0" "$@"

start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
rm -rf "$out/daten"
mkdir -p "$out/daten"
cp "$(dirname "$0")/../measured/data/ethanol-wasser.csv" "$out/daten/ethanol-wasser.csv"
printf '0,5\t0,35\t79,9\t\n' > "$out/punkt.txt"

"$app" 2>"$out/velmarin.stderr" &
pid=$!
xclip_pid=
trap 'kill $pid $xclip_pid 2>/dev/null || true' EXIT
focus_velmarin >/dev/null
type_inputs 78,3 100 38,6 40,7 0,894 0,106 78,15 1013,25
xclip -selection clipboard -i "$out/punkt.txt" &
xclip_pid=$!

xdotool key F10 Right Down Up Return
wait_active '^Messwerte$' >/dev/null
xdotool key alt+l
wait_active '.' >/dev/null
sleep 0.5
# Slowly, as a person types: the completion list opens on the way.
xdotool key ctrl+a
xdotool type --delay 120 "$out/daten/ethanol-wasser"
sleep 0.8
"$grab" "$out/completion-open.png"
xdotool type --delay 120 ".csv"
xdotool key Return
wait_active '^Messwerte$' >/dev/null
sleep 0.5
"$grab" "$out/after-loading.png"
xdotool key ctrl+v
sleep 0.5
"$grab" "$out/after-paste.png"
xdotool key Return # OK
wait_active '^Velmarin$' >/dev/null
xdotool key ctrl+b
sleep 1.5
kill $xclip_pid 2>/dev/null || true
xdotool key ctrl+c
for _ in $(seq 30); do
    xclip -o -selection clipboard > "$out/report.txt" 2>/dev/null || true
    grep -q '^Messpunkte	' "$out/report.txt" && break
    sleep 0.2
done
grep -q '^Messpunkte	16' "$out/report.txt" ||
    fail "Ctrl+V did not reach the table after the file dialog: $(grep '^Messpunkte' "$out/report.txt")"
echo "the keys came back to the table: 15 points loaded, 1 pasted"
