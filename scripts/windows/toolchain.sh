#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds what the Windows programs are built against, once, from Debian's own source packages:
# Qt 6 (qt6-base), GSL, and Qt SVG's generator (from Debian's Qt 5 SVG source: see
# packaging/windows/svg-generator), for MinGW-w64, into a folder of the cache named by those
# sources' versions and this recipe; the next run finds it there, a changed version builds it
# anew. Prints the folder's path as its last line.
# Usage: toolchain.sh CACHE_FOLDER [--only-if-built]
#   --only-if-built  build nothing: print the folder when it is complete, else fail quietly
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cache=$1
only_if_built=${2:-}
# Nothing built yet: nothing to find, and nothing is written.
[ -z "$only_if_built" ] || [ -d "$cache/toolchains" ] || exit 1
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)

# A private apt configuration with Debian's source archive (deb-src) for the machine's release:
# the system's own apt configuration is left as it is.
apt_dir=$cache/apt
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
cat > "$apt_dir/sources/debian-sources.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o Dir::Etc::SourceParts="$apt_dir/sources" -o Dir::Etc::SourceList=/dev/null
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache"
    -o APT::Sandbox::User=root -o Debug::NoLocking=1)
lists_age() { find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 | head -1; }
if [ -z "$only_if_built" ] && [ -z "$(lists_age)" ]; then
    apt-get "${apt_options[@]}" -qq update
fi
version_of() {
    apt-cache "${apt_options[@]}" showsrc "$1" 2>/dev/null |
        awk '/^Version:/ {print $2}' | sort -V | tail -1
}
packages=(qt6-base gsl qtsvg-opensource-src)
declare -A version
for p in "${packages[@]}"; do
    version[$p]=$(version_of "$p")
    if [ -z "${version[$p]}" ]; then
        [ -n "$only_if_built" ] && exit 1
        echo "toolchain: Debian's source archive does not list $p" >&2
        exit 1
    fi
done
# The recipe: this script, the toolchain file and the SVG generator's build.
recipe=$(cat "$0" "$source_dir/packaging/windows/mingw-w64.cmake" \
    "$source_dir"/packaging/windows/svg-generator/* | sha256sum | cut -c1-12)
name="qt6-base_${version[qt6-base]}-gsl_${version[gsl]}-qtsvg_${version[qtsvg-opensource-src]}-$recipe"
prefix=$cache/toolchains/${name//[^A-Za-z0-9._+-]/_}
if [ -f "$prefix/complete" ]; then
    echo "$prefix"
    exit 0
fi
[ -z "$only_if_built" ] || exit 1

echo "toolchain: building $name (once; it is kept in $cache)" >&2
jobs=$(nproc)
work=$cache/work
rm -rf "$work" "$prefix"
mkdir -p "$work/sources" "$prefix"
(cd "$work/sources" && apt-get "${apt_options[@]}" -qq source --download-only "${packages[@]}")
unpack() { # package folder: Debian's source with Debian's patches applied
    # (apt has checked the files against the archive's signed index; dpkg-source's own look at
    # the uploader's signature needs keys a user does not have)
    dpkg-source -q -x "$work/sources/$1_${version[$1]#*:}.dsc" "$work/$2" >/dev/null 2>&1 ||
        dpkg-source -x "$work/sources/$1_${version[$1]#*:}.dsc" "$work/$2"
}
unpack qt6-base qtbase
unpack gsl gsl
unpack qtsvg-opensource-src qtsvg

export VELMARIN_WINDOWS_PREFIX=$prefix
toolchain_file=$source_dir/packaging/windows/mingw-w64.cmake

# Qt: the modules the program uses, with Debian's Qt of the same version as the host tools
# (moc, rcc, uic). The wintab header is not in Debian's tarball, so no tablet events; OpenGL
# stays on, as the Windows platform plugin of Qt 6.4 needs it. The MIME database is packed by
# Qt's Perl script, whose gzip header carries no time (CMake's archiving would put the build's
# moment into Qt6Core.dll).
qt_host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
[ "${qt_host_version%%[-+]*}" = "$(echo "${version[qt6-base]}" | sed 's/^[0-9]*://; s/[-+].*//')" ] || {
    echo "toolchain: Debian's Qt ($qt_host_version) and the Qt source (${version[qt6-base]}) differ" >&2
    exit 1
}
cmake -S "$work/qtbase" -B "$work/qtbase-build" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$work=." -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=." \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_testlib=ON -DFEATURE_concurrent=ON -DFEATURE_xml=OFF -DFEATURE_opengl=ON \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DINPUT_openssl=no \
    -DQT_AVOID_CMAKE_ARCHIVING_API=ON >"$work/qtbase.log" 2>&1 || {
    tail -30 "$work/qtbase.log" >&2; exit 1; }
cmake --build "$work/qtbase-build" -j"$jobs" >>"$work/qtbase.log" 2>&1 || {
    grep -m5 -B2 -A8 'error' "$work/qtbase.log" >&2; exit 1; }
cmake --install "$work/qtbase-build" >>"$work/qtbase.log" 2>&1

# GSL, static: the program takes its minimiser from it.
(
    cd "$work/gsl"
    ./configure -q --host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
        CFLAGS="-O2 -ffile-prefix-map=$work=." --prefix="$prefix" --disable-shared --enable-static
    # Debian's tarball lacks the manual's sources.
    sed -i 's/^\(SUBDIRS = .*\) doc\b/\1/' Makefile
    make -s -j"$jobs" >/dev/null
    make -s install >/dev/null
) >"$work/gsl.log" 2>&1 || { tail -30 "$work/gsl.log" >&2; exit 1; }

# Qt SVG's generator, brought from Qt 5 to Qt 6: Qt 6 streams write UTF-8 without a codec,
# and QStringRef is gone.
svg=$work/qtsvg/src/svg
sed -i -e '/#include "qtextcodec.h"/d' -e '/setCodec(QTextCodec::codecForName("UTF-8"))/d' \
    -e 's/color\.midRef(1)/color.mid(1)/' "$svg/qsvggenerator.cpp"
"$prefix/bin/qt-cmake" -S "$source_dir/packaging/windows/svg-generator" -B "$work/svg-build" \
    -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DQTSVG_SOURCE="$svg" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$work=." >"$work/svg.log" 2>&1 &&
    cmake --build "$work/svg-build" >>"$work/svg.log" 2>&1 &&
    cmake --install "$work/svg-build" >>"$work/svg.log" 2>&1 || { tail -30 "$work/svg.log" >&2; exit 1; }

for p in "${packages[@]}"; do echo "$p ${version[$p]}"; done > "$prefix/sources"
touch "$prefix/complete"
rm -rf "$work"
echo "$prefix"
