#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Van Laar fits of the fit test's cases, worked out independently of the program.

Debian's python3-scipy and python3-numpy (run with /usr/bin/python3). The model's formulas as
tests/simulation/reference_rows.py has them (Clausius-Clapeyron through each pure component's
boiling point at p0, van Laar in decadic form), in double precision; each point compared at its
own pressure (p0 where none is given): the bubble point of its liquid x found by Brent's method
on f(T) = x1 g1 p1(T) + x g2 p2(T) - p, the residuals (T - T_model) / sigmaT and, where the point
has y, (y - y_model) / sigmaY. A point the model cannot solve counts 1000 uncertainties.

The global minimum: chi^2 on a grid over both signs of both coefficients (|A| from 0.001 to 10,
logarithmically, 41 values a sign), then scipy's least_squares (trust region reflective, bounds
|A| <= 10) from the 12 best cells, the lowest chi^2 kept. The standard errors: the diagonal of
(J^T J)^-1 scaled by chi^2 / (n - 2). Each coefficient's profile: chi^2 minimised over the
other coefficient at values of this one, stepping outward from the minimum until it has risen
by max(1, chi^2 / (n - 2)) (the scale the errors are given in) or the bound |A| = 10 is
reached: a side that reaches the bound leaves the coefficient open.

Prints each case: A12, A21, their standard errors, chi^2, the pole where the signs differ, and
for each coefficient the profile interval or the side it stays open on.
"""
import math
import sys

import warnings

import numpy as np
from scipy.optimize import brentq, least_squares, minimize_scalar

R = 8.3145107
UNSOLVED = 1000.0
BOUND = 10.0


class Mask:
    def __init__(self, t1, t2, hv1, hv2, p0):
        self.T1K, self.T2K = t1 + 273.15, t2 + 273.15
        self.b1, self.b2 = -hv1 * 1000 / R, -hv2 * 1000 / R
        self.P0 = p0 * 100
        self.a1 = math.exp(-self.b1 / self.T1K) * self.P0
        self.a2 = math.exp(-self.b2 / self.T2K) * self.P0


def bubble(m, a12, a21, x, p):
    """(T [degrees C], y) of the liquid x at p [Pa], or None."""
    x1 = 1 - x
    try:
        lg1 = 0.0 if x == 0 else a12 / (1 + a12 * x1 / (a21 * x)) ** 2
        lg2 = 0.0 if x1 == 0 else a21 / (1 + a21 * x / (a12 * x1)) ** 2
        g1, g2 = 10.0 ** lg1, 10.0 ** lg2
    except (ZeroDivisionError, OverflowError):
        return None
    if not (math.isfinite(g1) and math.isfinite(g2)):
        return None

    def f(T):
        return x1 * g1 * m.a1 * math.exp(m.b1 / T) + x * g2 * m.a2 * math.exp(m.b2 / T) - p

    lo, hi = 1.0, 5000.0
    try:
        if not (f(lo) < 0 < f(hi)):
            return None
        T = brentq(f, lo, hi, xtol=1e-13, rtol=1e-15, maxiter=500)
    except (OverflowError, ValueError):
        return None
    y = x * g2 * m.a2 * math.exp(m.b2 / T) / p
    return T - 273.15, y


def residuals(m, points, st, sy, a12, a21):
    r = []
    for x, y, T, p in points:
        b = bubble(m, a12, a21, x, (p if p is not None else m.P0 / 100) * 100)
        r.append(UNSOLVED if b is None else (T - b[0]) / st)
        if y is not None:
            r.append(UNSOLVED if b is None else (y - b[1]) / sy)
    return np.array(r)


def chi2(m, points, st, sy, a12, a21):
    r = residuals(m, points, st, sy, a12, a21)
    return float(r @ r)


def fit(m, points, st, sy, residuals=residuals):
    """The global minimum of the residuals (this module's, or those given) over both signs."""
    mags = np.logspace(-3, 1, 41)
    grid = np.concatenate([-mags[::-1], mags])
    cells = []
    for a in grid:
        for b in grid:
            r = residuals(m, points, st, sy, a, b)
            cells.append((float(r @ r), a, b))
    cells.sort()
    best = None
    for _, a, b in cells[:12]:
        s = least_squares(lambda v: residuals(m, points, st, sy, v[0], v[1]), [a, b],
                          bounds=([-BOUND, -BOUND], [BOUND, BOUND]), method="trf",
                          x_scale="jac", xtol=1e-14, ftol=1e-14, gtol=1e-14, diff_step=1e-7)
        c = float(s.fun @ s.fun)
        if best is None or c < best[0]:
            best = (c, s)
    c, s = best
    n = len(s.fun)
    a12, a21 = s.x
    errors = None
    if n > 2:
        try:
            cov = np.linalg.inv(s.jac.T @ s.jac) * c / (n - 2)
            errors = (math.sqrt(cov[0, 0]), math.sqrt(cov[1, 1]))
        except (np.linalg.LinAlgError, ValueError):
            errors = None  # a singular J^T J: no standard errors
    return a12, a21, errors, c, n


def profile_min(m, points, st, sy, which, value, guess):
    """chi^2 minimised over the other coefficient with `which` (0: A12, 1: A21) held."""
    def g(other):
        a = (value, other) if which == 0 else (other, value)
        return chi2(m, points, st, sy, *a)
    best = None
    for start in (guess, -guess if guess else 0.1, 0.5, -0.5, 3, -3):
        lo, hi = max(-BOUND, start - 0.5 - abs(start)), min(BOUND, start + 0.5 + abs(start))
        r = minimize_scalar(g, bounds=(lo, hi), method="bounded",
                            options={"xatol": 1e-10, "maxiter": 500})
        if best is None or r.fun < best.fun:
            best = r
    return best.fun, best.x


def profile(m, points, st, sy, which, a, other, c, threshold, sigma):
    """The profile interval of coefficient `which` around its value a: (low, high), each None
    where the profile stays below c + threshold up to the bound."""
    ends = []
    for direction in (-1, 1):
        step = max(sigma or 0.01, 1e-4) * 0.5
        prev_v, prev_c, guess = a, c, other
        end = None
        while True:
            v = a + direction * step
            if abs(v) > BOUND:
                v = direction * BOUND
            pc, guess = profile_min(m, points, st, sy, which, v, guess)
            if pc >= c + threshold:
                lo, hi = (prev_v, v)
                for _ in range(40):  # bisection for the crossing
                    mid = (lo + hi) / 2
                    mc, _ = profile_min(m, points, st, sy, which, mid, guess)
                    if mc >= c + threshold:
                        hi = mid
                    else:
                        lo = mid
                end = (lo + hi) / 2
                break
            if abs(v) >= BOUND:
                break
            prev_v, prev_c = v, pc
            step *= 1.6
        ends.append(end)
    return tuple(ends)


CASES = {
    # benzene (1) - cyclohexane (2)-like, sigma T 0.05 K, sigma y 0.002: opposite signs, the
    # pole beyond the points.
    "opposite signs": ((80.1, 80.7, 30.72, 29.97, 1013.25), 0.05, 0.002, [
        (0.05, 0.04666896254611511, 80.197683, None),
        (0.12, 0.11449926284141292, 80.350834, None),
        (0.2, 0.1859122726890584, 80.531612, None),
        (0.3, 0.2833013582303918, 80.799361, None),
        (0.4, 0.37844457408276283, 81.047543, None),
        (0.5, 0.47222182787938066, 81.399703, None),
        (0.6, 0.5507299532957155, 81.841124, None),
        (0.66, 0.5741287847733824, 81.987088, None),
        (0.72, 0.49495472331918955, 80.051769, None)]),
    # ethanol (1) - water (2): x, y and T of two points at one composition.
    "one composition, x and y": ((78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, [
        (0.3, 0.2511, 78.38, None), (0.3, 0.2531, 78.48, None)]),
    # the same with the pure components' boiling points beside them
    "one composition and the pure components": ((78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, [
        (0.3, 0.2511, 78.38, None), (0.3, 0.2531, 78.48, None),
        (0.0, None, 78.3, None), (1.0, None, 100.0, None)]),
    # T alone at one composition, at one pressure: one combination of A12 and A21
    "T alone at one composition": ((78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, [
        (0.5, None, 80.0, None), (0.5, None, 80.2, None), (0.5, None, 79.9, None)]),
    # T alone at one composition, at three pressures
    "T alone at one composition, three pressures": ((78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, [
        (0.3, None, 78.65, 1013.25), (0.3, None, 60.95, 500.0), (0.3, None, 34.66, 150.0)]),
    # the minimum azeotrope of tests/ReferenceMixtures.h: two equal points with x, y and T
    "two equal points with x and y": ((78.3, 100, 38.6, 40.7, 1000), 0.1, 0.001, [
        (0.3, 0.2, 80.0, None), (0.3, 0.2, 80.0, None)]),
    # ... and two points at its azeotrope (x = y), 0.05 K apart
    "points only at the azeotrope": ((78.3, 100, 38.6, 40.7, 1000), 0.1, 0.001, [
        (0.11, 0.11, 78.2, None), (0.11, 0.11, 78.25, None)]),
    # T alone, all on the water-poor side: the points fix A21, but leave A12 open
    "T alone near one end": ((78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, [
        (0.01, None, 78.28, None), (0.02, None, 78.24, None), (0.03, None, 78.23, None),
        (0.04, None, 78.20, None)]),
}


def perry():
    import csv
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    points = []
    with open(os.path.join(here, "ethanol-wasser.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f, delimiter=";"))[1:]
    for x, y, T in rows:
        points.append((float(x.replace(",", ".")), float(y.replace(",", ".")),
                       float(T.replace(",", ".")), None))
    return (78.3, 100, 38.6, 40.7, 1013.25), 0.1, 0.001, points


def main():
    warnings.simplefilter("ignore", RuntimeWarning)  # the model's overflows near a pole
    cases = dict(CASES)
    cases["Perry's ethanol-water"] = perry()
    only = sys.argv[1:]
    for name, (mask, st, sy, points) in cases.items():
        if only and name not in only:
            continue
        m = Mask(*mask)
        a12, a21, errors, c, n = fit(m, points, st, sy)
        threshold = max(1.0, c / (n - 2)) if n > 2 else 1.0
        print("%s: A12 %.6f A21 %.6f chi2 %.4f n %d" % (name, a12, a21, c, n))
        if errors:
            print("   errors %.6f %.6f" % errors)
        if a12 * a21 < 0:
            print("   pole x(2) = %.6f" % (a12 / (a12 - a21)))
        for which, label in ((0, "A12"), (1, "A21")):
            value, other = (a12, a21) if which == 0 else (a21, a12)
            sigma = errors[which] if errors else None
            lo, hi = profile(m, points, st, sy, which, value, other, c, threshold, sigma)
            print("   %s profile (threshold %.4f): %s ... %s" % (
                label, threshold, "open" if lo is None else "%.6f" % lo,
                "open" if hi is None else "%.6f" % hi))


if __name__ == "__main__":
    main()
