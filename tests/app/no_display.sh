#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display the window's program says why in one line, alone (none of Qt's English
# lines beside it), in the language of the messages' locale (German, else English), and ends
# with exit status 1: with Qt's choice of platform and with X named. --help speaks the same
# language.
# Usage: no_display.sh VELMARIN
set -uo pipefail
program=$1
german='velmarin: Keine grafische Oberfläche gefunden: Das Fenster kann nicht geöffnet werden. Velmarin braucht eine Anzeige (DISPLAY oder WAYLAND_DISPLAY); für Rechnungen ohne Fenster gibt es velmarin-report.'
english='velmarin: No graphical desktop found: the window cannot be opened. Velmarin needs a display (DISPLAY or WAYLAND_DISPLAY); for runs without a window there is velmarin-report.'
failed=0
for locale in de_DE.UTF-8 en_US.UTF-8; do
    expected=$german help='Aufruf: velmarin [--help | --version] [DATEI.velmarin]'
    [ "$locale" = en_US.UTF-8 ] && expected=$english help='Usage: velmarin [--help | --version] [FILE.velmarin]'
    for platform in "" xcb; do
        out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE \
            ${platform:+QT_QPA_PLATFORM=$platform} LANG=$locale LC_ALL=$locale "$program" 2>&1)
        status=$?
        if [ "$status" -ne 1 ] || [ "$out" != "$expected" ]; then
            echo "FAILED ($locale, platform '${platform:-default}'): exit status $status, said:" >&2
            echo "$out" >&2
            failed=1
        fi
    done
    first=$(env -u LANGUAGE LANG=$locale LC_ALL=$locale "$program" --help | head -n 1)
    if [ "$first" != "$help" ]; then
        echo "FAILED ($locale): --help begins with: $first" >&2
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "the message alone, and --help, in German and in English"
exit $failed
