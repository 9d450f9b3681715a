#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What Orca, the screen reader, speaks during a session: the window in a real X display under a
# window manager, an accessibility bus on a session bus of the test's own, Orca with its debug
# log, speech-dispatcher with espeak-ng on a null ALSA device (nothing to hear, nothing to hang
# on). The spoken lines are read from the log ("SPEECH OUTPUT"). Checks that Tab into each
# field of the empty mask speaks its name and limits, a run speaks the diagram with its
# description, Orca's "where am I" speaks the reading cursor's read-out, the warning box speaks
# its text, the diagram is spoken again once the warnings
# are answered, and "Neu" speaks the first field; then a table of cases through the rest of the
# lab task: filled fields with their whole values, pastes in the mask, F10, the Messwerte dialog
# with a file loaded by a typed name, a paste and a refused cell, the help read by caret and
# headings, the print preview.
# Usage: orca_speech.sh VELMARIN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 out=$2
mkdir -p "$out"

in_x_session 800x600x24 "$0" "$@"

# Orca and speech-dispatcher keep their settings in folders of the test's own and their sockets
# in a private runtime folder under /tmp (a socket's path has at most 108 bytes, wherever the
# build tree lies). Both run only for this session bus: Orca through orca_of_its_own.py, which
# neither stops for nor ends any other Orca on the machine, and a speech-dispatcher the test
# starts itself. Everything the test starts is ended by its id; nothing else is touched.
rm -rf "$out/home"
mkdir -p "$out/home/config/speech-dispatcher" "$out/home/orca"
run=$(mktemp -d /tmp/velmarin-orca.XXXXXX)
export HOME=$out/home XDG_CONFIG_HOME=$out/home/config XDG_RUNTIME_DIR=$run
cat > "$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
CONF

started=()
end_started() {
    local p
    [ -z "${orca_pid_file:-}" ] || started+=("$(cat "$orca_pid_file" 2>/dev/null)")
    for p in "${started[@]}"; do [ -z "$p" ] || kill "$p" 2>/dev/null || true; done
    for p in "${started[@]}"; do
        [ -n "$p" ] || continue
        for _ in $(seq 50); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
        kill -KILL "$p" 2>/dev/null || true
    done
    cp -r "$run/speech-dispatcher/log" "$out/speech-dispatcher-log" 2>/dev/null || true
    rm -rf "$run"
}
trap end_started EXIT

start_window_manager
/usr/libexec/at-spi-bus-launcher --launch-immediately &
started+=($!)
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
# speech-dispatcher in the foreground (--run-single), on the runtime folder's socket, where
# Orca's speech client looks for it; it takes its espeak-ng module with it when it ends.
speech-dispatcher --run-single --timeout 0 >"$out/speech-dispatcher.stderr" 2>&1 &
started+=($!)
for _ in $(seq 100); do
    [ -S "$run/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
done
[ -S "$run/speech-dispatcher/speechd.sock" ] ||
    fail "speech-dispatcher did not start ($(tail -3 "$out/speech-dispatcher.stderr"))"
log=$out/orca.log
rm -f "$log"
orca_pid_file=$out/orca.pid
rm -f "$orca_pid_file"
# Orca writes its debug file in blocks; on a terminal it writes each line at once, so it runs
# under script(1), which hands the terminal's output on to the log as it comes.
script -qfc "/usr/bin/python3 '$(cd "$(dirname "$0")" && pwd)/orca_of_its_own.py' '$orca_pid_file' -u '$out/home/orca' --debug-file /dev/stdout" "$log" \
    >"$out/orca.stdout" 2>&1 </dev/null &
started+=($!)
spoken() { grep -a 'SPEECH OUTPUT:' "$log" 2>/dev/null | sed "s/.*SPEECH OUTPUT: '\(.*\)' *[[{].*/\1/"; }
# expect_spoken SINCE TEXT: TEXT is spoken within 20 s among the lines after line SINCE. (Orca
# may take seconds to work through a flood of events on a loaded machine.)
expect_spoken() {
    for _ in $(seq 200); do
        spoken | tail -n +"$(($1 + 1))" | grep -qF -- "$2" && return 0
        sleep 0.1
    done
    echo "spoken since line $1:" >&2
    spoken | tail -n +"$(($1 + 1))" >&2
    fail "Orca did not say: $2"
}
lines() { spoken | wc -l; }
# expect_logged SINCE TEXT: Orca's debug log has TEXT within 20 s after its line SINCE (an event
# Orca received but does not speak, such as the picture's name changing with the cursor).
expect_logged() {
    for _ in $(seq 200); do
        tail -n +"$(($1 + 1))" "$log" | grep -aqF -- "$2" && return 0
        sleep 0.1
    done
    fail "Orca's log does not show: $2"
}
log_lines() { wc -l < "$log"; }
# wait_gone WID: waits up to 5 s until the window WID is no longer shown.
wait_gone() {
    for _ in $(seq 50); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.1
    done
    fail "the window $1 is still shown"
}
# type_values VALUE...: types each value into the focused field and moves on with Tab; the keys
# reach the window in the order they are pressed, so the next key needs no wait.
type_values() {
    local v
    for v in "$@"; do
        xdotool type --delay 10 "$v"
        xdotool key Tab
    done
}
# Orca listens for the desktop's events once it starts its registry (after its first words).
expect_logged 0 'ORCA: Starting registry'
spoken | grep -q . || expect_spoken 0 'Bildschirmleser an'

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$app" 2>"$out/velmarin.stderr" &
pid=$!
started+=($pid)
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
since=$(lines)
xdotool key Tab
expect_spoken "$since" 'Siedepunkt Komponente 1 [°C]'

# A run: the diagram takes the focus and is spoken with its description.
type_values "${minimum_german[@]}"
since=$(lines)
xdotool key ctrl+b
expect_spoken "$since" 'Siedediagramm'
expect_spoken "$since" 'Alle Punkte wurden berechnet.'

# The reading cursor: its read-out is the focused picture's name; Orca's "where am I" (KP_Enter)
# speaks it, the tie line's shares included. (Orca 43 cannot take the name's change itself from
# Qt 6.4's event: it expects the new text, Qt sends the object.)
at=$(log_lines)
xdotool key Right Right
expect_logged "$at" 'accessible-name for [image | x(2) = 0,51'
since=$(lines)
xdotool key KP_Enter
expect_spoken "$since" 'x(2) = 0,51'
expect_spoken "$since" 'Siedepunkt 79,50 °C, y(2) = 0,395' # the report's row 0,51
at=$(log_lines)
xdotool key Up
expect_logged "$at" 'accessible-name for [image | x(2) = 0,51, Siedepunkt 79,50 °C, y(2) = 0,395, Taupunkt 82,64 °C. T = '
since=$(lines)
xdotool key KP_Enter
expect_spoken "$since" 'Flüssigkeit'
at=$(log_lines)
xdotool key Escape
expect_logged "$at" 'accessible-name for [image | Siedediagramm]'

# "Neu": the first field again.
since=$(lines)
xdotool key ctrl+n
expect_spoken "$since" 'Siedepunkt Komponente 1 [°C]'

# Points that fail: the warning box speaks its text; once answered, the diagram is spoken.
type_values 70 100 38,6 40,7 0,7 0,3 95 1000
since=$(lines)
xdotool key ctrl+b
expect_spoken "$since" 'konnte nicht berechnet werden'
while [ -n "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ]; do
    box=$(wait_active '^Warning$')
    last=$(lines)
    xdotool key i
    wait_gone "$box"
done
expect_spoken "$last" 'Siedediagramm'
expect_spoken "$last" 'Punkte konnten nicht berechnet werden, bei x(2) = 0,03'
since=$(lines)
xdotool key ctrl+n
expect_spoken "$since" 'Siedepunkt Komponente 1 [°C]'

# The rest of the lab task, a table of cases: the keys (xdotool key names; "type:TEXT" types a
# text, "clip:TEXT" puts a text on the clipboard first) and what Orca then says. Each case waits
# for Orca's own log line, never for a time. The mask holds the failing run's numbers now.
rm -rf "$out/daten"
mkdir -p "$out/daten"
cp "$(dirname "$0")/../measured/data/ethanol-wasser.csv" "$out/daten/ew.csv"
xclip_pid=
press() {
    local key
    for key in "$@"; do
        case $key in
            type:*) xdotool type --delay 60 "${key#type:}" ;;
            clip:*)
                [ -z "$xclip_pid" ] || kill $xclip_pid 2>/dev/null || true
                printf '%b' "${key#clip:}" | xclip -selection clipboard -i &
                xclip_pid=$!
                started+=($xclip_pid)
                # on the clipboard before the keys that paste it
                for _ in $(seq 50); do
                    [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$(printf '%b' "${key#clip:}")" ] && break
                    sleep 0.1
                done
                ;;
            *) xdotool key "$key" ;;
        esac
    done
}
cases=(
    # A filled field speaks its whole value when Tab brings the keys to it ("10" for 100 was
    # Qt's empty text-attribute runs).
    'Tab|100 ausgewählt'
    'Tab|38,6 ausgewählt'
    # A row of a spreadsheet pasted into the first field fills all eight.
    'shift+Tab shift+Tab clip:78,3\t100\t38,6\t40,7\t0,89\t0,11\t78,2\t1000 ctrl+v|8 Felder ausgefüllt'
    # One number with a point pasted into the first field: the value that landed.
    'clip:78.3 ctrl+a ctrl+v|78,3'
    'clip:abc ctrl+a ctrl+v|nicht übernommen'
    # F10 then Right: the menu entries, as with a lone Alt.
    'F10|Programm'
    'Right|Berechnung'
    # A menu item says its shortcut.
    'Down Up Up|Starten Strg+B'
    'Down|Messwerte …'
    'Return|Tabelle'
    # A point pasted, a refused cell.
    'clip:0,5\t0,35\t79,9\t\n ctrl+v|1 Messpunkt übernommen'
    'F2 ctrl+a type:1,5 Return|liegt nicht zwischen 0 und 1'
    # "Kalibrierung …" (Alt+K) is heard with its table of standards; Escape hands the keys back
    # to the table of points.
    'alt+k|Kalibrierung'
    'Tab|Zeile hinzufügen'
    'Escape|Tabelle'
    # The summary is read again with Tab.
    'Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab|Zusammenfassung'
    # The fit's switch by its letter, which gives it the keys: its new state is heard with the
    # fit in brief. Strg+Z there says what it took back (the paste), and Orca stays on the
    # switch ("where am I"); so in the fit's text with Strg+Umschalt+Z.
    'alt+p|Koeffizienten anpassen: an'
    'ctrl+z|Rückgängig: '
    'KP_Enter|Koeffizienten anpassen'
    'Tab Tab Tab Tab Tab Tab Tab Tab|Anpassung'
    'ctrl+shift+z|Wiederhergestellt: '
    'KP_Enter|Anpassung'
    'alt+p|Koeffizienten anpassen: aus'
    'Return|Velmarin Rahmen'
    # The run; the help read by caret and heading; the print preview.
    # The run's result at once: after the keys' echo and a few lines of the field it leaves
    # ("Text ist nicht mehr ausgewählt.": measured, line 2 to 5), not after a flood.
    'ctrl+b|Siedediagramm|10'
    'F1|Suchen'
    'Tab|Dokumenten-Rahmen'
    'h|Die acht Eingaben, Überschrift Ebene 2'
    'Down|Feld'
    # Each closed window hands the keys back through the window manager before the next key.
    'Escape|Velmarin Rahmen'
    # "Programm" opens at "Öffnen …"; "Beenden" with inputs not saved asks, the question is
    # heard, and "Abbrechen" hands the keys back.
    'F10 Down|Öffnen'
    'Up Return|Sitzung speichern'
    'alt+a|Velmarin Rahmen'
    # The protocol's head: the dialog's fields by their labels; Escape hands the keys back.
    'F10 Right Right Down Up|Protokoll als PDF'
    'Return|Titel'
    'Tab|Namen, Gruppe'
    # "Weiter" leads to the file dialog; given up there, the keys come back to the window.
    'Return|Dateiname'
    'Escape|Velmarin Rahmen'
    'ctrl+p|Druckvorschau'
    'Tab|Schließen'
    'Tab|Vorschau der Seite'
    'Tab|Größe'
    # Its size heard, and each change.
    'Down|Seitenbreite'
    'Tab|Querformat'
    'Tab|Drucken'
    # "Laden …" with a typed name and Enter: back in the dialog, the result spoken. Last:
    # typing in Qt's file dialog floods Orca, and the accessibility registry then holds keys.
    'Escape|Velmarin Rahmen'
    'F10 Right Down Up Return|Tabelle'
    'alt+l|Dateiname'
    "ctrl+a type:$out/daten/ew.csv Return|15 Messpunkte aus „ew.csv“ geladen"
    # "verwenden" says its state, Space the new one first.
    'Right Right Right Right Right Right Right|Kontrollkästchen, ausgewählt'
    'space|Zeile 1 verwenden: nicht ausgewählt'
    # Strg+Z in the table says what it took back; the keys are still on the cell, heard with
    # its state back; Strg+Umschalt+Z brings the change back alike.
    'ctrl+z|Kontrollkästchen, ausgewählt ¦ Rückgängig: „verwenden“ in Zeile 1'
    'ctrl+shift+z|Kontrollkästchen, nicht ausgewählt ¦ Wiederhergestellt: „verwenden“ in Zeile 1'
    # The save dialog says its folder with the name field, and a save where the file went.
    "alt+s|Dateiname ¦ Ordner: $out/daten"
    "ctrl+a type:$out/daten/gespeichert.csv Return|„gespeichert.csv“ in $out/daten gespeichert"
    # Taken with the fit: each view's description names the fitted lines and the points.
    'alt+p|Koeffizienten anpassen: an'
    'alt+o|Gestrichelt die Linien der angepassten Koeffizienten, A12 = '
    'F10 Right Right Right|Ansicht'
    'Down Down Return|15 Messpunkte als Marken'
    'F10 Right Right Right|Ansicht'
    'Down Down Down|Aktivitätskoeffizienten'
    'Return|mit ihnen erreicht gamma 1'
)
for entry in "${cases[@]}"; do
    keys=${entry%%|*} said=${entry#*|} within=
    # "KEYS|TEXT|N": TEXT is among the first N lines Orca speaks after the keys (their echo
    # included), not after a flood of others.
    if [[ $said == *"|"* ]]; then
        within=${said##*|} said=${said%|*}
    fi
    since=$(lines)
    # shellcheck disable=SC2086 # the keys are words on purpose
    press $keys
    # "TEXT ¦ TEXT": each is spoken after the keys.
    while [[ $said == *" ¦ "* ]]; do
        expect_spoken "$since" "${said%% ¦ *}"
        said=${said#* ¦ }
    done
    expect_spoken "$since" "$said"
    if [ -n "$within" ]; then
        at=$(spoken | tail -n +"$((since + 1))" | grep -nF -- "$said" | head -1 | cut -d: -f1)
        [ "$at" -le "$within" ] ||
            fail "\"$said\" came as line $at after $keys, not within $within"
        echo "\"$said\": line $at of Orca's speech after $keys"
    fi
done
xdotool key Escape

# A field that drops its selection as the keys leave it says nothing of it: Orca said "Text ist
# nicht mehr ausgewählt" after every Tab out of a filled field and on F10.
left=$(spoken | grep -B1 -x 'Text ist nicht mehr ausgewählt.' | grep -cxE 'Tab |Umschalt links |Programm.' || true)
[ "$left" -eq 0 ] || fail "Orca said \"Text ist nicht mehr ausgewählt\" $left times as the keys left a field"

spoken > "$out/spoken.txt"
echo "Orca's spoken lines are in $out/spoken.txt"
