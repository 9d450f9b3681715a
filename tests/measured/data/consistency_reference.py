#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The consistency tests of three data sets, worked out independently of the program.

Debian's python3-numpy and python3-scipy (run with /usr/bin/python3); the vapour-pressure laws,
the van Laar bubble point and the van Laar fit are those of fit_reference.py beside this file.
Each point's activity coefficients: gamma_i = y_i p / (x_i p_i(T)).

The data sets, all with the help's mask (ethanol 78.3 degrees C, 38.6 kJ/mol; water 100 degrees C,
40.7 kJ/mol; the azeotrope x(2) = 0.106 at 78.15 degrees C; 1013.25 mbar):
- "perry": Perry's ethanol-water points, ethanol-wasser.csv;
- "model": the mask's own van Laar model at x(2) = 0.02, 0.05, 0.1 ... 0.9, 0.95, 0.98, its
  T rounded to 0.01 K and y to 0.0001: consistent by construction;
- "shifted": the same with 0.015 added to every y.

The tests, each by other means than the program's:
- area: ln(g1/g2) interpolated linearly onto 2 000 001 points over the points' range of x(2),
  its positive and negative parts integrated by the trapezoidal rule (numpy);
  D = 100 |A+ - A-| / (A+ + A-), J = 150 (Tmax - Tmin) / Tmin [K];
- van Ness: the van Laar fit of fit_reference.py (sigma 0.1 K, 0.001), the model's y at each
  point's x against its y: mean |dy|;
- Fredenslund: g = GE/RT = x1 x2 sum a_k P_k(x1 - x2) with numpy's Legendre series, its
  derivative by numpy, ln g1 = g + x2 dg/dx1, ln g2 = g - x1 dg/dx1; the residuals
  (P_calc - p) / p minimised by scipy's least_squares (Levenberg-Marquardt) from a = 0 for 3, 4
  and 5 terms (as far as the compositions allow: terms <= distinct x - 2), the least mean |dy|
  kept;
- gamma offset: ln g1 = c1 + x2^2 (A + 2 (B - A) x1), ln g2 = c2 + x1^2 (B + 2 (A - B) x2),
  by numpy's lstsq over both kinds of rows.
Output: consistency_reference.txt beside this file.
"""
import math
import os
import sys
import warnings

import numpy as np
from numpy.polynomial import legendre as L
from scipy.optimize import least_squares

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fit_reference as fr  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "simulation"))
from reference_rows import model as exact_model  # noqa: E402

MASK = (78.3, 100, 38.6, 40.7, 1013.25)
P = 1013.25 * 100


def perry():
    here = os.path.dirname(os.path.abspath(__file__))
    rows = [line.strip().split(";") for line in open(os.path.join(here, "ethanol-wasser.csv"),
                                                        encoding="utf-8")][1:]
    return [tuple(float(v.replace(",", ".")) for v in r) for r in rows]


def constructed():
    m = exact_model(78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25)
    a12, a21 = float(m["A12"]), float(m["A21"])
    mask = fr.Mask(*MASK)
    points = []
    for x in (0.02, 0.05) + tuple(round(0.1 * k, 1) for k in range(1, 10)) + (0.95, 0.98):
        T, y = fr.bubble(mask, a12, a21, x, P)
        points.append((x, round(y, 4), round(T, 2)))
    return points


def gammas(mask, points):
    out = []
    for x, y, T in points:
        TK = T + 273.15
        p1 = mask.a1 * math.exp(mask.b1 / TK)
        p2 = mask.a2 * math.exp(mask.b2 / TK)
        out.append((x, y, TK, p1, p2, (1 - y) * P / ((1 - x) * p1), y * P / (x * p2)))
    return out


def area(g):
    g = sorted(g, key=lambda r: r[0])
    xs = np.array([r[0] for r in g])
    f = np.array([math.log(r[5] / r[6]) for r in g])
    grid = np.linspace(xs[0], xs[-1], 2000001)
    fg = np.interp(grid, xs, f)
    above = np.trapz(np.clip(fg, 0, None), grid)
    below = -np.trapz(np.clip(fg, None, 0), grid)
    D = 100 * abs(above - below) / (above + below)
    Ts = [r[2] for r in g]
    J = 150 * (max(Ts) - min(Ts)) / min(Ts)
    return xs[0], xs[-1], above, below, D, J


def lngammas(a, x2):
    x1 = 1 - x2
    z = x1 - x2
    series = L.Legendre(a)
    g = x1 * x2 * series(z)
    # dg/dx1 with dz/dx1 = 2 and d(x1 x2)/dx1 = x2 - x1
    dg = (x2 - x1) * series(z) + x1 * x2 * 2 * series.deriv()(z)
    return g + x2 * dg, g - x1 * dg


def fredenslund(g):
    x2 = np.array([r[0] for r in g])
    y2 = np.array([r[1] for r in g])
    p1 = np.array([r[3] for r in g])
    p2 = np.array([r[4] for r in g])

    def parts(a):
        l1, l2 = lngammas(a, x2)
        return (1 - x2) * np.exp(l1) * p1, x2 * np.exp(l2) * p2

    def residuals(a):
        q1, q2 = parts(a)
        return (q1 + q2 - P) / P

    best = None
    for m in range(3, min(5, len(set(x2)) - 2) + 1):
        r = least_squares(residuals, np.zeros(m), method="lm", xtol=1e-15, ftol=1e-15,
                          gtol=1e-15, max_nfev=100000)
        q1, q2 = parts(r.x)
        dy = y2 - q2 / (q1 + q2)
        mean = float(np.mean(np.abs(dy)))
        if best is None or mean < best[1]:
            best = (m, mean, r.x, dy)
    return best


def gamma_offset(g):
    rows, rhs = [], []
    for x2, _, _, _, _, g1, g2 in g:
        x1 = 1 - x2
        rows.append([x2 * x2 * (1 - 2 * x1), 2 * x1 * x2 * x2, 1, 0])
        rhs.append(math.log(g1))
        rows.append([2 * x2 * x1 * x1, x1 * x1 * (1 - 2 * x2), 0, 1])
        rhs.append(math.log(g2))
    X, b = np.array(rows), np.array(rhs)
    c, *_ = np.linalg.lstsq(X, b, rcond=None)
    res = X @ c - b
    sd = math.sqrt(float(res @ res) / (len(b) - 4))
    worst = np.maximum(np.abs(res[0::2]), np.abs(res[1::2]))
    return c, sd, [i + 1 for i, r in enumerate(worst) if r > 3 * sd]


def van_ness(mask, points):
    fitted = [(x, y, T, None) for x, y, T in points]
    a12, a21, *_ = fr.fit(mask, fitted, 0.1, 0.001)
    dys = [y - fr.bubble(mask, a12, a21, x, P)[1] for x, y, T in points]
    return a12, a21, float(np.mean(np.abs(dys))), dys


def main():
    warnings.simplefilter("ignore", RuntimeWarning)  # the fit's search crosses a pole
    mask = fr.Mask(*MASK)
    model_points = constructed()
    sets = [("perry", perry()), ("model", model_points),
            ("shifted", [(x, round(y + 0.015, 4), T) for x, y, T in model_points])]
    for name, points in sets:
        g = gammas(mask, points)
        print("# %s: %d points (x(2), y(2), T)" % (name, len(points)))
        if name != "perry":
            print("points " + " ".join("%g;%g;%g" % p for p in points))
        xmin, xmax, above, below, D, J = area(g)
        print("area xmin %.4f xmax %.4f above %.9f below %.9f D %.6f J %.6f D-J %.6f" % (
            xmin, xmax, above, below, D, J, D - J))
        a12, a21, mean, dys = van_ness(mask, points)
        print("vanness A12 %.6f A21 %.6f mean|dy| %.8f" % (a12, a21, mean))
        print("vanness |dy| > 0.01 at %s" % [i + 1 for i, v in enumerate(dys) if abs(v) > 0.01])
        m, fmean, a, dy = fredenslund(g)
        print("fredenslund terms %d mean|dy| %.8f a %s" % (m, fmean, " ".join("%.8f" % v for v in a)))
        print("fredenslund |dy| > 0.01 at %s" % [i + 1 for i, v in enumerate(dy) if abs(v) > 0.01])
        c, sd, flagged = gamma_offset(g)
        print("offset A %.8f B %.8f c1 %.8f c2 %.8f sd %.8f" % (c[0], c[1], c[2], c[3], sd))
        print("offset residual > 3 sd at %s" % flagged)
        print("offset gamma %.6f %.6f" % (math.exp(c[2]), math.exp(c[3])))


if __name__ == "__main__":
    main()
