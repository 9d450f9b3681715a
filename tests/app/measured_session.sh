#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measured points in a real X display under openbox on a German desktop, as a student enters
# them: a block copied from a spreadsheet put on the clipboard by another program (xclip),
# "Messwerte …" opened from the keyboard, Ctrl+V into the table, Alt+P ("Anpassen"), OK; the run
# with the points and the fitted lines; changes in the dialog thrown away after its question;
# the report copied with Ctrl+C must equal the batch tool's with the same points as a file (the section
# "Messwerte" with every deviation). Then closing ("Beenden", the last entry of "Programm")
# asks "Sitzung speichern?", and "Verwerfen" ends the program. Leaves screenshots in OUTPUT_FOLDER.
# Usage: measured_session.sh VELMARIN VELMARIN_REPORT GRAB_SCREEN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 report=$2 grab=$3 out=$4
mkdir -p "$out"
in_x_session 1024x768x24 "$0" "$@"

start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

# The block as LibreOffice Calc copies it: tab-separated, decimal commas, a header; ethanol (1)
# – water (2) at 1013,25 mbar from Perry's table (the test data's file), one point measured at
# 990 mbar, one with y alone.
# (The file's line "0,48;0,34;79,7" measured at 990 mbar instead, "0,603;0,388;80,7" without x.)
sed -e 's/^0,48;0,34;79,7$/0,48;0,34;79,1;990/' -e 's/^0,603;0,388;/;0,388;/' -e 's/;/\t/g' \
    "$(dirname "$0")/../measured/data/ethanol-wasser.csv" > "$out/block.txt"
ethanol_water=(78,3 100 38,6 40,7 0,894 0,106 78,15 1013,25)
"$app" 2>"$out/velmarin.stderr" &
pid=$!
xclip_pid=
trap 'kill $pid $xclip_pid 2>/dev/null || true' EXIT
focus_velmarin >/dev/null
type_inputs "${ethanol_water[@]}"

paste_measured_points "$out/block.txt"
"$grab" "$out/dialog-pasted.png"
xdotool key Return # the dialog's default button: OK
wait_active '^Velmarin$' >/dev/null

xdotool key ctrl+b
sleep 1
"$grab" "$out/diagram-with-points.png"
# The dialog again: now with T at p0 and the deviations; Escape leaves it unchanged.
xdotool key F10 Right Down Up Return
wait_active '^Messwerte$' >/dev/null
"$grab" "$out/dialog-deviations.png"
xdotool key Escape
wait_active '^Velmarin$' >/dev/null

# Changes thrown away: Entf empties a cell, Escape asks, and the default answer (Return) keeps
# them; a while later Escape asks again and "Verwerfen" (Alt+V) closes the dialog. The keys are
# back in the main window, as the report's Ctrl+C below needs them (closed in the same moment as
# the question, the dialog once left openbox with no window to give them to).
xdotool key F10 Right Down Up Return
dialog=$(wait_active '^Messwerte$')
xdotool key Delete Escape
[ -n "$(wait_other_window "$dialog")" ] || fail "Escape with a changed point asked nothing"
xdotool key Return
for _ in $(seq 50); do [ "$(xdotool getactivewindow)" = "$dialog" ] && break; sleep 0.1; done
[ "$(xdotool getactivewindow)" = "$dialog" ] || fail "Return did not keep the dialog"
sleep 8
xdotool key Escape
for _ in $(seq 50); do [ "$(xdotool getactivewindow)" != "$dialog" ] && break; sleep 0.1; done
xdotool key alt+v
wait_active '^Velmarin$' >/dev/null

# The batch tool with the same points as a file.
sed 's/\t/;/g' "$out/block.txt" > "$out/messung.csv"
"$report" --locale de_DE --measured "$out/messung.csv" --fit \
    78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25 > "$out/expected.txt"
kill $xclip_pid 2>/dev/null || true
copy_equals "$out/expected.txt" "$out/clipboard.txt"
grep -q '^Messpunkte	15' "$out/clipboard.txt" || fail "the section Messwerte is missing"
grep -q '^——————— Anpassung (van Laar) ———————' "$out/clipboard.txt" ||
    fail "the section Anpassung is missing"
echo "the report with its section Messwerte equals the batch tool's:"
sed -n '/Messwerte/,$p' "$out/clipboard.txt"

# Closing asks for the unsaved work; "Verwerfen" ends the program. "Programm" opens at its first
# entry; Up goes round to "Beenden".
main=$(xdotool getactivewindow)
xdotool key F10 Down Up Return
[ -n "$(wait_other_window "$main")" ] || fail "closing with unsaved work asked nothing"
sleep 0.3
"$grab" "$out/question.png"
xdotool key alt+v
ends_cleanly $pid Verwerfen
trap - EXIT
echo "the measured-points session passed"
