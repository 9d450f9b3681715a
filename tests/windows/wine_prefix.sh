#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced: sets wine and wineserver to Debian's Wine (wine64 puts no wine command on the PATH),
# the environment of a German Windows desktop (Wine takes language and number forms from the
# Unix locale), and make_prefix PREFIX, which makes a Wine prefix once (one run at a time) with
# DejaVu Sans in its Fonts folder, where Windows has Verdana: the diagram's font the Linux
# tests see. (Wine hands no QT_ variable of the Unix environment on to Windows programs.)
wine=
for candidate in wine64 /usr/lib/wine/wine64 wine; do
    if command -v "$candidate" >/dev/null; then wine=$(command -v "$candidate"); break; fi
done
[ -n "$wine" ] || { echo "Wine is missing (bash scripts/setup.sh installs wine64)" >&2; exit 1; }
wineserver=$(dirname "$(readlink -f "$wine")")/wineserver
[ -x "$wineserver" ] || wineserver=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

# wine_setting KEY NAME TYPE DATA: sets one registry value in the prefix. Wine's reg has failed
# on a fresh prefix once without a word; it is tried again after the wineserver has ended, up to
# three times, and what it said last is shown if it never succeeds.
wine_setting() {
    local try said
    for try in 1 2 3; do
        if said=$("$wine" reg add "$1" /v "$2" /t "$3" /d "$4" /f 2>&1); then
            return 0
        fi
        "$wineserver" -w || true
        sleep "$try"
    done
    echo "wine reg add $1 /v $2 failed three times: $said" >&2
    return 1
}

make_prefix() {
    export WINEPREFIX=$1
    [ -f "$WINEPREFIX/velmarin-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/velmarin-ready" ]; then
            # Wine's first start of a prefix fails now and then on a loaded machine ("could not
            # load kernel32.dll", seen once in five clean-clone runs): the half-made prefix is
            # dropped and made again, three times at most.
            local said try
            for try in 1 2 3; do
                said=$("$wine" wineboot --init 2>&1) && break
                "$wineserver" -w || true
                [ "$try" -lt 3 ] || { echo "wineboot failed three times: $said" >&2; return 1; }
                find "$WINEPREFIX" -mindepth 1 -delete
                sleep "$try"
            done
            "$wineserver" -w
            # Installed as Windows installs a font: the file in the Fonts folder, its name in
            # the registry (Qt's FreeType engine finds the files there). Wine's own fonts too,
            # which Wine serves from elsewhere.
            local fonts=$WINEPREFIX/drive_c/windows/Fonts f
            for f in /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
                /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf /usr/share/wine/fonts/*.ttf; do
                cp "$f" "$fonts/"
                wine_setting 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts' \
                    "$(fc-scan --format '%{fullname[0]}' "$f") (TrueType)" REG_SZ "$(basename "$f")"
            done
            "$wineserver" -w
            touch "$WINEPREFIX/velmarin-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}
