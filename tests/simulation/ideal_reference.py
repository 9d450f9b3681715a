#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Raoult's law for the mixtures of the tests, worked out independently of the program.

The vapour-pressure laws as tests/measured/data/fit_reference.py has them (Clausius-Clapeyron
through each pure component's boiling point at p0: p_i(T) = a_i exp(b_i / T), b_i = -Hv_i / R),
in 50-digit arithmetic (mpmath); the ideal mixture's bubble point of the liquid x solves
(1 - x) p1(T) + x p2(T) = p by mpmath's findroot (Anderson's method on a bracket between the
pure components' boiling points at p), its vapour y = x p2(T) / p.

Prints, for each mixture and pressure, x, T [degrees C] and y with fifteen digits; then Perry's
ethanol-water points (tests/measured/data/ethanol-wasser.csv) against the ideal mixture of the
help's mask (78.3 / 100 degrees C, 38.6 / 40.7 kJ/mol, 1013.25 mbar): the RMS of
dT = T - T_ideal(x) and of dy = y - y_ideal(x).
Output: ideal_reference.txt beside this file.
"""
import os
from mpmath import mp, mpf, exp, log, findroot

mp.dps = 50
R = mpf("8.3145107")


def laws(t1, t2, hv1, hv2, p0):
    T1, T2 = mpf(t1) + mpf("273.15"), mpf(t2) + mpf("273.15")
    b1, b2 = -mpf(hv1) * 1000 / R, -mpf(hv2) * 1000 / R
    P0 = mpf(p0) * 100
    return (exp(-b1 / T1) * P0, b1), (exp(-b2 / T2) * P0, b2)


def bubble(l1, l2, x, p):
    (a1, b1), (a2, b2) = l1, l2
    x = mpf(x)
    f = lambda T: (1 - x) * a1 * exp(b1 / T) + x * a2 * exp(b2 / T) - p
    lo, hi = sorted([b1 / log(p / a1), b2 / log(p / a2)])
    T = findroot(f, (lo, hi), solver="anderson")
    return T - mpf("273.15"), x * a2 * exp(b2 / T) / p


CASES = [
    ("minimum azeotrope, p0 = 1000 mbar", (78.3, 100, 38.6, 40.7, 1000), 1000),
    ("minimum azeotrope at 800 mbar", (78.3, 100, 38.6, 40.7, 1000), 800),
    ("maximum azeotrope, p0 = 1000 mbar", (56.1, 61.2, 29.1, 29.2, 1000), 1000),
]

def perry():
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, "..", "measured", "data", "ethanol-wasser.csv")
    rows = [line.strip().split(";") for line in open(path, encoding="utf-8")][1:]
    l1, l2 = laws(78.3, 100, 38.6, 40.7, "1013.25")
    p = mpf("1013.25") * 100
    dT2, dy2 = [], []
    for x, y, T in rows:
        Ti, yi = bubble(l1, l2, x.replace(",", "."), p)
        dT2.append((mpf(T.replace(",", ".")) - Ti) ** 2)
        dy2.append((mpf(y.replace(",", ".")) - yi) ** 2)
    n = len(rows)
    return n, mp.sqrt(sum(dT2) / n), mp.sqrt(sum(dy2) / n)


if __name__ == "__main__":
    n, rmsT, rmsY = perry()
    print("# Perry's %d points against the ideal mixture: RMS dT [K], RMS dy" % n)
    print("%s\t%s" % (mp.nstr(rmsT, 15), mp.nstr(rmsY, 15)))
    for name, mask, p in CASES:
        l1, l2 = laws(*mask)
        print("# " + name)
        for x in ("0.05", "0.3", "0.5", "0.8", "0.95"):
            T, y = bubble(l1, l2, x, mpf(p) * 100)
            print("%s\t%s\t%s" % (x, mp.nstr(T, 15, min_fixed=-1, max_fixed=4),
                                  mp.nstr(y, 15, min_fixed=-1, max_fixed=4)))
