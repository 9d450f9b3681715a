#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows window program under Wine, in a real X display under openbox on a German desktop,
# typed with xdotool as a student types, from the folder the zip and the installer hold: the
# ethanol-water mask, "Starten" (Ctrl+B), and the diagram's pixels equal to the Linux window's
# after the same keys (both draw text through FreeType, and the diagram is the program's own
# raster); Ctrl+C puts the report on the clipboard, which X hands to xclip, equal to the Linux
# batch tool's; the report saved through Windows' own file dialog into a folder with umlauts;
# the measured points pasted into "Messwerte …" from the clipboard (xclip, as Calc copies them)
# with a fit, the report with them equal to the Linux tool's; the diagram saved as PNG, equal
# to the Linux window's file after the same keys; the protocol as PDF, which pdftotext and pdftoppm read. Leaves
# screenshots in OUT.
# Usage: window_under_wine.sh WINDOWS_FOLDER LINUX_APP LINUX_REPORT GRAB IMAGE_DIFF OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../app/x_session.sh
source "$here/../app/x_session.sh"
folder=$1 linux_app=$2 report=$3 grab=$4 diff_tool=$5 out=$6
mkdir -p "$out"
in_x_session 1024x768x24 "$0" "$@"
# shellcheck source=wine_prefix.sh
source "$here/wine_prefix.sh"
start_window_manager
make_prefix "$out/prefix"
unset WINEPATH

# save_through_windows_dialog PATH OVER KEYS...: the keys open Windows' own file dialog over the
# window OVER; there the name field's proposal is replaced by PATH as a Windows path (Wine's
# field knows no Ctrl+A: End, then Shift+Home) and Return saves; waits for the window to have
# the keys again and for the file. A letter outside the keyboard's map, an umlaut, needs a
# moment for Wine to see the key xdotool maps it to: typed slowly.
save_through_windows_dialog() {
    local path=$1 over=$2 dialog
    shift 2
    xdotool key "$@"
    dialog=$(wait_other_window "$over")
    [ -n "$dialog" ] || fail "$* opened no file dialog"
    sleep 0.5
    "$grab" "$out/windows-dialog-$(basename "$path").png"
    xdotool key End shift+Home BackSpace
    xdotool type --delay 60 "$("$wine" winepath -w "$path" | tr -d '\r')"
    xdotool key Return
    back_from_windows_dialog "$dialog"
    for _ in $(seq 50); do [ -s "$path" ] && break; sleep 0.2; done
    [ -s "$path" ] || fail "nothing was saved as $path"
}

# back_from_windows_dialog: once Windows' own file dialog has closed, the window has the keys
# again. Under Wine the dialog's X window goes without openbox giving the focus back (on
# Windows the system activates the owner; Qt's own dialogs hand it back under Wine too, as the
# Messwerte dialog shows): the student clicks the window's title bar, as under Wine one does.
back_from_windows_dialog() { # DIALOG: the dialog's window id
    for _ in $(seq 50); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || break
        sleep 0.1
    done
    window_geometry "$wid"
    for _ in $(seq 20); do
        sleep 0.5
        [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$wid" ] && return 0
        # (a progress box over the window, the protocol's, has the keys while it is there)
        [ -n "$(xdotool search --onlyvisible --name '^Velmarin$' 2>/dev/null | grep -vx "$wid")" ] &&
            continue
        xdotool mousemove $((X + WIDTH / 2)) $((Y - 8)) click 1
    done
    "$grab" "$out/keys-not-back.png"
    fail "the window did not get the keys back after Windows' file dialog (active:" \
        "$(xdotool getactivewindow getwindowname 2>/dev/null || echo none))"
}

ethanol_water=(78,3 100 38,6 40,7 0,894 0,106 78,15 1013,25)
mask=(78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25)
# The diagram below the menu bar, in the window's own coordinates.
diagram_area=(0 24 594 348)

# The reference: the Linux window after the same keys.
QT_QPA_PLATFORM=xcb "$linux_app" 2>"$out/linux.stderr" &
linux_pid=$!
trap 'kill $linux_pid 2>/dev/null || true' EXIT
linux_wid=$(focus_velmarin)
type_inputs "${ethanol_water[@]}"
xdotool key ctrl+b
sleep 1.5
window_geometry "$linux_wid"
"$grab" "$out/linux-diagram.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
# The measured points as Calc copies them, with a fit, and the picture saved through Qt's dialog.
sed -e 's/;/\t/g' "$here/../measured/data/ethanol-wasser.csv" > "$out/block.txt"
paste_measured_points "$out/block.txt"
xdotool key Return
wait_active '^Velmarin$' >/dev/null
kill $xclip_pid 2>/dev/null || true
xdotool key ctrl+b
sleep 2
xdotool key F10 Right Right Down Down Down Down Return
[ -n "$(wait_other_window "$linux_wid")" ] || fail "the Linux window's Diagramm speichern opened no dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 5 "$out/linux-siedediagramm.png"
xdotool key Return
for _ in $(seq 30); do [ -s "$out/linux-siedediagramm.png" ] && break; sleep 0.2; done
kill $linux_pid
wait $linux_pid 2>/dev/null || true

# The Windows program, started as from the Start menu.
"$wine" "$folder/velmarin.exe" 2>"$out/velmarin.stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true' EXIT
wid=$(focus_velmarin)
type_inputs "${ethanol_water[@]}"
"$grab" "$out/windows-mask.png"
xdotool key ctrl+b
sleep 1.5
"$grab" "$out/windows-diagram-screen.png"
window_geometry "$wid"
"$grab" "$out/windows-diagram.png" "$X" "$Y" "$WIDTH" "$HEIGHT"
differing=$("$diff_tool" "$out/linux-diagram.png" "$out/windows-diagram.png" "${diagram_area[@]}")
echo "the diagram, Windows against Linux: $differing pixels differ"
[ "${differing%% *}" = 0 ] || fail "the Windows window's diagram differs from the Linux window's"

# The hints: a fixed-size window offers no maximising (Wine turns the window's style into them).
hints=$(xprop -id "$wid" _MOTIF_WM_HINTS)
functions=$(echo "$hints" | sed -n 's/.*= *[^,]*, *\([^,]*\),.*/\1/p')
[ $(( functions & 16 )) -eq 0 ] || fail "the window manager may maximise the window ($hints)"

# Wine hands the clipboard's text to X with Unix line ends (Windows programs pasting it get the
# CR LF the program put there).
"$report" --locale de_DE "${mask[@]}" | tr -d '\r' > "$out/expected.txt"
copy_equals "$out/expected.txt" "$out/clipboard.txt"
echo "the report on the clipboard equals the Linux tool's"

# Saved through Windows' own dialog, its name typed as a Windows path.
# (xdotool types a capital umlaut into Wine as a small one: the folder's name is small)
folder_of_work="$out/übung gruppe 3"
rm -rf "$folder_of_work"
mkdir -p "$folder_of_work"
saved=$folder_of_work/bericht.txt
save_through_windows_dialog "$saved" "$wid" ctrl+s
"$report" --locale de_DE --output "$out/expected-saved.txt" "${mask[@]}"
cmp "$out/expected-saved.txt" "$saved" || fail "the saved report differs from the Linux tool's"
echo "the report saved through Windows' dialog equals the Linux tool's file (Windows-1252, CR LF)"

# Measured points pasted from the clipboard, as Calc copies them, with a fit.
paste_measured_points "$out/block.txt"
trap 'kill $pid $xclip_pid 2>/dev/null || true; "$wineserver" -k 2>/dev/null || true' EXIT
"$grab" "$out/windows-measured-pasted.png"
xdotool key Return
wait_active '^Velmarin$' >/dev/null
xdotool key ctrl+b
sleep 2
"$grab" "$out/windows-diagram-with-points.png"
xdotool key F10 Right Down Up Return
wait_active '^Messwerte$' >/dev/null
sleep 0.5
"$grab" "$out/windows-measured-fit.png"
xdotool key Escape
wait_active '^Velmarin$' >/dev/null
kill $xclip_pid 2>/dev/null || true
sed 's/\t/;/g' "$out/block.txt" > "$out/messung.csv"
"$report" --locale de_DE --measured "$out/messung.csv" --fit "${mask[@]}" | tr -d '\r' \
    > "$out/expected-fit.txt"
copy_equals "$out/expected-fit.txt" "$out/clipboard-fit.txt"
grep -q '^——————— Anpassung (van Laar) ———————' "$out/clipboard-fit.txt" ||
    fail "the section Anpassung is missing"
echo "the report with the points and the fit equals the Linux tool's"

# The diagram as PNG ("Diagramm speichern …", the fourth entry of "Ergebnis").
picture=$folder_of_work/siedediagramm.png
save_through_windows_dialog "$picture" "$wid" F10 Right Right Down Down Down Down Return
cmp -s "$out/linux-siedediagramm.png" "$picture" ||
    fail "the saved picture differs from the Linux window's: $("$diff_tool" "$out/linux-siedediagramm.png" "$picture" 0 0 1188 760)"
echo "the diagram saved as PNG equals the Linux window's file byte for byte"

# The protocol as PDF (the last entry of "Ergebnis"): its head's dialog, then the file's.
protocol=$folder_of_work/protokoll.pdf
xdotool key F10 Right Right Down Up Return
head=$(wait_other_window "$wid")
[ -n "$head" ] || fail "Protokoll als PDF asked nothing"
save_through_windows_dialog "$protocol" "$head" Return
pdftotext "$protocol" "$out/protokoll.txt" || fail "pdftotext cannot read the protocol"
grep -q 'Anpassung' "$out/protokoll.txt" || fail "the protocol has no fit: $(head -5 "$out/protokoll.txt")"
grep -q '78,15' "$out/protokoll.txt" || fail "the protocol lacks the inputs"
pdftoppm -r 60 -png -f 1 -l 1 "$protocol" "$out/protokoll"
echo "the protocol, $(pdfinfo "$protocol" | awk '/^Pages:/ {print $2}') pages, read by pdftotext and pdftoppm"

# Closing asks for the unsaved session; "Verwerfen" ends the program.
xdotool key F10 Down Up Return
[ -n "$(wait_other_window "$wid")" ] || fail "closing with unsaved work asked nothing"
sleep 0.3
"$grab" "$out/windows-question.png"
xdotool key alt+v
ends_cleanly $pid Verwerfen
trap - EXIT
echo "the window under Wine passed"
