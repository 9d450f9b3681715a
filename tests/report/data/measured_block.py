#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The comparison of tests/measured/data/calc-semicolon-comma.csv with the minimum azeotrope's
model, worked out independently of the program.

The model in 60-digit decimal arithmetic by tests/simulation/reference_rows.py; each point at
its own pressure (empty: p0 = 1000 mbar): a point with x against the bubble point of x there
(dT = T - T_model, dy = y - y_model), a point with y alone against the dew point of y there
(the liquid x whose vapour is y, found by bisection where y(x) rises through y; its
temperature). T at p0 by Clausius-Clapeyron with the enthalpy weighted by the point's
composition: 1/T0 = 1/T - R ln(p0/p) / ((1 - z) Hv1 + z Hv2). Prints the rows as the report
shows them (six decimals, rounded half away from zero); tests/report/OutletsTest.cpp holds them.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "simulation"))
from reference_rows import D, K, R, bubble_at, model, six  # noqa: E402

POINTS = [(0.05, 0.062, 78.45, 1013.25), (0.3, 0.21, 79.6, None), (None, 0.55, 84.2, 987),
          (0.9, None, 92.125, None)]
HV1, HV2, P0 = 38.6, 40.7, 1000


def dew_liquid(m, y, P, lo, hi):
    """The liquid in [lo, hi] whose vapour at P is y (y(x) rising there)."""
    for _ in range(120):
        mid = (lo + hi) / 2
        if bubble_at(m, mid, P)[0] < D(y):
            lo = mid
        else:
            hi = mid
    return bubble_at(m, (lo + hi) / 2, P)


if __name__ == "__main__":
    m = model(78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000)
    for x, y, t, p in POINTS:
        P = D(float(p if p else P0) * 100)
        if x is not None:
            ym, tm = bubble_at(m, x, P)
            dt, dy = D(t) - tm, (D(y) - ym if y is not None else None)
        else:
            # The minimum azeotrope's y(x) passes 0,55 once, between x = 0,86 and 1.
            ym, tm = dew_liquid(m, y, P, 0.86, 1.0)
            dt, dy = D(t) - tm, None
        z = D(x if x is not None else y)
        if p and p != P0:
            hv = ((1 - z) * D(HV1) + z * D(HV2)) * 1000
            t0 = 1 / (1 / (D(t) + K) - R * (D(P0) / D(p)).ln() / hv) - K
        else:
            t0 = D(t)
        print("\t".join([six(t0), six(dt), six(dy) if dy is not None else ""]))
