#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diagram's PDF placed in a LibreOffice Writer document, as a student places it in a lab
# report, and the document exported to PDF as it is handed in: the picture keeps its colours
# there. The PDF on its own and the exported page are rasterised by pdftoppm at 96 dpi (the
# picture placed at its own size) and their coloured pixels counted: blue and red curves, the
# grey grid, the purple points.
# Usage: writer_places_pdf.sh VELMARIN_REPORT MEASURED_POINTS OUTPUT_FOLDER
set -euo pipefail
report=$1 measured=$2 out=$3
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v soffice >/dev/null || fail "LibreOffice is missing: bash scripts/setup.sh installs libreoffice-writer-nogui"
command -v pdftoppm >/dev/null || fail "pdftoppm is missing: bash scripts/setup.sh installs poppler-utils"
rm -rf "$out"
mkdir -p "$out/home"
export HOME=$out/home

"$report" --locale de_DE --measured "$measured" --fit --pdf "$out/diagramm.pdf" \
    --output "$out/bericht.txt" 78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25 ||
    fail "velmarin-report did not write the PDF"

# A flat text document with the picture in a paragraph, at its size at 96 dpi (594 x 380 px).
python3 - "$out/diagramm.pdf" "$out/bericht.fodt" <<'PY'
import base64, sys
pdf = base64.b64encode(open(sys.argv[1], "rb").read()).decode()
open(sys.argv[2], "w").write(f'''<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text><text:p>Siedediagramm</text:p><text:p>
<draw:frame draw:name="Diagramm" text:anchor-type="as-char" svg:width="15.716cm"
 svg:height="10.054cm"><draw:image draw:mime-type="application/pdf">
<office:binary-data>{pdf}</office:binary-data></draw:image></draw:frame></text:p>
</office:text></office:body></office:document>''')
PY
timeout 180 soffice --headless --convert-to pdf --outdir "$out" "$out/bericht.fodt" \
    > "$out/soffice.log" 2>&1 || fail "Writer did not export the document: $(tail -3 "$out/soffice.log")"
[ -s "$out/bericht.pdf" ] || fail "Writer wrote no PDF: $(tail -3 "$out/soffice.log")"

pdftoppm -r 96 -singlefile "$out/diagramm.pdf" "$out/allein" 2> "$out/allein.log"
pdftoppm -r 96 -singlefile "$out/bericht.pdf" "$out/seite" 2> "$out/seite.log"
for log in allein seite; do
    [ ! -s "$out/$log.log" ] || fail "pdftoppm could not draw $log: $(head -3 "$out/$log.log")"
done

python3 - "$out/allein.ppm" "$out/seite.ppm" <<'PY' || fail "the exported page lost the picture's colours"
import sys
def count(path):
    data = open(path, "rb").read()
    parts = data.split(maxsplit=4)
    pixels = parts[4]
    blue = red = grey = purple = 0
    for i in range(0, len(pixels) - 2, 3):
        r, g, b = pixels[i], pixels[i + 1], pixels[i + 2]
        blue += b - r > 60 and b > g + 30
        red += r - b > 60 and r > g + 60
        grey += 170 < r < 215 and abs(r - g) < 8 and abs(g - b) < 8
        purple += r > g + 40 and b > g + 40 and r < 180
    return dict(blue=blue, red=red, grey=grey, purple=purple)
alone, page = count(sys.argv[1]), count(sys.argv[2])
print("on its own:", alone)
print("in Writer's PDF:", page)
for colour, n in alone.items():
    assert n > 100, f"the picture itself has no {colour}"
    # Anti-aliasing differs between the two renderings; the colours must be there.
    assert page[colour] > 0.5 * n, f"{colour}: {page[colour]} of {n} pixels"
PY
echo "Writer kept the PDF's colours"
