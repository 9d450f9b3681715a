#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin with warnings as errors and runs every test, the Debian packages' check
# included; then builds everything again with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/) and runs every test there too (but the packages', which build without them),
# leak checks included. Any sanitizer report fails the run. Last the Windows stage
# (scripts/windows.sh) where its toolchain is in the cache already; otherwise one line says it
# was skipped.
# With --quick: the build/ tree alone and the tests labelled unit, for the edit-test loop.
set -euo pipefail
cd "$(dirname "$0")/.."

quick=
case "${1:-}" in
    --quick) quick=1 ;;
    "") ;;
    *) echo "usage: bash scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

bash scripts/setup.sh

cmake -S . -B build -G Ninja -DVELMARIN_WERROR=ON
cmake --build build
if [ -n "$quick" ]; then
    exec ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 300 -L '^unit$'
fi
ctest --test-dir build --output-on-failure -j2 --timeout 300

cmake -S . -B build-asan -G Ninja -DVELMARIN_WERROR=ON -DVELMARIN_SANITIZE=ON \
    -DVELMARIN_BENCHMARKS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-asan
# intercept_tls_get_addr=0: GCC 12's runtime takes a thread's dynamic TLS block that malloc
# placed at offset 16 of a page for one with a glibc 2.19 header and reads the words before it
# as the block's extent; a thread alive at exit holding such a block (1,000 points and a
# protocol placed one so) kills the leak check with "Tracer caught signal 11". Off, the leak
# check does not look into dynamic TLS blocks (tests/sanitizer).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build-asan --output-on-failure -j2 --timeout 600 -LE '^package$'

bash scripts/windows.sh --tests-if-built
