#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin and prints the performance figures of the README: the Google Benchmark
# timings and the wall time of the whole batch tool process (median of 30 runs).
set -euo pipefail
cd "$(dirname "$0")/.."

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
