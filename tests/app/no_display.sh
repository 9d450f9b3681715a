#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the window's program says why in one German line, alone (none of Qt's
# English lines beside it), and ends with exit status 1: with Qt's choice of platform and with
# X named.
# Usage: no_display.sh VELMARIN
set -uo pipefail
program=$1
expected='velmarin: Keine grafische Oberfläche gefunden: Das Fenster kann nicht geöffnet werden. Velmarin braucht eine Anzeige (DISPLAY oder WAYLAND_DISPLAY); für Rechnungen ohne Fenster gibt es velmarin-report.'
failed=0
for platform in "" xcb; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM=$platform} \
        LANG=de_DE.UTF-8 "$program" 2>&1)
    status=$?
    if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
        echo "FAILED (platform '${platform:-default}'): exit status $status, said:" >&2
        echo "$out" >&2
        failed=1
    fi
done
exit $failed
