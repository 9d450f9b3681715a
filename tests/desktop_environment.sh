#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as on a German desktop: a real German C-library locale (made by
# scripts/setup.sh), which Qt hands on to the C library at start-up as it does for a user,
# and Qt's offscreen platform unless the caller chose another one.
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
exec "$@"
