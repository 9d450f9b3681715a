#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A session file opened as a file manager opens it — "velmarin FILE.velmarin" — in a real X
# display under openbox: the window fills its mask, points and fit from the file the batch tool
# wrote with --save-session, runs at once, and the report copied with Ctrl+C equals the batch
# tool's run of the same file (--session). A broken file named on the command line says why in
# a box and leaves an empty window to work in. Leaves screenshots in OUTPUT_FOLDER.
# Usage: session_file.sh VELMARIN VELMARIN_REPORT GRAB_SCREEN OUTPUT_FOLDER
set -euo pipefail
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
app=$1 report=$2 grab=$3 out=$4
mkdir -p "$out"
in_x_session 1024x768x24 "$0" "$@"

start_window_manager
export QT_QPA_PLATFORM=xcb LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

"$report" --locale de_DE --measured "$(dirname "$0")/../measured/data/ethanol-wasser.csv" --fit \
    --save-session "$out/labor.velmarin" 78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25 \
    > /dev/null
"$report" --locale de_DE --session "$out/labor.velmarin" > "$out/expected.txt"
grep -q '^——————— Anpassung (van Laar) ———————' "$out/expected.txt" ||
    fail "the batch tool's run of the session has no fit"

"$app" "$out/labor.velmarin" 2>"$out/velmarin.stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
focus_velmarin >/dev/null
sleep 1 # the run and its fit, beside the window
"$grab" "$out/opened.png"
copy_equals "$out/expected.txt" "$out/clipboard.txt"
echo "the session opened from the command line gives the batch tool's report"
kill $pid
wait $pid 2>/dev/null || true

# A broken file: the box names it and the reason; OK leaves the empty window.
head -c 100 "$out/labor.velmarin" > "$out/kaputt.velmarin"
"$app" "$out/kaputt.velmarin" 2>"$out/velmarin.stderr" &
pid=$!
# The window and the box over it, both titled Velmarin, whichever shows first; the box has the
# keys.
windows=
for _ in $(seq 50); do
    windows=$(xdotool search --onlyvisible --name '^Velmarin$' 2>/dev/null || true)
    [ "$(echo "$windows" | grep -c .)" -ge 2 ] && break
    sleep 0.1
done
[ "$(echo "$windows" | grep -c .)" -ge 2 ] || fail "no box over the window"
sleep 0.5
box=$(xdotool getactivewindow)
main=$(echo "$windows" | grep -vx "$box" | head -1)
"$grab" "$out/broken.png"
xdotool key Return
sleep 0.3
[ "$(wait_active '^Velmarin$')" = "$main" ] || fail "the box did not hand the keys back"
kill $pid
wait $pid 2>/dev/null || true
trap - EXIT
echo "the session file test passed"
