#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the screen reader, speaks during a session: the window in a real X display under a
# window manager, an accessibility bus on a session bus of the test's own, Orca with its debug
# log, speech-dispatcher with espeak-ng on a null ALSA device (nothing to hear, nothing to hang
# on). The spoken lines are read from the log ("SPEECH OUTPUT"). Checks that Tab into each
# field of the empty mask speaks its name and limits, a run speaks the diagram with its
# description, Orca's "where am I" speaks the reading cursor's read-out, the warning box speaks
# its text, the diagram is spoken again once the warnings
# are answered, and "Neu" speaks the first field.
# Usage: orca_speech.sh VELMARIN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 out=$2
mkdir -p "$out"

in_x_session 800x600x24 "$0" "$@"

# Orca and speech-dispatcher keep their settings and sockets in folders of the test's own; a
# speech-dispatcher left from an earlier run (of this or another build) goes first.
leftovers="/$(basename "$out")/home/"
pkill -f -- "$leftovers" 2>/dev/null || true
rm -rf "$out/home"
mkdir -p "$out/home/config/speech-dispatcher" "$out/home/run" "$out/home/orca"
chmod 700 "$out/home/run"
export HOME=$out/home XDG_CONFIG_HOME=$out/home/config XDG_RUNTIME_DIR=$out/home/run
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
CONF

start_window_manager
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
log=$out/orca.log
rm -f "$log"
# Orca writes its debug file in blocks; on a terminal it writes each line at once, so it runs
# under script(1), which hands the terminal's output on to the log as it comes.
script -qfc "orca --replace -u '$out/home/orca' --debug-file /dev/stdout" "$log" \
    >"$out/orca.stdout" 2>&1 </dev/null &
orca=$!
# Orca, and the speech-dispatcher it spawns (which would outlive the session), go with the test.
trap 'kill $orca $launcher ${pid:-} 2>/dev/null; sleep 0.5; pkill -f -- "$leftovers" 2>/dev/null || true' EXIT
spoken() { grep -a 'SPEECH OUTPUT:' "$log" 2>/dev/null | sed "s/.*SPEECH OUTPUT: '\(.*\)' *[[{].*/\1/"; }
# expect_spoken SINCE TEXT: TEXT is spoken within 10 s among the lines after line SINCE.
expect_spoken() {
    for _ in $(seq 100); do
        spoken | tail -n +"$(($1 + 1))" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    echo "spoken since line $1:" >&2
    spoken | tail -n +"$(($1 + 1))" >&2
    fail "Orca did not say: $2"
}
lines() { spoken | wc -l; }
for _ in $(seq 100); do
    spoken | grep -q . && break
    sleep 0.1
done
spoken | grep -q . || fail "Orca did not start ($(tail -3 "$out/orca.stdout"))"

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$app" 2>"$out/velmarin.stderr" &
pid=$!
focus_velmarin >/dev/null
expect_spoken 0 'Siedepunkt Komponente 1 [°C]'

# Tab into each field of the empty mask: its name and limits, also on the first pass.
names=('Siedepunkt Komponente 2 [°C]' 'Verdampfungsenthalpie Komponente 1 [kJ/mol]'
    'Verdampfungsenthalpie Komponente 2 [kJ/mol]' 'Molenbruch Azeotrop Komponente 1 [-]'
    'Molenbruch Azeotrop Komponente 2 [-]' 'Siedepunkt Azeotrop [°C]' 'Außendruck [mbar]')
for name in "${names[@]}"; do
    since=$(lines)
    xdotool key Tab
    expect_spoken "$since" "$name"
    expect_spoken "$since" 'Werte von '
done
xdotool key Tab
sleep 0.5

# A run: the diagram takes the focus and is spoken with its description.
type_inputs "${minimum_german[@]}"
since=$(lines)
xdotool key ctrl+b
expect_spoken "$since" 'Siedediagramm'
expect_spoken "$since" 'Alle Punkte wurden berechnet.'

# The reading cursor: its read-out is the focused picture's name; Orca's "where am I" (KP_Enter)
# speaks it, the tie line's shares included. (Orca 43 cannot take the name's change itself from
# Qt 6.4's event: it expects the new text, Qt sends the object.)
sleep 1
xdotool key Right Right
sleep 0.5
since=$(lines)
xdotool key KP_Enter
expect_spoken "$since" 'x(2) = 0,51'
expect_spoken "$since" 'Siedepunkt 79,50 °C, y(2) = 0,395' # the report's row 0,51
xdotool key Up
sleep 0.5
since=$(lines)
xdotool key KP_Enter
expect_spoken "$since" 'Flüssigkeit'
xdotool key Escape
sleep 0.5

# "Neu": the first field again.
since=$(lines)
xdotool key ctrl+n
expect_spoken "$since" 'Siedepunkt Komponente 1 [°C]'

# Points that fail: the warning box speaks its text; once answered, the diagram is spoken.
type_inputs 70 100 38,6 40,7 0,7 0,3 95 1000
since=$(lines)
xdotool key ctrl+b
expect_spoken "$since" 'konnte nicht berechnet werden'
while [ -n "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ]; do
    wait_active '^Warning$' >/dev/null
    last=$(lines)
    xdotool key i
    sleep 0.3
done
expect_spoken "$last" 'Siedediagramm'
expect_spoken "$last" 'Punkte konnten nicht berechnet werden, bei x(2) = 0,03'
since=$(lines)
xdotool key ctrl+n
expect_spoken "$since" 'Siedepunkt Komponente 1 [°C]'

spoken > "$out/spoken.txt"
echo "Orca's spoken lines are in $out/spoken.txt"
