#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every window fits the screen it opens on: a 1920 x 1080 display at 200 % (QT_SCALE_FACTOR=2,
# 960 x 540 logical pixels), in a real X display under openbox; after a run the help (F1), the
# print preview (Ctrl+P), the Messwerte dialog, its Kalibrierung and the protocol's head are opened from the
# keyboard, and each one's frame lies inside the screen. Leaves a screenshot of each in OUTPUT_FOLDER.
# Usage: windows_fit_screen.sh VELMARIN GRAB_SCREEN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 grab=$2 out=$3
mkdir -p "$out"

in_x_session 1920x1080x24 "$0" "$@"
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

start_velmarin "$app" QT_SCALE_FACTOR=2
type_inputs "${minimum_german[@]}"
xdotool key ctrl+b

# fits NAME-PATTERN WHAT SHOT [BACK]: the active window has that title and lies on the screen
# whole; Escape then hands the keys back to the window titled BACK (the main window).
fits() {
    local w
    w=$(wait_active "$1")
    window_geometry "$w"
    "$grab" "$out/$3.png"
    echo "$2: $WIDTH x $HEIGHT device pixels at $X,$Y"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
        fail "$2 does not fit the 1920 x 1080 screen: $WIDTH x $HEIGHT at $X,$Y"
    xdotool key Escape
    wait_active "${4:-^Velmarin$}" >/dev/null
}
xdotool key F1
fits 'Hilfe$' "the help" hilfe
xdotool key ctrl+p
fits '^Druckvorschau$' "the print preview" druckvorschau
xdotool key F10 Right Down Up Return
wait_active '^Messwerte$' >/dev/null
xdotool key alt+k
fits '^Kalibrierung$' "the Kalibrierung dialog" kalibrierung '^Messwerte$'
fits '^Messwerte$' "the Messwerte dialog" messwerte
xdotool key F10 Right Right Down Up Return
fits '^Protokoll$' "the protocol's head" protokoll
echo "every window fits the screen at 200 %"
