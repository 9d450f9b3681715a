#!/usr/bin/env bash
# End to end in a real X display, on a desktop with the given locale: start the program, type
# the minimum azeotrope with that locale's decimal separator, press Ctrl+B and Ctrl+C, read the
# clipboard from another process and compare it with the batch tool's report. Leaves
# screenshots of the filled-in mask, of the diagram and (German desktop) of the save dialog.
# Usage: end_to_end.sh VELMARIN VELMARIN_REPORT GRAB_SCREEN OUTPUT_FOLDER LOCALE
set -euo pipefail
app=$1 report=$2 grab=$3 out=$4 locale=$5
mkdir -p "$out"

if [ -z "${INSIDE_XVFB:-}" ]; then
    # A desktop's locale is a real one: without it the C library would quietly use "C".
    if ! locale -a | grep -qix "$(echo "$locale" | sed 's/UTF-8$/utf8/')"; then
        echo "the C-library locale $locale is missing; bash scripts/setup.sh makes it" >&2
        exit 1
    fi
    export INSIDE_XVFB=1
    exec xvfb-run -a -s "-screen 0 800x600x24" bash "$0" "$@"
fi

export QT_QPA_PLATFORM=xcb LANG=$locale LC_ALL=$locale LANGUAGE=${locale%%_*}
qt_locale=${locale%%.*}
case $qt_locale in
    de_*) values=(78,3 100 38,6 40,7 0,89 0,11 78,2 1000) ;;
    *) values=(78.3 100 38.6 40.7 0.89 0.11 78.2 1000) ;;
esac

"$app" 2>"$out/velmarin.stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# No window manager runs here: find the window and give it the input focus ourselves.
wid=
for _ in $(seq 50); do
    wid=$(xdotool search --name '^Velmarin$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
done
[ -n "$wid" ] || { echo "the Velmarin window did not appear"; exit 1; }
xdotool windowfocus --sync "$wid"
sleep 0.3

for v in "${values[@]}"; do
    xdotool type --delay 10 "$v"
    xdotool key Tab
done
sleep 0.2
"$grab" "$out/filled.png"
xdotool key ctrl+b
sleep 1
xdotool key ctrl+c
sleep 0.3
"$grab" "$out/diagram.png"

for _ in $(seq 20); do
    xclip -o -selection clipboard > "$out/clipboard.txt" 2>/dev/null && [ -s "$out/clipboard.txt" ] && break
    sleep 0.2
done
"$report" --locale "$qt_locale" 78.3 100 38.6 40.7 0.89 0.11 78.2 1000 > "$out/expected.txt"
if ! cmp -s "$out/expected.txt" "$out/clipboard.txt"; then
    echo "the clipboard differs from velmarin-report's report:"
    diff "$out/expected.txt" "$out/clipboard.txt" | head -20
    exit 1
fi
echo "clipboard equals the batch tool's report ($(wc -l < "$out/clipboard.txt") lines, $locale)"

# The save dialog comes from Qt and speaks the desktop's language.
xdotool key ctrl+s
sleep 1
"$grab" "$out/save-dialog.png"
xdotool key Escape
sleep 0.3
kill -0 $pid || { echo "the program ended unexpectedly"; exit 1; }
