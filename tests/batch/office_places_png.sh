#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diagram's PNG, as the program's own writer makes it, placed in a LibreOffice document as
# a student places it in a lab report: a spreadsheet holding the picture, converted headless to
# PDF and rasterised by pdftoppm. The page shows the picture: its curves' cyan, its frame's
# black and its grid's grey.
# Usage: office_places_png.sh VELMARIN_REPORT OUTPUT_FOLDER
set -euo pipefail
report=$1 out=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v soffice >/dev/null || fail "LibreOffice is missing: bash scripts/setup.sh installs libreoffice-calc-nogui"
command -v pdftoppm >/dev/null || fail "pdftoppm is missing: bash scripts/setup.sh installs poppler-utils"
rm -rf "$out"
mkdir -p "$out/home"
export HOME=$out/home

"$report" --locale de_DE --png "$out/diagramm.png" --output "$out/bericht.txt" \
    78.3 100 38.6 40.7 0.89 0.11 78.2 1000 || fail "velmarin-report did not write the PNG"

# A flat spreadsheet with the picture anchored to its sheet at its size at 96 dpi.
python3 - "$out/diagramm.png" "$out/bericht.fods" <<'PY'
import base64, sys
png = base64.b64encode(open(sys.argv[1], "rb").read()).decode()
open(sys.argv[2], "w").write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Bericht"><table:shapes>
<draw:frame svg:x="1cm" svg:y="1cm" svg:width="15.716cm" svg:height="9.419cm"><draw:image>
<office:binary-data>{png}</office:binary-data></draw:image></draw:frame></table:shapes>
<table:table-row><table:table-cell><text:p>Siedediagramm</text:p></table:table-cell></table:table-row>
</table:table></office:spreadsheet></office:body></office:document>''')
PY
timeout 180 soffice --headless --convert-to pdf --outdir "$out" "$out/bericht.fods" \
    > "$out/soffice.log" 2>&1 || fail "LibreOffice did not convert the document: $(tail -3 "$out/soffice.log")"
[ -s "$out/bericht.pdf" ] || fail "LibreOffice wrote no PDF: $(tail -3 "$out/soffice.log")"
pdftoppm -r 96 -singlefile "$out/bericht.pdf" "$out/seite"

python3 - "$out/seite.ppm" <<'PY' || fail "the page does not show the picture"
import sys
data = open(sys.argv[1], "rb").read()
# P6, width, height, 255, then RGB bytes.
parts = data.split(maxsplit=4)
width, height, pixels = int(parts[1]), int(parts[2]), parts[4]
cyan = black = grey = 0
for i in range(0, len(pixels) - 2, 3):
    r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
    cyan += r < 170 and g > 200 and b > 200 and abs(g - b) < 20
    black += r < 60 and g < 60 and b < 60
    grey += 170 < r < 210 and abs(r - g) < 8 and abs(g - b) < 8
print(f"page {width} x {height} px: {cyan} cyan, {black} black, {grey} grey pixels")
# The curves run over about 1000 pixels at 96 dpi; the frame and labels several hundred.
assert cyan > 600, "no curves"
assert black > 400, "no frame"
assert grey > 300, "no grid"
PY
echo "LibreOffice placed the PNG"
