#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End to end in a real X display under a window manager (openbox), on a desktop with the given
# locale, typed with xdotool as a user types; the test never focuses a window itself: the
# window manager hands the focus on as on every desktop. On the German desktop a whole
# session: run the minimum azeotrope, copy it and compare with the batch tool; look at the
# window-manager hints; open the save dialog; type into the covered mask and run again
# unchanged; overtype a mixture with failed points and answer the warnings (Escape does
# nothing, then "i" each time), copy and compare; run it again and stop at the first warning
# with "a", copy and compare; save onto a FIFO nobody reads; open the about box from the
# keyboard; quit through the menu. On the English desktop the first run and copy.
# Leaves screenshots in OUTPUT_FOLDER.
# Usage: end_to_end.sh VELMARIN VELMARIN_REPORT GRAB_SCREEN OUTPUT_FOLDER LOCALE
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 report=$2 grab=$3 out=$4 locale=$5
mkdir -p "$out"

# A desktop's locale is a real one: without it the C library would quietly use "C".
if ! locale -a | grep -qix "$(echo "$locale" | sed 's/UTF-8$/utf8/')"; then
    echo "the C-library locale $locale is missing; bash scripts/setup.sh makes it" >&2
    exit 1
fi
in_x_session 800x600x24 "$0" "$@"

start_window_manager
export QT_QPA_PLATFORM=xcb LANG=$locale LC_ALL=$locale LANGUAGE=${locale%%_*}
qt_locale=${locale%%.*}
german() { [ "${qt_locale%%_*}" = de ]; }
# Numbers as the user types them: with the desktop's decimal separator.
typed() { if german; then echo "${1//./,}"; else echo "$1"; fi; }


"$app" 2>"$out/velmarin.stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

wid=$(focus_velmarin)
type_numbers() { # numbers with a decimal point, typed with the desktop's separator
    local v typed_values=()
    for v in "$@"; do typed_values+=("$(typed "$v")"); done
    type_inputs "${typed_values[@]}"
}
copy_and_compare() { # NAME BATCH-ARGS...: Ctrl+C, then the clipboard must equal the tool's report
    local name=$1
    shift
    "$report" --locale "$qt_locale" "$@" > "$out/$name.expected.txt"
    copy_equals "$out/$name.expected.txt" "$out/$name.clipboard.txt"
    echo "$name: the clipboard equals the batch tool's report"
}

minimum=(78.3 100 38.6 40.7 0.89 0.11 78.2 1000)
type_numbers "${minimum[@]}"
"$grab" "$out/filled.png"
xdotool key ctrl+b
sleep 1
"$grab" "$out/diagram.png"
copy_and_compare minimum "${minimum[@]}"
# Both are the report as checked in, whose rows agree with the sweep's 60-digit reference rows.
if german; then
    cmp "$out/minimum.expected.txt" "$(dirname "$0")/../report/data/minimum-azeotrope.de.report.txt" ||
        fail "the report of the minimum azeotrope differs from tests/report/data's"
fi
german || { kill -0 $pid || fail "the program ended unexpectedly"; exit 0; }

# A fixed-size window: the window manager is offered neither resizing nor maximising.
hints=$(xprop -id "$wid" _MOTIF_WM_HINTS)
functions=$(echo "$hints" | sed -n 's/.*= *[^,]*, *\([^,]*\),.*/\1/p')
echo "window-manager hints: $hints"
[ $(( functions & 2 )) -eq 0 ] || fail "the window manager may resize the window ($hints)"
[ $(( functions & 16 )) -eq 0 ] || fail "the window manager may maximise the window ($hints)"

# The save dialog comes from Qt and speaks the desktop's language.
xdotool key ctrl+s
sleep 1
"$grab" "$out/save-dialog.png"
xdotool key Escape
wait_active '^Velmarin$' >/dev/null

# Keys typed while the diagram covers the mask change nothing: the next run is the same.
xdotool type --delay 10 "12"
xdotool key Tab
xdotool type --delay 10 "3"
xdotool key ctrl+n
sleep 0.3
xdotool key ctrl+b
sleep 1
copy_and_compare covered "${minimum[@]}"

# Overtype every input with a mixture whose points partly fail (Neu leaves EditT1 selected).
failing=(70 100 38.6 40.7 0.7 0.3 95 1000)
xdotool key ctrl+n
sleep 0.3
type_numbers "${failing[@]}"
xdotool key ctrl+b
wait_active '^Warning$' >/dev/null
xdotool key Escape
sleep 0.3
[ -n "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] ||
    fail "Escape stopped the sweep"
"$grab" "$out/warning.png"
answered=0
while [ -n "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ]; do
    wait_active '^Warning$' >/dev/null
    xdotool key i
    answered=$((answered + 1))
    [ $answered -lt 100 ] || fail "the warnings do not end"
    sleep 0.3
done
echo "answered $answered warnings with &Ignore"
wait_active '^Velmarin$' >/dev/null
copy_and_compare ignored "${failing[@]}"

xdotool key ctrl+n
sleep 0.3
xdotool key ctrl+b
wait_active '^Warning$' >/dev/null
xdotool key a
wait_active '^Velmarin$' >/dev/null
[ -z "$(xdotool search --onlyvisible --name '^Warning$' 2>/dev/null)" ] || fail "a did not abort"
# The rows the aborted run did not reach read as failed points, as the batch tool has them.
copy_and_compare aborted --abort-on-failure "${failing[@]}"

# Saving onto a FIFO that no program reads: a message at once, and the window goes on.
rm -f "$out/fifo.txt"
mkfifo "$out/fifo.txt"
xdotool key ctrl+s
dialog=$(wait_active '.')
[ "$dialog" != "$wid" ] || fail "Ctrl+S opened no save dialog"
xdotool key ctrl+a
xdotool type --delay 5 "$out/fifo.txt"
xdotool key Return
# Qt's own question whether to replace the file, in the desktop's language: "Ja".
wait_active '.' >/dev/null
sleep 0.3
xdotool key alt+j
started=$(date +%s%N)
for _ in $(seq 50); do
    box=$(xdotool getactivewindow 2>/dev/null || true)
    [ -n "$box" ] && [ "$box" != "$wid" ] && [ "$box" != "$dialog" ] &&
        [ "$(xdotool getwindowname "$box")" = Velmarin ] && break
    box=
    sleep 0.1
done
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
[ -n "$box" ] || fail "no message after saving onto a FIFO without reader"
echo "the FIFO's message came after $elapsed ms"
[ "$elapsed" -lt 3000 ] || fail "saving onto a FIFO without reader blocked the window"
"$grab" "$out/fifo-message.png"
xdotool key Return
# The message box is titled "Velmarin" too: wait for the window itself, as the window manager
# hands the focus back once the box has closed.
for _ in $(seq 50); do
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$wid" ] && break
    sleep 0.1
done
[ "$(xdotool getactivewindow)" = "$wid" ] || fail "the focus did not come back to the window"

# The about box from the keyboard: F10 marks the first menu, arrows reach "  ? ", Down opens it
# at "Hilfe", Down again "Info", Enter.
xdotool key F10 Right Right Right Right Down Down Return
wait_active '^Info$' >/dev/null
"$grab" "$out/about.png"
xdotool key Return
sleep 0.3
[ -z "$(xdotool search --onlyvisible --name '^Info$' 2>/dev/null)" ] || fail "Return did not close the about box"

# "Beenden" from the keyboard (the last entry of "Programm": Down opens it at its first, Up goes
# round) asks for the unsaved inputs; "Verwerfen" ends the program.
main=$(wait_active '^Velmarin$')
xdotool key F10 Down Up Return
[ -n "$(wait_other_window "$main")" ] || fail "closing with unsaved inputs asked nothing"
xdotool key alt+v
ends_cleanly $pid Beenden
trap - EXIT
echo "the whole session passed"
