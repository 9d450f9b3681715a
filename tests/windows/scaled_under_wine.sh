#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program under Wine on a Windows desktop scaled to 200 % (192 dpi) on a 1920 × 1080
# screen, under openbox on a German desktop: the main window twice its size (1188 × 744), the
# diagram drawn at twice the pixels; the Messwerte dialog with the lab's points and a fit, and
# the help, each whole on the screen. Leaves screenshots in OUT.
# Usage: scaled_under_wine.sh WINDOWS_FOLDER GRAB OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../app/x_session.sh
source "$here/../app/x_session.sh"
folder=$1 grab=$2 out=$3
mkdir -p "$out"
in_x_session 1920x1080x24 "$0" "$@"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
start_window_manager
make_prefix "$out/prefix"
unset WINEPATH
wine_setting 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD 192
"$wineserver" -w

# whole_on_screen WID WHAT: the window's inside lies on the 1920 × 1080 screen.
whole_on_screen() {
    window_geometry "$1"
    echo "$2: $WIDTH × $HEIGHT at $X, $Y"
    [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1920 ] && [ $((Y + HEIGHT)) -le 1080 ] ||
        fail "$2 ($WIDTH × $HEIGHT at $X, $Y) is not whole on the screen"
}

"$wine" "$folder/velmarin.exe" 2>"$out/velmarin.stderr" &
pid=$!
xclip_pid=
trap 'kill $pid $xclip_pid 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true' EXIT
wid=$(focus_velmarin)
whole_on_screen "$wid" "the main window"
[ "$WIDTH x $HEIGHT" = "1188 x 744" ] || fail "the main window is $WIDTH × $HEIGHT, not twice 594 × 372"
type_inputs 78,3 100 38,6 40,7 0,894 0,106 78,15 1013,25
xdotool key ctrl+b
sleep 1.5
"$grab" "$out/diagram.png"

sed -e 's/;/\t/g' "$here/../measured/data/ethanol-wasser.csv" > "$out/block.txt"
paste_measured_points "$out/block.txt"
whole_on_screen "$(xdotool getactivewindow)" "Messwerte"
"$grab" "$out/messwerte.png"
xdotool key Return
wait_active '^Velmarin$' >/dev/null

xdotool key F1
help=$(wait_active 'Hilfe')
whole_on_screen "$help" "the help"
"$grab" "$out/help.png"
echo "at 200 %: every window whole on the screen"
