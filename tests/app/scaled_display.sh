#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a display scaled to 200 % (QT_SCALE_FACTOR=2), in a real X display: after a
# run the window is 1188 x 744 device pixels, and its diagram is the batch tool's
# --png-scale 2 picture pixel for pixel, drawn at the device pixels rather than enlarged.
# Leaves the screenshot in OUTPUT_FOLDER.
# Usage: scaled_display.sh VELMARIN VELMARIN_REPORT GRAB_SCREEN IMAGE_DIFF OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 report=$2 grab=$3 diff=$4 out=$5
mkdir -p "$out"

in_x_session 1400x1000x24 "$0" "$@"
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

start_velmarin "$app" QT_SCALE_FACTOR=2
type_inputs "${minimum_german[@]}"
xdotool key ctrl+b
sleep 1
"$grab" "$out/scaled.png"
window_geometry "$wid"
echo "window: $WIDTH x $HEIGHT device pixels at $X,$Y"
[ "$WIDTH" -eq 1188 ] && [ "$HEIGHT" -eq 744 ] || fail "the window is $WIDTH x $HEIGHT, not 1188 x 744"

"$report" --locale de_DE --png "$out/expected.png" --png-scale 2 78.3 100 38.6 40.7 0.89 0.11 78.2 1000 >/dev/null
# The expected picture placed where the diagram lies on the screen: the window's lowest rows.
"$diff" "$out/scaled.png" "$out/expected.png" "$X" "$((Y + HEIGHT - 712))" 1188 712 --second-at 0 0 |
    tee "$out/diff.txt"
percent=$(sed 's/.*(\([0-9.]*\) %).*/\1/' "$out/diff.txt")
awk -v p="$percent" 'BEGIN { exit !(p == 0) }' || fail "the diagram on the screen is not the 2x picture"
