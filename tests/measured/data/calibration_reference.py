#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The calibration's worked example, computed apart from the program.

Ethanol (component 1) and water (component 2), eleven standards mixed by volume at 20 °C,
V1 + V2 = 10 ml, read on an Abbe refractometer to four decimals. The readings are the example's
own, shaped as ethanol-water's n_D at 20 °C is (a maximum between the pure components); they are
not literature values.

Properties (literature):
  molar masses from the IUPAC conventional standard atomic weights (C 12.011, H 1.008,
  O 15.999): ethanol C2H6O 46.069 g/mol, water H2O 18.015 g/mol;
  densities at 20 °C, CRC Handbook of Chemistry and Physics: ethanol 0.7893 g/cm³,
  water 0.99820 g/cm³.

Everything below is exact rational arithmetic (fractions) up to the roots and square roots,
which mpmath takes to 50 digits: x(2) of each standard, the least-squares polynomial of degree
3 through the normal equations, its covariance s² (XᵀX)⁻¹, and sample readings inverted with
σx² = (σn² + gᵀCg) / p'(x)², σn = 0.0002: one on the falling side, one on both sides of the
maximum, two outside. numpy's polyfit on the same data is printed beside as a check.
Run: /usr/bin/python3 calibration_reference.py (Debian's python3-mpmath, python3-numpy)
"""
from fractions import Fraction as F

import mpmath

mpmath.mp.dps = 50

M1, M2 = F("46.069"), F("18.015")
RHO1, RHO2 = F("0.7893"), F("0.99820")
V1 = [10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0]
N = ["1.3614", "1.3651", "1.3656", "1.3637", "1.3602", "1.3557", "1.3509", "1.3464",
     "1.3416", "1.3371", "1.3330"]
SIGMA_N = F("0.0002")
DEGREE = 3


def composition(v1, v2):
    n1 = RHO1 * v1 / M1
    n2 = RHO2 * v2 / M2
    return n2 / (n1 + n2)


def solve(a, b):
    """Gaussian elimination in fractions."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = next(r for r in range(c, n) if m[r][c] != 0)
        m[c], m[p] = m[p], m[c]
        for r in range(n):
            if r != c and m[r][c] != 0:
                f = m[r][c] / m[c][c]
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return [m[i][n] / m[i][i] for i in range(n)]


def inverse(a):
    n = len(a)
    cols = [solve(a, [F(int(i == j)) for i in range(n)]) for j in range(n)]
    return [[cols[j][i] for j in range(n)] for i in range(n)]


xs = [composition(F(v), F(10 - v)) for v in V1]
ns = [F(n) for n in N]
p = DEGREE + 1
X = [[x ** k for k in range(p)] for x in xs]
XtX = [[sum(X[i][r] * X[i][c] for i in range(len(xs))) for c in range(p)] for r in range(p)]
Xty = [sum(X[i][r] * ns[i] for i in range(len(xs))) for r in range(p)]
coef = solve(XtX, Xty)
res = [ns[i] - sum(coef[k] * xs[i] ** k for k in range(p)) for i in range(len(xs))]
s2 = sum(r * r for r in res) / (len(xs) - p)
cov = [[s2 * v for v in row] for row in inverse(XtX)]

print("standards: x(2)")
for v, x in zip(V1, xs):
    print(f"  V1 = {v:2d} ml: {mpmath.nstr(mpmath.mpf(x.numerator) / x.denominator, 17)}")
print("coefficients c0 … c3:", [mpmath.nstr(mpmath.mpf(c.numerator) / c.denominator, 17) for c in coef])
print("covariance diagonal:", [mpmath.nstr(mpmath.mpf(cov[k][k].numerator) / cov[k][k].denominator, 17) for k in range(p)])
print("residual SD:", mpmath.nstr(mpmath.sqrt(mpmath.mpf(s2.numerator) / s2.denominator), 17))

c = [mpmath.mpf(k.numerator) / k.denominator for k in coef]
C = [[mpmath.mpf(v.numerator) / v.denominator for v in row] for row in cov]
value = lambda x: sum(c[k] * x ** k for k in range(p))
slope = lambda x: sum(k * c[k] * x ** (k - 1) for k in range(1, p))
lo, hi = mpmath.mpf(0), mpmath.mpf(1)  # the standards span x(2) = 0 … 1
for reading in ["1.3500", "1.3640", "1.3700", "1.3300"]:
    n = mpmath.mpf(reading)
    roots = mpmath.polyroots([c[3], c[2], c[1], c[0] - n], maxsteps=200, extraprec=200)
    inside = sorted(mpmath.re(r) for r in roots if abs(mpmath.im(r)) < mpmath.mpf(10) ** -40
                    and lo <= mpmath.re(r) <= hi)
    out = []
    for x in inside:
        g = [x ** k for k in range(p)]
        var = sum(g[i] * C[i][j] * g[j] for i in range(p) for j in range(p))
        sigma = mpmath.sqrt((mpmath.mpf(SIGMA_N.numerator) / SIGMA_N.denominator) ** 2 + var) / abs(slope(x))
        out.append(f"x(2) = {mpmath.nstr(x, 17)} ± {mpmath.nstr(sigma, 17)}")
    print(f"reading {reading}:", "; ".join(out) if out else "outside")
# The n_D the curve covers on 0 … 1: its ends and its maximum.
top = [r for r in mpmath.polyroots([3 * c[3], 2 * c[2], c[1]]) if 0 < mpmath.re(r) < 1]
print("covered:", mpmath.nstr(value(hi), 17), "…", mpmath.nstr(max(value(mpmath.re(t)) for t in top), 17))

try:
    import numpy as np
    fit = np.polyfit([float(x) for x in xs], [float(n) for n in ns], DEGREE)
    print("numpy polyfit (c2, c1, c0):", list(fit))
except ImportError:
    print("numpy not installed: no cross-check")
