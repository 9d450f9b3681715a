#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on a dark desktop theme, in a real X display: the filled mask under the default
# theme and under qt6ct's "darker" colour scheme with a 12-point desktop font. The client areas
# may differ in at most 0.5 % of their pixels (the caret); the desktop's own boxes do change
# (so the theme was in force). Leaves the screenshots in OUTPUT_FOLDER.
# Usage: desktop_themes.sh VELMARIN GRAB_SCREEN IMAGE_DIFF OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 grab=$2 diff=$3 out=$4
mkdir -p "$out"

in_x_session 800x600x24 "$0" "$@"
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

# qt6ct's configuration, in a folder of the test's own.
mkdir -p "$out/config/qt6ct"
cat > "$out/config/qt6ct/qt6ct.conf" <<'CONF'
[Appearance]
color_scheme_path=/usr/share/qt6ct/colors/darker.conf
custom_palette=true
style=Fusion

[Fonts]
fixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"
general="DejaVu Sans,12,-1,5,50,0,0,0,0,0"
CONF


session() { # NAME [ENV...]: the information box of "Starten", then the filled mask
    local name=$1
    shift
    env "$@" "$app" 2>"$out/$name.stderr" &
    local pid=$!
    local wid
    wid=$(focus_velmarin)
    xdotool key ctrl+b
    local box
    box=$(find_window '^Information$')
    [ -n "$box" ] || fail "no information box ($name)"
    sleep 0.3
    "$grab" "$out/$name-box.png"
    window_geometry "$box"
    echo "$X $Y $WIDTH $HEIGHT" > "$out/$name-box.geometry"
    wait_active '^Information$' >/dev/null
    xdotool key Return
    wait_active '^Velmarin$' >/dev/null
    type_inputs "${minimum_german[@]}"
    sleep 0.1
    "$grab" "$out/$name.png"
    window_geometry "$wid"
    # The client area: the window's lowest 356 rows.
    echo "$X $((Y + HEIGHT - 356)) 594 356" > "$out/$name.client"
    kill $pid
    wait $pid 2>/dev/null || true
}

session default
session darker XDG_CONFIG_HOME="$out/config" QT_QPA_PLATFORMTHEME=qt6ct

[ "$(cat "$out/default.client")" = "$(cat "$out/darker.client")" ] ||
    fail "the window moved: $(cat "$out/default.client") / $(cat "$out/darker.client")"
read -r x y w h < "$out/default.client"
client=$("$diff" "$out/default.png" "$out/darker.png" "$x" "$y" "$w" "$h")
echo "client area, default against darker theme: $client differ"
percent=$(echo "$client" | sed 's/.*(\([0-9.]*\) %).*/\1/')
awk -v p="$percent" 'BEGIN { exit !(p <= 0.5) }' || fail "the window changed with the theme"

read -r x y w h < "$out/darker-box.geometry"
box=$("$diff" "$out/default-box.png" "$out/darker-box.png" "$x" "$y" "$w" "$h")
echo "the desktop's information box, default against darker theme: $box differ"
percent=$(echo "$box" | sed 's/.*(\([0-9.]*\) %).*/\1/')
awk -v p="$percent" 'BEGIN { exit !(p >= 20) }' || fail "the darker theme was not in force"
