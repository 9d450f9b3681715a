#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and libFuzzer (build-fuzz/) and runs one of them.
# Usage: bash scripts/fuzz.sh number_text|simulation|number_field|measured_points [SECONDS]
# New inputs go to fuzz/work/TARGET (not committed), findings to fuzz/work/TARGET-crash-*;
# copy a finding into fuzz/corpus/TARGET once it is mended, and it replays in every test run.
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:?usage: fuzz.sh number_text|simulation|number_field|measured_points [SECONDS]}
seconds=${2:-600}

bash scripts/setup.sh
if [ "$(dpkg-query -W -f='${Status}\n' clang libclang-rt-14-dev 2>/dev/null | grep -c 'ok installed')" != 2 ]; then
    sudo=(); [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVELMARIN_FUZZ=ON -DBUILD_TESTING=OFF \
    -DVELMARIN_BENCHMARKS=OFF
cmake --build build-fuzz --target "fuzz_$target"

mkdir -p "fuzz/work/$target"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
exec "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="fuzz/work/$target-" "fuzz/work/$target" "fuzz/corpus/$target"
