#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Activity coefficients of measured points, worked out independently of the program.

Perry's ethanol (1) - water (2) points of ethanol-wasser.csv beside this file, each with the
lab's pure components (ethanol 78.3 degrees C, 38.6 kJ/mol; water 100 degrees C, 40.7 kJ/mol;
p0 = 1013.25 mbar): the Clausius-Clapeyron vapour pressures of tests/simulation/reference_rows.py
in 60-digit decimal arithmetic, and the modified Raoult law solved for each component's
activity coefficient at the point's temperature and p0:
    gamma_i = y_i * p0 / (x_i * p_i(T)),   x_1 = 1 - x(2), y_1 = 1 - y(2).
Prints x(2), y(2), T, gamma1, gamma2 (twelve significant digits) of the rows asked for.
tests/measured/PointActivityTest.cpp holds its output.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "simulation"))
from reference_rows import d, model  # noqa: E402

ROWS = (0, 4, 14)

if __name__ == "__main__":
    m = model(78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25)
    with open(os.path.join(os.path.dirname(__file__), "ethanol-wasser.csv")) as f:
        rows = [line.strip().split(";") for line in f][1:]
    for i in ROWS:
        x, y, t = (float(v.replace(",", ".")) for v in rows[i])
        TK = d(t + 273.15)
        p1 = m["a1"] * (m["b1"] / TK).exp()
        p2 = m["a2"] * (m["b2"] / TK).exp()
        g1 = (1 - d(y)) * m["P"] / ((1 - d(x)) * p1)
        g2 = d(y) * m["P"] / (d(x) * p2)
        print("%d\t%s\t%s\t%s\t%.12g\t%.12g" % (i, x, y, t, g1, g2))
