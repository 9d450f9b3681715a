#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The refractometer's calibration as a student without a mouse enters it, under openbox: in
# "Messwerte …", "Kalibrierung …" (Alt+K); the standards given by volume (Alt+S, Down), the
# molar masses and densities typed, a cubic (Alt+G), the standards pasted from another
# program's clipboard, Return (OK); opened again, changed and left with Escape and "Verwerfen".
# The keys must then be back in the Messwerte table: a point
# given by its liquid's n_D pasted with Ctrl+V, Return, Ctrl+B. The report copied holds the
# point (its x(2) read off the curve) and the section "Kalibrierung (n_D)". Screenshots of both
# dialogs are left in the output folder to look at.
# Usage: calibration_dialog.sh VELMARIN GRAB_SCREEN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 grab=$2 out=$3
mkdir -p "$out"
in_x_session 1280x900x24 "$0" "$@"

start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
# The worked example (tests/CalibrationExample.h): ethanol (1) and water (2), V1 + V2 = 10 ml.
{
    printf 'V1 [ml]\tV2 [ml]\tn_D\n'
    k=0
    for n in 1,3614 1,3651 1,3656 1,3637 1,3602 1,3557 1,3509 1,3464 1,3416 1,3371 1,3330; do
        printf '%s\t%s\t%s\n' $((10 - k)) $k $n
        k=$((k + 1))
    done
} > "$out/standards.txt"
printf '\t\t80\t\t1,3500\t\n' > "$out/point.txt"

start_velmarin "$app"
xclip_pid=
trap 'kill $pid $xclip_pid 2>/dev/null || true' EXIT
type_inputs 78,3 100 38,6 40,7 0,894 0,106 78,15 1013,25
xclip -selection clipboard -i "$out/standards.txt" &
xclip_pid=$!
sleep 0.3

xdotool key F10 Right Down Up Return
wait_active '^Messwerte$' >/dev/null
xdotool key alt+k
wait_active '^Kalibrierung$' >/dev/null
xdotool key alt+s Down
xdotool key alt+1
xdotool key ctrl+a
type_inputs 46,069 18,015 0,7893 0,9982
xdotool key alt+g ctrl+a
xdotool type 3
xdotool key Tab
# A row added and taken back again (Alt+H, Ctrl+Z) leaves the keys in the table for Ctrl+V.
xdotool key alt+h
sleep 0.3
xdotool key ctrl+z
sleep 0.2
xdotool key ctrl+v
sleep 1
"$grab" "$out/kalibrierung.png"
xdotool key Return
wait_active '^Messwerte$' >/dev/null
sleep 0.5
# Again, the degree lowered (Alt+G, Down), then Escape: the question, "Verwerfen" (Alt+V); the
# keys come back to the Messwerte table all the same, and the cubic stays.
xdotool key alt+k
wait_active '^Kalibrierung$' >/dev/null
sleep 0.3
xdotool key alt+g Down
sleep 0.2
xdotool key Escape
sleep 0.5
"$grab" "$out/verwerfen.png"
xdotool key alt+v
wait_active '^Messwerte$' >/dev/null
sleep 0.5
kill $xclip_pid 2>/dev/null || true
xclip -selection clipboard -i "$out/point.txt" &
xclip_pid=$!
sleep 0.3
xdotool key ctrl+v
sleep 1
"$grab" "$out/messwerte.png"
xdotool key Return
wait_active '^Velmarin$' >/dev/null
xdotool key ctrl+b
sleep 1.5
kill $xclip_pid 2>/dev/null || true
xdotool key ctrl+c
for _ in $(seq 30); do
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' > "$out/report.txt" || true
    grep -q '^Messpunkte	' "$out/report.txt" && break
    sleep 0.2
done
grep -q '^Messpunkte	1$' "$out/report.txt" ||
    fail "the point given by n_D did not reach the table: $(grep '^Messpunkte' "$out/report.txt" || true)"
grep -q '^0,8413		80	' "$out/report.txt" ||
    fail "the point's x(2) is not the one the curve gives: $(grep -A3 'Messwerte' "$out/report.txt" | head -8)"
grep -q '^——————— Kalibrierung (n_D) ———————$' "$out/report.txt" ||
    fail "the report has no section Kalibrierung"
grep -q '^Standards	11$' "$out/report.txt" || fail "the calibration has not its 11 standards"
grep -q '^Grad	3$' "$out/report.txt" || fail "the change given up was taken: $(grep '^Grad' "$out/report.txt")"
echo "the calibration went into the session and the keys came back to the Messwerte table"
