// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Equilibrium.h"

#include "simulation/FloatingPoint.h"
#include "simulation/Sweep.h"

#include <cmath>
#include <exception>

namespace velmarin {

namespace {
using Ext = long double;

std::optional<TEquilibrium> Solved(const TMixtureModel& m, double x, Ext start)
{
    try {
        ClearFloatingPointFlags();
        const TBubblePoint p = SolveBubblePoint(m, x, start);
        ClearFloatingPointFlags();
        const double t = Checked(double(p.T - KelvinOffset));
        const double y = Checked(double(p.p2 / m.P0Pa));
        return TEquilibrium{t, x, y};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace

std::optional<TEquilibrium> BubblePointAt(const TMixtureModel& m, double x)
{
    if (!(x >= 0 && x <= 1))
        return std::nullopt;
    // The pure components: the activity coefficients are not defined there.
    if (x == 0)
        return TEquilibrium{m.T1K - KelvinOffset, 0, 0};
    if (x == 1)
        return TEquilibrium{m.T2K - KelvinOffset, 1, 1};
    // First the straight line between the pure component and the azeotrope on x's side, then
    // the three given boiling points.
    const Ext along = x < m.X2az ? m.T1K + (Ext(m.TazK) - m.T1K) * (x / m.X2az)
                                 : m.TazK + (Ext(m.T2K) - m.TazK) * ((x - m.X2az) / m.X1az);
    for (const Ext start : {along, Ext(m.TazK), Ext(m.T1K), Ext(m.T2K)})
        if (std::isfinite(start) && start > 0)
            if (auto p = Solved(m, x, start))
                return p;
    return std::nullopt;
}

namespace {

//! Compositions scanned over the whole range for the vapour's turns.
constexpr int ScanSteps = 512;

//! The liquid between a and b where `value` (of the equilibrium there) is `target`, which lies
//! between its values at a and b.
template <class Value>
std::optional<TEquilibrium> Bisect(const TMixtureModel& m, double target, TEquilibrium a,
                                   TEquilibrium b, Value value)
{
    const bool rising = value(a) < target;
    TEquilibrium best = a;
    for (int i = 0; i < 100; ++i) { // 2^-100 of the interval: far below a double's resolution
        const double mid = a.x + (b.x - a.x) / 2;
        if (mid == a.x || mid == b.x) // the doubles between them are used up
            break;
        const std::optional<TEquilibrium> p = BubblePointAt(m, mid);
        if (!p)
            return std::nullopt;
        best = *p;
        if ((value(*p) < target) == rising)
            a = *p;
        else
            b = *p;
    }
    return best;
}

} // namespace

std::vector<TEquilibrium> DewPointsAt(const TMixtureModel& m, double y)
{
    std::vector<TEquilibrium> found;
    if (!(y >= 0 && y <= 1))
        return found;
    if (y == 0 || y == 1) {
        if (const auto p = BubblePointAt(m, y))
            found.push_back(*p);
        return found;
    }
    // The whole range: wherever the azeotrope lies (or whether there is one), y(x) − y changes
    // sign between two neighbours of the scan around each liquid sought.
    std::optional<TEquilibrium> previous;
    for (int k = 0; k <= ScanSteps; ++k) {
        const std::optional<TEquilibrium> p = BubblePointAt(m, double(k) / ScanSteps);
        if (p && p->y == y)
            found.push_back(*p);
        else if (p && previous && previous->y != y && (previous->y < y) != (p->y < y))
            if (const auto between = Bisect(m, y, *previous, *p, [](const TEquilibrium& e) {
                    return e.y;
                }))
                found.push_back(*between);
        previous = p;
    }
    return found;
}

std::optional<TEquilibrium> NearestDewPoint(const TMixtureModel& m, double y, double T)
{
    std::optional<TEquilibrium> nearest;
    for (const TEquilibrium& dew : DewPointsAt(m, y))
        if (!nearest || std::fabs(dew.T - T) < std::fabs(nearest->T - T))
            nearest = dew;
    return nearest;
}

std::optional<TEquilibrium> BoilingAt(const TMixtureModel& m, double T, double xLow,
                                      double xHigh)
{
    const std::optional<TEquilibrium> low = BubblePointAt(m, xLow);
    const std::optional<TEquilibrium> high = BubblePointAt(m, xHigh);
    if (!low || !high)
        return std::nullopt;
    if (low->T == T)
        return low;
    if (high->T == T)
        return high;
    if ((low->T < T) == (high->T < T))
        return std::nullopt;
    return Bisect(m, T, *low, *high, [](const TEquilibrium& e) { return e.T; });
}

std::optional<TEquilibrium> AzeotropeOf(const TMixtureModel& m)
{
    // Inside the range, where the vapour's composition crosses the liquid's.
    std::optional<TEquilibrium> previous;
    for (int k = 1; k < ScanSteps; ++k) {
        const std::optional<TEquilibrium> p = BubblePointAt(m, double(k) / ScanSteps);
        if (p && p->y == p->x)
            return p;
        if (p && previous && (previous->y < previous->x) != (p->y < p->x))
            return Bisect(m, 0, *previous, *p, [](const TEquilibrium& e) { return e.y - e.x; });
        previous = p;
    }
    return std::nullopt;
}

} // namespace velmarin
