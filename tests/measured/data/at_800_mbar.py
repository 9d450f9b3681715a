#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Boiling points of the minimum azeotrope's mixture at 800 mbar, worked out independently.

The mixture of tests/ReferenceMixtures.h (78.3 / 100 degrees C, 38.6 / 40.7 kJ/mol, azeotrope
0.89 / 0.11 at 78.2 degrees C, p0 = 1000 mbar), its model in 60-digit decimal arithmetic by
tests/simulation/reference_rows.py, but the bubble point solved where the partial pressures
add up to 800 mbar instead of p0: the vapour-pressure laws are absolute, the van Laar
coefficients do not depend on the pressure. Writes tab-separated measured points (x(2), y(2),
T, p) with twelve decimals: five with x and y, then two with y alone at the same temperatures.
Output: at-800-mbar.txt beside this file.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "simulation"))
from reference_rows import D, bubble_at, model  # noqa: E402

P = D(80000)  # 800 mbar in Pa, as the program forms it: 800 * 100
X = (0.05, 0.3, 0.5, 0.8, 0.95)
DEW_ONLY = (0.3, 0.8)


def twelve(v):
    return str(v.quantize(D("0.000000000001")))


if __name__ == "__main__":
    m = model(78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000)
    lines = ["x(2)\ty(2)\tT\tp"]
    solved = {xv: bubble_at(m, xv, P) for xv in X}
    for xv in X:
        y, t = solved[xv]
        lines.append("%s\t%s\t%s\t800" % (xv, twelve(y), twelve(t)))
    for xv in DEW_ONLY:
        y, t = solved[xv]
        lines.append("\t%s\t%s\t800" % (twelve(y), twelve(t)))
    with open(os.path.join(os.path.dirname(__file__), "at-800-mbar.txt"), "w") as out:
        out.write("\n".join(lines) + "\n")
