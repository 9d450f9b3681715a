#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Velmarin's Debian packages (source and binary, in build-debian/) with dpkg-buildpackage,
# and checks them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash tests/packaging/check_package.sh build-debian
