#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin and prints the performance figures of the README: the Google Benchmark
# timings and the wall time of the whole batch tool process (median of 30 runs).
# Usage: scripts/bench.sh [BASELINE]: with the velmarin-report of another build as BASELINE,
# the many-mixtures figures are taken for it too, in turn with this build's, three rounds.
set -euo pipefail
cd "$(dirname "$0")/.."
baseline=${1:+$(realpath "$1")}

bash scripts/setup.sh
cmake -S . -B build -G Ninja
cmake --build build --target velmarin_bench velmarin-report
./build/bench/velmarin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
times=()
for _ in $(seq 30); do
    start=$(date +%s%N)
    ./build/src/batch/velmarin-report --png "$out/d.png" --output "$out/r.txt" \
        78.3 100 38.6 40.7 0.89 0.11 78.2 1000
    times+=($(( ($(date +%s%N) - start) / 1000 )))
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 15p)
echo "velmarin-report process with report and PNG: median ${median} us of 30 runs"

# Many mixtures in one process (--cases): 1000 random ordinary mixtures, reports only (to
# standard output and as files) and with PNGs; against one process per mixture.
python3 - "$out/cases.txt" <<'PY'
import random, sys
random.seed(1)
with open(sys.argv[1], "w") as f:
    for _ in range(1000):
        t1 = round(random.uniform(20, 150), 1); t2 = round(t1 + random.uniform(5, 60), 1)
        x2 = round(random.uniform(0.05, 0.95), 2); taz = round(t1 - random.uniform(0.1, 5), 1)
        f.write(f"{t1} {t2} {round(random.uniform(25, 50), 1)} {round(random.uniform(25, 50), 1)} "
                f"{round(1 - x2, 2)} {x2} {taz} {random.randint(500, 1500)}\n")
PY
seconds() { local start=$(date +%s%N); "$@" > /dev/null; echo "$(( ($(date +%s%N) - start) / 1000000 )) ms"; }
# The many-mixtures figures of one tool: "$1" names it in the output, "$2" is the tool.
cases() {
    rm -rf "$out/cases"; mkdir -p "$out/cases"
    echo "$1: 1000 mixtures in one process, reports to standard output: $(seconds "$2" --cases "$out/cases.txt")"
    echo "$1: 1000 mixtures in one process, reports as files: $(seconds "$2" --cases "$out/cases.txt" --output "$out/cases/r-{n}.txt")"
    echo "$1: 1000 mixtures in one process, reports and PNGs: $(seconds "$2" --cases "$out/cases.txt" --output "$out/cases/r-{n}.txt" --png "$out/cases/d-{n}.png")"
}
for round in 1 2 3; do
    cases "this build" ./build/src/batch/velmarin-report
    [ -z "$baseline" ] || cases "baseline" "$baseline"
    [ -n "$baseline" ] || break
done
start=$(date +%s%N)
while read -r line; do
    # shellcheck disable=SC2086
    ./build/src/batch/velmarin-report $line > /dev/null 2>&1 || true
done < "$out/cases.txt"
echo "1000 mixtures, one process each, reports to standard output: $(( ($(date +%s%N) - start) / 1000000 )) ms"
mkdir -p "$out/single"
start=$(date +%s%N)
while read -r line; do
    # shellcheck disable=SC2086
    ./build/src/batch/velmarin-report --output "$out/single/r.txt" $line > /dev/null 2>&1 || true
done < "$out/cases.txt"
echo "1000 mixtures, one process each, reports as files: $(( ($(date +%s%N) - start) / 1000000 )) ms"
