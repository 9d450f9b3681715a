#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Collects what the Windows programs need to run into OUT/Velmarin (the programs, the Qt DLLs
# and plugins they load, MinGW-w64's runtime, Qt's German texts, the licence) and checks that
# it is exactly that: every DLL a program or plugin imports is there or is Windows' own, and
# every DLL there is imported. Then the portable zip and the installer, both the same bytes
# from the same sources (their times are SOURCE_DATE_EPOCH's).
# Usage: package.sh WINDOWS_BUILD QT_PREFIX OUT VERSION
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 qt=$2 out=$3 version=$4
mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
: "${SOURCE_DATE_EPOCH:?SOURCE_DATE_EPOCH must be set}"
fail() { echo "package: $*" >&2; exit 1; }
objdump=x86_64-w64-mingw32-objdump

folder=$out/Velmarin
rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/translations"
# (Qt puts a Windows build's programs into the build's top folder)
cp "$build/velmarin.exe" "$build/velmarin-report.exe" "$folder/"
for dll in Qt6Core Qt6Gui Qt6Widgets Qt6PrintSupport; do cp "$qt/bin/$dll.dll" "$folder/"; done
# The window's platform, the batch tool's (off-screen), the style of Windows' own dialogs.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$folder/"
done
# Qt's own dialogs in German (Debian's qt6-translations-l10n).
cp /usr/share/qt6/translations/qtbase_de.qm "$folder/translations/"
# Qt looks for its plugins and texts beside the program, not where it was built.
printf '[Paths]\r\nPrefix = .\r\nPlugins = .\r\nTranslations = translations\r\n' > "$folder/qt.conf"
sed 's/$/\r/' "$source_dir/LICENSE" > "$folder/LICENSE.txt"
# Without the symbols the debugger reads (a third of MinGW-w64's libstdc++ is its symbols).
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Exactly what is loaded: the imports of the programs and plugins, followed through the DLLs.
imports() { "$objdump" -p "$1" | awk '/DLL Name:/ {print tolower($3)}'; }
declare -A needed=()
queue=("$folder"/*.exe "$folder"/platforms/*.dll "$folder"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    for dll in $(imports "$file"); do
        [ -z "${needed[$dll]:-}" ] || continue
        needed[$dll]=1
        shipped=$(find "$folder" -maxdepth 1 -iname "$dll" | head -1)
        if [ -n "$shipped" ]; then
            queue+=("$shipped")
        elif [[ $dll != api-ms-win-* ]] && # API sets, resolved by Windows' loader
            [ ! -e "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/$dll" ] &&
            [ ! -e "/usr/x86_64-w64-mingw32/lib/lib${dll%.dll}.a" ]; then
            fail "$(basename "$file") needs $dll, which is neither shipped nor Windows' own"
        fi
    done
done
for shipped in "$folder"/*.dll; do
    name=$(basename "$shipped" | tr '[:upper:]' '[:lower:]')
    [ -n "${needed[$name]:-}" ] || fail "$(basename "$shipped") is shipped but nothing loads it"
done

# Each program carries the icon (all its sizes) and the version, as Explorer reads them.
for program in velmarin velmarin-report; do
    resources=$(wrestool -l "$folder/$program.exe")
    [ "$(echo "$resources" | grep -c 'type=icon ')" -eq 8 ] &&
        echo "$resources" | grep -q 'type=group_icon' && echo "$resources" | grep -q 'type=version' ||
        fail "$program.exe lacks its icon or version: $resources"
    wrestool -x --raw --type=16 "$folder/$program.exe" | iconv -f UTF-16LE -t UTF-8 2>/dev/null |
        tr -d '\0' | grep -q "ProductVersion.*$version" || fail "$program.exe does not say version $version"
done

# Same bytes from the same sources: the modes whatever the umask, every time
# SOURCE_DATE_EPOCH's, the entries in one order.
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
zip_file=$out/Velmarin-$version-windows-x64.zip
rm -f "$zip_file"
(cd "$out" && find Velmarin -print | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_file")

# The installer: the files to install and to remove, listed for NSIS in the same order.
nsis=$out/nsis
rm -rf "$nsis"
mkdir -p "$nsis"
(
    cd "$folder"
    find . -type d ! -name . -printf '%P\n' | LC_ALL=C sort > "$nsis/folders"
    find . -type f -printf '%P\n' | LC_ALL=C sort > "$nsis/files"
)
windows() { sed 's|/|\\|g'; }
{
    echo 'SetOutPath "$INSTDIR"'
    while read -r f; do
        case $f in */*) ;; *) echo "File \"$folder/$f\"" ;; esac
    done < "$nsis/files"
    while read -r d; do
        echo "SetOutPath \"\$INSTDIR\\$(echo "$d" | windows)\""
        while read -r f; do
            [ "$(dirname "$f")" = "$d" ] && echo "File \"$folder/$f\""
        done < "$nsis/files"
    done < "$nsis/folders"
    echo 'SetOutPath "$INSTDIR"'
} > "$nsis/install.nsh"
{
    while read -r f; do echo "Delete \"\$INSTDIR\\$(echo "$f" | windows)\""; done < "$nsis/files"
    LC_ALL=C sort -r "$nsis/folders" | while read -r d; do
        echo "RMDir \"\$INSTDIR\\$(echo "$d" | windows)\""
    done
} > "$nsis/uninstall.nsh"
installer=$out/Velmarin-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$folder" \
    -DICON="$build/tools/icons/org.velmarin.Velmarin.ico" \
    -DFILES="$nsis/install.nsh" -DUNFILES="$nsis/uninstall.nsh" -DOUTFILE="$installer" \
    "$source_dir/packaging/windows/velmarin.nsi" >"$nsis/makensis.log" ||
    { cat "$nsis/makensis.log" >&2; fail "makensis failed"; }
touch -d "@$SOURCE_DATE_EPOCH" "$zip_file" "$installer"
echo "$zip_file $(stat -c %s "$zip_file") bytes"
echo "$installer $(stat -c %s "$installer") bytes"
