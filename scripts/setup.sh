#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building and running Velmarin needs on Debian 12 (with --run: that alone,
# for scripts/run.sh), or that and what testing needs (scripts/test.sh; with --windows also
# what building the Windows programs and their installer needs, scripts/windows.sh), as root or through
# sudo; for the tests it makes de_DE.UTF-8 and en_US.UTF-8 real C-library locales (the tests
# run on a German desktop). With --run it makes the caller's own UTF-8 locale where the system
# lacks it (a bare system with LANG=de_DE.UTF-8 would otherwise show decimal points). Installs
# only what is missing, so it is safe to run again.
set -euo pipefail

# Building and running: the compiler and Qt (with Qt's lrelease, which compiles the program's
# German translation), and what the window loads (Qt's German dialogs, its fonts, Qt's Wayland
# plugin).
packages=(
    build-essential g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-l10n-tools libgl-dev libxcb1-dev libgsl-dev zlib1g-dev
    qt6-translations-l10n fonts-dejavu-core fonts-wine qt6-wayland
)
locales=()
if [ "${1:-}" = --run ]; then
    # The caller's numbers' locale, as the window takes it (C, POSIX and C.UTF-8 are always there).
    wanted=${LC_ALL:-${LC_NUMERIC:-${LANG:-}}}
    case $wanted in
        C | C.* | POSIX | "") ;;
        *.UTF-8 | *.utf8 | *.UTF8 | *.utf-8) locales=("${wanted%.*}.UTF-8") ;;
    esac
fi
[ "${1:-}" = --run ] || {
# Testing: the test libraries, a German locale, X and a window manager, a screen reader, the
# package tools, Windows' cross compiler and Wine, and the real clients of the program's files.
packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    locales
    xvfb xauth xclip xdotool x11-utils qt6ct openbox weston
    dbus at-spi2-core python3-pyatspi orca speech-dispatcher speech-dispatcher-espeak-ng
    espeak-ng
    dpkg-dev debhelper autopkgtest lintian desktop-file-utils appstream groff-base devscripts
    g++-mingw-w64-x86-64-posix wine64 gnuplot-nox poppler-utils librsvg2-bin
    cups printer-driver-cups-pdf libreoffice-calc-nogui libreoffice-writer-nogui
)
locales=(de_DE.UTF-8 en_US.UTF-8)
}
# Windows: Debian's source packages unpacked (dpkg-dev, xz), MinGW-w64's zlib, GoogleTest's
# source (with libgtest-dev), the installer's compiler NSIS, zip and the icon's checker.
[ "${1:-}" != --windows ] || packages+=(
    debian-archive-keyring xz-utils libz-mingw-w64-dev googletest nsis zip unzip icoutils
)

# localedef takes a locale's definition from the locales package (the tests' list has it).
[ "${1:-}" != --run ] || [ ${#locales[@]} -eq 0 ] || packages+=(locales)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
for l in "${locales[@]}"; do
    # locale -a spells UTF-8 as utf8
    locale -a 2>/dev/null | grep -qix "${l%.UTF-8}.utf8" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "setup: need root or sudo to install ${missing[*]} ${missing_locales[*]}" >&2
        exit 1
    }
    sudo=(sudo)
fi

if [ ${#missing[@]} -gt 0 ]; then
    if ! command -v apt-get >/dev/null; then
        echo "setup: missing packages (${missing[*]}) and no apt-get to install them" >&2
        exit 1
    fi
    echo "setup: installing ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    # through env: sudo does not pass the caller's environment on
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for l in "${missing_locales[@]}"; do
    echo "setup: making the locale $l"
    if ! "${sudo[@]}" localedef -i "${l%.UTF-8}" -f UTF-8 "$l"; then
        # The tests need theirs; the program runs without the caller's (in C's number forms).
        [ "${1:-}" = --run ] || exit 1
        echo "setup: the locale $l could not be made; the window will show numbers as in C" >&2
    fi
done
