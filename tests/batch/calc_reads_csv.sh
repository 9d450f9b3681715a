#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The curve data's CSV opened by LibreOffice Calc as a user opens it (German: ';' and decimal
# comma; English: ',' and point), converted headless to a flat spreadsheet file: 101 rows of
# numbers under the header, row x = 0,5 holding the report's values, a failed point's y and T
# empty rather than zero; with measured points a second block whose values Calc reads as numbers;
# the activity coefficients' view as five columns of numbers; after a fit each point's
# deviations against both models as numbers.
# Usage: calc_reads_csv.sh VELMARIN_REPORT OUTPUT_FOLDER MEASURED_CSV
set -euo pipefail
report=$1 out=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
command -v soffice >/dev/null || fail "LibreOffice is missing: bash scripts/setup.sh installs libreoffice-calc-nogui"
rm -rf "$out"
mkdir -p "$out/home"
export HOME=$out/home

# The rows of a flat spreadsheet Calc wrote, each as its cells' numbers (or text).
cat > "$out/fods.py" <<'PY'
import re
def rows(path):
    text = open(path, encoding="utf-8").read()
    return re.findall(r"<table:table-row[^>]*>(.*?)</table:table-row>", text, flags=re.S)
def values(row, width):
    cells = []
    for attrs, content in re.findall(r"<table:table-cell([^>]*?)(?:/>|>(.*?)</table:table-cell>)", row, flags=re.S):
        repeat = int((re.search(r'number-columns-repeated="(\d+)"', attrs) or [0, 1])[1])
        value = re.search(r'office:value="([^"]+)"', attrs)
        cells += [float(value.group(1)) if value else (content or None)] * min(repeat, width)
    return cells[:width]
PY
export PYTHONPATH=$out

# calc_opens NAME LOCALE SEPARATOR LANGUAGE TOOL-ARGUMENTS...: the batch tool writes NAME.csv
# on a desktop of LOCALE, and Calc opens it with that separator code and language code of its
# CSV import into NAME.fods.
calc_opens() {
    local name=$1 locale=$2 separator=$3 language=$4
    shift 4
    LANG=$locale.UTF-8 "$report" --locale "$locale" --csv "$out/$name.csv" "$@" > /dev/null 2>&1
    LANG=$locale.UTF-8 timeout 120 soffice --headless \
        --infilter="CSV:$separator,34,76,1,,$language" --convert-to fods --outdir "$out" \
        "$out/$name.csv" > "$out/$name.log" 2>&1 || fail "Calc did not open $name.csv"
}

# locale, separator code, language code of Calc's CSV import
for desktop in "de_DE 59 1031" "en_US 44 1033"; do
    read -r locale separator language <<< "$desktop"
    calc_opens "$locale" "$locale" "$separator" "$language" 70 100 38.6 40.7 0.7 0.3 95 1000
    python3 - "$out/$locale.fods" <<'PY' || fail "Calc read $locale.csv differently"
import sys
from fods import rows, values
rows = rows(sys.argv[1])
data = [values(r, 3) for r in rows[1:]]
assert "flüssig" in rows[0] and "Dampf" in rows[0], "header"
assert len(data) == 101, len(data)
assert all(isinstance(row[0], float) for row in data), "x column not numbers"
assert data[50][0] == 0.5, data[50]
failed = [row for row in data if row[1] is None]
assert len(failed) == 5 and all(row[2] is None for row in failed), failed
assert all(isinstance(v, float) for row in data if row[1] is not None for v in row), "text cells"
print(sys.argv[1], "read by Calc:", len(data), "rows,", len(failed), "failed points empty, row 50:", data[50])
PY
done

# With measured points (German): after an empty row a second block, whose values Calc reads
# as numbers, not as text.
calc_opens messung de_DE 59 1031 --measured "$3" 78.3 100 38.6 40.7 0.89 0.11 78.2 1000
python3 - "$out/messung.fods" <<'PY' || fail "Calc read the measured points differently"
import sys
from fods import rows, values
rows = rows(sys.argv[1])
heading = next(i for i, r in enumerate(rows) if "Messwerte" in r)
assert heading == 103, heading  # header, 101 rows, an empty row
points = [values(r, 8) for r in rows[heading + 1:heading + 5]]
assert all(isinstance(p[2], float) and isinstance(p[4], float) and isinstance(p[5], float)
           for p in points), points
assert points[0][0] == 0.05 and points[2][1] == 0.55, points
print("Calc read the measured points:", [p[:7] for p in points])
PY

# With a fit (German): the points against both models, the fitted deviations numbers too, the
# outlier note beside them (Perry's first point; the values of tests/measured/data/fit_reference.py).
calc_opens angepasst de_DE 59 1031 --fit --measured "$(dirname "$3")/ethanol-wasser.csv" \
    78.3 100 38.6 40.7 0.894 0.106 78.15 1013.25
python3 - "$out/angepasst.fods" <<'PY' || fail "Calc read the fitted deviations differently"
import sys
from fods import rows, values
rows = rows(sys.argv[1])
heading = next(i for i, r in enumerate(rows) if "Messwerte" in r)
assert "Azeotrop" in rows[heading] and "angepasst" in rows[heading], rows[heading]
first = values(rows[heading + 1], 10)
assert first[:3] == [0.981, 0.83, 95.5] and first[5:9] == [0.921908, 0.02046, 0.322095, 0.002869], first
assert "Ausrei" in str(first[9]), first
print("Calc read a point against both models:", first)
PY

# The activity coefficients' view (German): 101 rows of five numbers under a header with γ.
calc_opens gamma de_DE 59 1031 --view gamma 78.3 100 38.6 40.7 0.89 0.11 78.2 1000
python3 - "$out/gamma.fods" <<'PY' || fail "Calc read the activity coefficients differently"
import sys
from fods import rows, values
rows = rows(sys.argv[1])
assert "γ1" in rows[0] and "lg γ2" in rows[0], "header"
data = [values(r, 5) for r in rows[1:]]
assert len(data) == 101 and all(isinstance(v, float) for row in data for v in row), data[:2]
assert data[0][1] == 1.0 and data[100][2] == 1.0, (data[0], data[100])
print("Calc read the activity coefficients:", data[0], data[100])
PY
