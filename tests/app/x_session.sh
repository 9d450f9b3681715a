# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the tests that drive the program in a real X display (sourced, not run).

fail() { echo "FAILED: $*" >&2; exit 1; }
# A command that fails without a word (under set -e) names itself too.
set -E
trap 'echo "FAILED: line $LINENO: $BASH_COMMAND (status $?)" >&2' ERR

# in_x_session SCREEN SCRIPT ARGS...: runs the calling script again inside a display of its own
# (Xvfb, SCREEN as WIDTHxHEIGHTxDEPTH) with a session bus, and returns in that run; the first
# run ends with its status.
in_x_session() {
    local screen=$1
    shift
    if [ -z "${INSIDE_X_SESSION:-}" ]; then
        export INSIDE_X_SESSION=1
        exec dbus-run-session -- xvfb-run -a -s "-screen 0 $screen" bash "$@"
    fi
}

# start_window_manager: openbox on the display, as on every desktop: it gives a new window the
# focus and hands it back to the main window when a dialog closes. The tests never focus a
# window themselves.
start_window_manager() {
    local log attempt
    log=$(mktemp)
    # The display first: Xvfb may still be coming up when xvfb-run hands over.
    for _ in $(seq 100); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    for attempt in 1 2 3; do
        openbox --sm-disable >"$log" 2>&1 &
        local wm=$!
        for _ in $(seq 100); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
            kill -0 "$wm" 2>/dev/null || break # it gave up: try again
            sleep 0.1
        done
        echo "openbox, attempt $attempt: $(tail -3 "$log")" >&2
        sleep 0.5
    done
    fail "openbox did not start: $(tail -5 "$log")"
}

# find_window NAME-PATTERN: the id of a visible window with that title, waiting up to 5 s;
# empty when none appears.
find_window() {
    local w=
    for _ in $(seq 50); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && break
        sleep 0.1
    done
    echo "$w"
}

# wait_active NAME-PATTERN: waits up to 5 s until the window manager's active window has that
# title, and prints its id; fails otherwise.
wait_active() {
    local w name=
    for _ in $(seq 50); do
        # The active window may close between the two questions (a box answered): asked again.
        name=
        if w=$(xdotool getactivewindow 2>/dev/null); then
            name=$(xdotool getwindowname "$w" 2>/dev/null) || name=
        fi
        if [ -n "$name" ] && echo "$name" | grep -qE "$1"; then
            sleep 0.2
            echo "$w"
            return 0
        fi
        sleep 0.1
    done
    fail "the active window is \"$name\", not $1"
}

# wait_other_window WID: waits up to 5 s until a window other than WID is the active one (a
# question over it, say), and prints its id; prints nothing when none came.
wait_other_window() {
    local w=
    for _ in $(seq 50); do
        w=$(xdotool getactivewindow 2>/dev/null || true)
        [ -n "$w" ] && [ "$w" != "$1" ] && break
        sleep 0.1
    done
    [ "$w" != "$1" ] && echo "$w"
    return 0
}

# window_geometry WID: sets X, Y, WIDTH and HEIGHT to the window's inside on the screen (under a
# window manager xdotool's position is off by the frame).
window_geometry() {
    local info
    info=$(xwininfo -id "$1")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/^ *Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/^ *Height: *//p')
}

# focus_velmarin: waits for the main window to appear and to have the focus, prints its id.
focus_velmarin() {
    [ -n "$(find_window '^Velmarin$')" ] || fail "the Velmarin window did not appear"
    wait_active '^Velmarin$'
}

# start_velmarin APP [VARIABLE=VALUE...]: starts the window's program APP on the display, with
# those variables set for it alone, its standard error in $out/velmarin.stderr; sets pid (ended
# with the test) and wid, the window's id once the window manager has given it the focus. Not in
# a command substitution: the program must be a child of the test's shell.
start_velmarin() {
    local program=$1
    shift
    env "$@" "$program" 2>"$out/velmarin.stderr" &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    wid=$(focus_velmarin)
}

# type_inputs VALUE...: types each value into the focused field and moves on with Tab.
type_inputs() {
    for v in "$@"; do
        xdotool type --delay 10 "$v"
        xdotool key Tab
    done
    sleep 0.2
}

# paste_measured_points BLOCK: another program owns the clipboard with the file BLOCK, as Calc
# does after Ctrl+C (xclip, its id in xclip_pid); "Messwerte …" opened from the keyboard (F10,
# Right to "Berechnung", Down opens it, Up wraps to its last item), Ctrl+V into the table and
# "Anpassen" ticked (Alt+P: the van Laar coefficients fitted after the run). The dialog stays.
paste_measured_points() {
    xclip -selection clipboard -i "$1" &
    xclip_pid=$!
    sleep 0.3
    xdotool key F10 Right Down Up Return
    wait_active '^Messwerte$' >/dev/null
    xdotool key ctrl+v
    sleep 0.5
    xdotool key alt+p
    sleep 0.3
}

# copy_equals EXPECTED COPY: presses Ctrl+C, then waits up to 6 s until the clipboard, read by
# another program (xclip) into the file COPY, equals the file EXPECTED; shows the difference and
# fails otherwise.
copy_equals() {
    xdotool key ctrl+c
    for _ in $(seq 30); do
        xclip -o -selection clipboard > "$2" 2>/dev/null || true
        cmp -s "$1" "$2" && return 0
        sleep 0.2
    done
    echo "the clipboard differs from $1:"
    diff "$1" "$2" | head -30
    fail "the clipboard is not what was expected"
}

# ends_cleanly PID WHAT: waits up to 5 s for the program PID (a child of the shell) to end after
# WHAT, and fails unless it ended with status 0.
ends_cleanly() {
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$1" 2>/dev/null; then fail "$2 did not end the program"; fi
    wait "$1" || fail "the program ended with status $?"
}

# The minimum azeotrope as typed on a German desktop.
minimum_german=(78,3 100 38,6 40,7 0,89 0,11 78,2 1000)
