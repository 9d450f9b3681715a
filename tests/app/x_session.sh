# Helpers of the tests that drive the program in a real X display (sourced, not run).

fail() { echo "FAILED: $*"; exit 1; }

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
