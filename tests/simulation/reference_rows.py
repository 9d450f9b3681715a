#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Bubble points of a few mixtures worked out independently of the program.

The model's formulas (Clausius-Clapeyron vapour pressures through each pure component's
boiling point at p0, van Laar coefficients in decadic form from the azeotrope) in 60-digit
decimal arithmetic, the bubble point found by bisection on f(T) = x1 g1 p1(T) + x g2 p2(T) - p0
to far below the report's six decimals. Only the inputs are taken as the program takes them
(doubles: T + 273.15, Hv * 1000, p0 * 100, x = i * 0.01, the gas constant's nearest double).
Prints one line a row: the mixture's name, i, y and T [degrees C] with six decimals, rounded
half away from zero as the report rounds. tests/simulation/SweepTest.cpp holds its output.
"""
from decimal import Decimal as D, getcontext, ROUND_HALF_UP

getcontext().prec = 60
R = D(8.3145107)          # the double nearest to 8.3145107, exactly
K = D(273.15)

MIXTURES = {
    "minimum": (78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000),
    "maximum": (56.1, 61.2, 29.1, 29.2, 0.34, 0.66, 64.4, 1000),
    "x2az_0.35": (78.3, 100, 38.6, 40.7, 0.65, 0.35, 78.2, 1000),
    "half": (60, 90, 30, 45, 0.5, 0.5, 55, 1013),
    "low_pressure": (20, 45, 25, 32, 0.7, 0.3, 15, 100),
}
ROWS = (1, 5, 10, 25, 34, 36, 50, 75, 90, 99)
# Mixtures with the azeotrope between the boiling points, whose sweep reaches roots near a few
# kelvin where the function is so steep that Newton's last step leaves a relative residual of
# 1e-9 ... 1e-7: the rows there and after them.
STEEP = {
    "steep_a": ((57.1, 71.5, 39.3, 46.5, 0.48, 0.52, 70.0, 1000), (14, 15, 16)),
    "steep_b": ((45.1, 110.2, 43.4, 40.1, 0.85, 0.15, 84.5, 1000), (1, 2, 3)),
    "steep_c": ((32.1, 85.7, 27.1, 42.9, 0.75, 0.25, 58.4, 1000), (13, 14, 15)),
    "steep_d": ((92.7, 83.7, 26.4, 40.0, 0.46, 0.54, 89.5, 1000), (80, 81, 82)),
    "steep_e": ((43.0, 101.8, 39.3, 38.9, 0.43, 0.57, 64.6, 1000), (72, 73, 74)),
    "failing": ((70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000), (4, 7)),
}


def d(x):
    return D(float(x))


def model(t1, t2, hv1, hv2, x1az, x2az, taz, p0):
    T1K, T2K, TazK = d(float(t1) + 273.15), d(float(t2) + 273.15), d(float(taz) + 273.15)
    H1, H2, P = d(float(hv1) * 1000), d(float(hv2) * 1000), d(float(p0) * 100)
    b1, b2 = -H1 / R, -H2 / R
    a1, a2 = (-b1 / T1K).exp() * P, (-b2 / T2K).exp() * P
    lg1 = (((-b1 / TazK).exp() * P) / a1).log10()
    lg2 = (((-b2 / TazK).exp() * P) / a2).log10()
    X1, X2 = d(x1az), d(x2az)
    A12 = (1 + (lg2 * X2) / (lg1 * X1)) ** 2 * lg1
    A21 = (1 + (lg1 * X1) / (lg2 * X2)) ** 2 * lg2
    return dict(b1=b1, b2=b2, a1=a1, a2=a2, A12=A12, A21=A21, P=P, T1K=T1K, T2K=T2K)


def bubble(m, i):
    return bubble_at(m, i * 0.01)


def bubble_at(m, xv, P=None):
    """The bubble point (y, T in degrees C) of the liquid xv (a double) where the partial
    pressures add up to P [Pa], p0 where P is None."""
    P = m["P"] if P is None else P
    x = d(xv)
    x1 = d(1 - xv)
    lgg1 = m["A12"] / (1 + (m["A12"] * x1) / (m["A21"] * x)) ** 2
    lgg2 = m["A21"] / (1 + (m["A21"] * x) / (m["A12"] * x1)) ** 2
    g1, g2 = D(10) ** lgg1, D(10) ** lgg2

    def f(T):
        return x1 * g1 * m["a1"] * (m["b1"] / T).exp() + x * g2 * m["a2"] * (m["b2"] / T).exp() - P

    lo, hi = D("0.001"), D(2000)    # f rises with T: negative near 0 K, positive at 2000 K here
    assert f(lo) < 0 < f(hi)
    for _ in range(200):
        mid = (lo + hi) / 2
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
    T = (lo + hi) / 2
    y = x * g2 * m["a2"] * (m["b2"] / T).exp() / P
    return y, T - K


def six(v):
    return str(v.quantize(D("0.000001"), rounding=ROUND_HALF_UP))


if __name__ == "__main__":
    tables = [(name, inputs, ROWS) for name, inputs in MIXTURES.items()]
    tables += [(name, inputs, rows) for name, (inputs, rows) in STEEP.items()]
    for name, inputs, rows in tables:
        m = model(*inputs)
        for i in rows:
            y, t = bubble(m, i)
            print(name, i, six(y), six(t))
