#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The van Laar fit with each point's own sigma_x, worked out independently of the program.

Perry's ethanol-water points (data/ethanol-wasser.csv) with the lab's mask (78.3 / 100 °C,
38.6 / 40.7 kJ/mol, azeotrope x(2) = 0.106 at 78.15 °C, 1013.25 mbar), sigma_T = 0.1 K and
sigma_y = 0.001 as the fit's settings, and each point's own sigma_x = 0.002 + 0.01 x(2) (as a
calibration gives it, larger towards water), x rounded to 4 decimals.

The boiling temperature's residual is weighed with its effective variance,
  sigma_T,eff^2 = sigma_T^2 + (dT/dx)^2 sigma_x^2,
dT/dx the model's boiling line's slope at the point, at the coefficients being tried, here by
implicit differentiation of the bubble-point condition (the program takes central differences);
y's residual with sigma_y. The minimum by fit_reference.py's fit: a grid over both signs, then
scipy's least_squares from the 12 best cells.

Run: /usr/bin/python3 effective_variance_reference.py (Debian's python3-scipy, python3-numpy).
"""
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fit_reference import UNSOLVED, Mask, bubble, fit  # noqa: E402

LN10 = math.log(10)


def slope(m, a12, a21, x, p):
    """dT/dx of the boiling line at x, p [Pa], by implicit differentiation; None at the ends."""
    b = bubble(m, a12, a21, x, p)
    if b is None or x <= 0 or x >= 1:
        return None
    T = b[0] + 273.15
    x1 = 1 - x
    u = 1 + a12 * x1 / (a21 * x)
    v = 1 + a21 * x / (a12 * x1)
    g1 = 10 ** (a12 / u ** 2)
    g2 = 10 ** (a21 / v ** 2)
    dg1 = g1 * LN10 * 2 * a12 ** 2 / (a21 * x ** 2 * u ** 3)
    dg2 = -g2 * LN10 * 2 * a21 ** 2 / (a12 * x1 ** 2 * v ** 3)
    e1, e2 = math.exp(m.b1 / T), math.exp(m.b2 / T)
    fT = -(x1 * g1 * m.a1 * e1 * m.b1 + x * g2 * m.a2 * e2 * m.b2) / T ** 2
    fx = -g1 * m.a1 * e1 + x1 * m.a1 * e1 * dg1 + g2 * m.a2 * e2 + x * m.a2 * e2 * dg2
    return -fx / fT


def residuals(m, points, st, sy, a12, a21):
    r = []
    for x, y, T, p, sx in points:
        pp = (p if p is not None else m.P0 / 100) * 100
        b = bubble(m, a12, a21, x, pp)
        s = slope(m, a12, a21, x, pp)
        eff = st if s is None else math.sqrt(st * st + s * s * sx * sx)
        r.append(UNSOLVED if b is None else (T - b[0]) / eff)
        if y is not None:
            r.append(UNSOLVED if b is None else (y - b[1]) / sy)
    return np.array(r)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    points = []
    with open(os.path.join(here, "ethanol-wasser.csv"), encoding="utf-8") as f:
        next(f)
        for line in f:
            x, y, T = (float(v.replace(",", ".")) for v in line.strip().split(";"))
            points.append((x, y, T, None, round(0.002 + 0.01 * x, 4)))
    m = Mask(78.3, 100, 38.6, 40.7, 1013.25)
    st, sy = 0.1, 0.001
    a12, a21, _, c, n = fit(m, points, st, sy, residuals)
    print("sigma_x:", [p[4] for p in points])
    print(f"A12 = {a12:.12f}, A21 = {a21:.12f}, chi2 = {c:.10f}, n = {n}")
    plain = [(x, y, T, p, 0.0) for x, y, T, p, _ in points]
    r0 = residuals(m, plain, st, sy, a12, a21)
    print(f"chi2 at these coefficients without sigma_x: {float(r0 @ r0):.10f}")


if __name__ == "__main__":
    main()
