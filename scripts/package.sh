#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of Velmarin (build-release/velmarin_VERSION_ARCH.deb) from a
# release build, and checks it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVELMARIN_BENCHMARKS=OFF
cmake --build build-release
bash tests/packaging/check_package.sh build-release
