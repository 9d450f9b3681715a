// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/MyMath.h"

#include <cmath>

namespace velmarin {

namespace {
using Ext = long double;

template <class T> int Sign(T v)
{
    return (v > 0) - (v < 0);
}
} // namespace

std::int32_t RoundValue(TRoundMode mode, bool isSigned, double x)
{
    const auto t = std::int32_t(std::trunc(x));
    if (x - std::trunc(x) == 0)
        return t;
    switch (mode) {
    case rmUp:
        // Truncation has already moved a negative x up the number line, so t stands: -2.5 gives -2
        // when signed. Unsigned, up means away from zero, and the same value gives -3.
        return isSigned && x < 0 ? t : t + Sign(x);
    case rmDown:
        return isSigned && x < 0 ? t - 1 : t;
    case rmNearest:
        return std::int32_t(std::nearbyint(x)); // the default rounding: halves to even
    }
    return t;
}

double RoundToStep(TRoundMode mode, bool isSigned, double x, double step)
{
    const double q = double(Ext(x) / step);
    // The multiple test is made on the double quotient: 0.3 / 0.1 lies just below 3.
    if (std::fabs(Ext(q) - std::trunc(Ext(q))) <= 1e-16)
        return x;
    // The two multiples on either side of x: for x = -7 and step 2, q is -3.5, toZero is -6 and
    // awayFromZero is -8. Signed up picks -6, and so does nearest, since -7 is a tie.
    const double toZero = std::fabs(x) < step ? 0.0 : double(std::trunc(Ext(q)) * step);
    const double awayFromZero = double(Ext(toZero) + Ext(Sign(x)) * step);
    switch (mode) {
    case rmUp:
        return isSigned && x < 0 ? toZero : awayFromZero;
    case rmDown:
        return isSigned && x < 0 ? awayFromZero : toZero;
    case rmNearest: {
        const double lower = std::fmin(toZero, awayFromZero);
        const double upper = std::fmax(toZero, awayFromZero);
        return Ext(upper) - x <= Ext(x) - lower ? upper : lower;
    }
    }
    return x;
}

std::int32_t DecimalExponent(double x)
{
    if (x == 0)
        return NoExponent;
    const double m = std::fabs(x);
    const double l = double(std::log10(Ext(m)));
    if (m >= 1)
        return std::int32_t(std::trunc(l));
    // Logarithms of magnitudes below 1 are negative, so the exponent is found by rounding away
    // from zero: 0.05 has -1.3 and gives -2.
    return RoundValue(rmUp, false, l);
}

} // namespace velmarin
