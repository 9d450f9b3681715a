#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The batch tool built for Windows, run under Wine, writes byte for byte what the Linux tool
# writes: the report (Windows-1252 with CR LF), the curve data for Calc and for gnuplot and the
# session, for the 404 ordinary mixtures in German and English number forms and for the lab's
# measured points with and without a fit; file names with umlauts and with letters beyond
# Windows-1252 reach Windows as typed.
# Its PNG is the Linux tool's raster pixel for pixel; its SVG and PDF open in rsvg-convert and
# pdftoppm.
# Usage: reports_equal_linux.sh LINUX_TOOL WINDOWS_TOOL WORK SOURCE_DIR WINE_LAUNCHER...
set -euo pipefail
linux=$1 windows=$2 work=$3 source_dir=$4
shift 4
wine=("$@")
fail() { echo "FAILED: $*" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work/linux" "$work/windows"
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 LANGUAGE=de

# Both tools with the same arguments, the Windows one with its files in windows/.
both() { # NAME ARGUMENTS... (output names relative, with @ for the folder)
    local name=$1
    shift
    local l=() w=()
    for a in "$@"; do l+=("${a//@/$work/linux}"); w+=("${a//@/$work/windows}"); done
    (cd "$work" && "$linux" "${l[@]}" >"linux/$name.stdout" 2>"linux/$name.stderr") ||
        fail "$name: the Linux tool failed: $(cat "$work/linux/$name.stderr")"
    (cd "$work" && "${wine[@]}" "$windows" "${w[@]}" >"windows/$name.stdout" 2>"windows/$name.stderr") ||
        fail "$name: the Windows tool failed: $(head -3 "$work/windows/$name.stderr")"
}

mixtures=$source_dir/tests/batch/data/ordinary-mixtures.txt
cases=$(grep -cv '^#' "$mixtures")
both mixtures-de --cases "$mixtures" --output '@/bericht-{n}.txt' --csv '@/kurve-{n}.csv' \
    --dat '@/kurve-{n}.dat' --save-session '@/sitzung-{n}.velmarin'
both mixtures-en --locale en_US --cases "$mixtures" --output '@/report-{n}.txt' \
    --csv '@/curve-{n}.csv'
both mixtures-stdout --cases "$mixtures"

data=$source_dir/tests/measured/data
mask=(78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25)
for file in ethanol-wasser.csv calc-semicolon-comma.csv calc-windows-1252.csv bom-crlf.csv \
    calc-tab-point.txt; do
    both "measured-$file" --measured "$data/$file" --output "@/gemessen-$file.txt" \
        --dat "@/gemessen-$file.dat" --save-session "@/gemessen-$file.velmarin" "${mask[@]}"
    both "fit-$file" --measured "$data/$file" --fit --output "@/angepasst-$file.txt" \
        --dat "@/angepasst-$file.dat" --save-session "@/angepasst-$file.velmarin" "${mask[@]}"
done
both umlauts --output '@/Übung Siedediagramm äöüß.txt' "${mask[@]}"
# Letters outside Windows' ANSI code page (Windows-1252 on a German Windows), where the argv
# of a Windows program would hold "Lodz" or question marks.
both beyond-1252 --output '@/Łódź Ψ 实验.txt' --csv '@/Łódź Ψ 实验.csv' "${mask[@]}"
both pictures --png '@/bild.png' --svg '@/bild.svg' --pdf '@/bild.pdf' "${mask[@]}"

files=0
for f in "$work"/linux/*; do
    name=$(basename "$f")
    case $name in *.stderr | bild.*) continue ;; esac
    [ -e "$work/windows/$name" ] || fail "the Windows tool wrote no $name"
    cmp -s "$f" "$work/windows/$name" || {
        diff <(od -c "$f" | head -20) <(od -c "$work/windows/$name" | head -20) >&2 || true
        fail "$name differs between Linux and Windows"
    }
    files=$((files + 1))
done
[ "$(ls "$work/windows" | wc -l)" -eq "$(ls "$work/linux" | wc -l)" ] ||
    fail "the Windows tool wrote other files: $(diff <(ls "$work/linux") <(ls "$work/windows") | head)"
[ "$(ls "$work"/windows/bericht-*.txt | wc -l)" -eq "$cases" ] || fail "not $cases reports"
grep -q $'\r$' "$work/windows/bericht-1.txt" || fail "the report has no CR LF"
for name in 'Übung Siedediagramm äöüß.txt' 'Łódź Ψ 实验.txt' 'Łódź Ψ 实验.csv'; do
    [ -e "$work/windows/$name" ] || fail "the name $name arrived otherwise: $(ls "$work/windows" | grep -v -- '-[0-9]*\.' )"
done

# The pictures: the PNG is the program's own raster; SVG and PDF as their readers see them.
cmp -s "$work/linux/bild.png" "$work/windows/bild.png" || fail "the PNG differs from Linux's"
rsvg-convert -o "$work/svg.png" "$work/windows/bild.svg" || fail "rsvg-convert cannot read the SVG"
pdftoppm -r 96 -png -singlefile "$work/windows/bild.pdf" "$work/pdf" || fail "pdftoppm cannot read the PDF"
for p in svg pdf; do
    [ "$(stat -c %s "$work/$p.png")" -gt 10000 ] || fail "the $p picture is nearly empty"
done
pdftotext "$work/windows/bild.pdf" - | grep -q "Siedediagramm\|x(2)\|T \[" ||
    fail "the PDF's text is not there: $(pdftotext "$work/windows/bild.pdf" - | head -3)"
echo "Windows (under Wine) and Linux: $files files equal byte for byte ($cases mixtures twice," \
    "the lab's measured points with and without a fit, names with umlauts and beyond" \
    "Windows-1252); the PNG equal" \
    "pixel for pixel; SVG and PDF read by rsvg-convert and pdftoppm"
