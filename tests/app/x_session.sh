# Helpers of the tests that drive the program in a real X display (sourced, not run).

fail() { echo "FAILED: $*" >&2; exit 1; }

# find_window NAME-PATTERN: the id of a visible window with that title, waiting up to 5 s;
# empty when none appears. No window manager runs under Xvfb: the tests focus windows
# themselves.
find_window() {
    local w=
    for _ in $(seq 50); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$w" ] && break
        sleep 0.1
    done
    echo "$w"
}

# focus_velmarin: waits for the main window, gives it the input focus and prints its id.
focus_velmarin() {
    local w
    w=$(find_window '^Velmarin$')
    [ -n "$w" ] || fail "the Velmarin window did not appear"
    xdotool windowfocus --sync "$w"
    sleep 0.3
    echo "$w"
}

# type_inputs VALUE...: types each value into the focused field and moves on with Tab.
type_inputs() {
    for v in "$@"; do
        xdotool type --delay 10 "$v"
        xdotool key Tab
    done
    sleep 0.2
}

# The minimum azeotrope as typed on a German desktop.
minimum_german=(78,3 100 38,6 40,7 0,89 0,11 78,2 1000)
