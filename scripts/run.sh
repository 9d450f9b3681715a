#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin and starts it: installs what building and running need (not the test bench),
# builds the window's program alone in build-run/.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --run
cmake -S . -B build-run -G Ninja -DBUILD_TESTING=OFF -DVELMARIN_BENCHMARKS=OFF
cmake --build build-run --target velmarin
exec ./build-run/src/app/velmarin "$@"
