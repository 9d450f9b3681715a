// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Equilibrium.h"

#include "simulation/FloatingPoint.h"
#include "simulation/Sweep.h"

#include <algorithm>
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

TMixtureModel AtPressure(const TMixtureModel& m, double pPa)
{
    if (pPa == m.P0Pa)
        return m;
    TMixtureModel at = m;
    at.P0Pa = pPa;
    // p_i(T) = a_i exp(b_i / T) = p at T = b_i / ln(p / a_i).
    const Ext t1 = m.b1 / std::log(pPa / m.a1);
    const Ext t2 = m.b2 / std::log(pPa / m.a2);
    if (std::isfinite(t1) && t1 > 0 && std::isfinite(t2) && t2 > 0) {
        at.TazK = double(m.TazK + ((t1 - m.T1K) + (t2 - m.T2K)) / 2);
        at.T1K = double(t1);
        at.T2K = double(t2);
    }
    return at;
}

std::optional<TEquilibrium> BubblePointNear(const TMixtureModel& m, double x, Ext startK)
{
    if (x > 0 && x < 1 && std::isfinite(startK) && startK > 0)
        if (auto p = Solved(m, x, startK))
            return p;
    return BubblePointAt(m, x);
}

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
//! between its values at a and b: regula falsi with the Illinois modification, which keeps the
//! secant's speed (a handful of bubble points) and the bisection's bracket. Ends when the
//! bracket is narrower than a double's resolution of x needs, or a value hits the target.
template <class Value>
std::optional<TEquilibrium> SolveBetween(const TMixtureModel& m, double target, TEquilibrium a,
                                         TEquilibrium b, Value value)
{
    double fa = value(a) - target, fb = value(b) - target;
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    TEquilibrium best = std::fabs(fa) < std::fabs(fb) ? a : b;
    double bestF = std::min(std::fabs(fa), std::fabs(fb));
    int side = 0;
    for (int i = 0; i < 200; ++i) {
        const double low = std::min(a.x, b.x), high = std::max(a.x, b.x);
        if (high - low <= 1e-14)
            break;
        double c = b.x - fb * (b.x - a.x) / (fb - fa);
        if (!(c > low && c < high)) // rounding or a flat stretch: halve instead
            c = low + (high - low) / 2;
        if (c == low || c == high) // the doubles between them are used up
            break;
        const Ext startK = Ext(a.T) + (Ext(b.T) - a.T) * ((c - a.x) / (b.x - a.x)) + KelvinOffset;
        const std::optional<TEquilibrium> p = BubblePointNear(m, c, startK);
        if (!p)
            return std::nullopt;
        const double fc = value(*p) - target;
        if (std::fabs(fc) < bestF) {
            best = *p;
            bestF = std::fabs(fc);
        }
        if (fc == 0)
            break;
        if ((fc < 0) == (fb < 0)) {
            b = *p;
            fb = fc;
            if (side == -1)
                fa /= 2;
            side = -1;
        } else {
            a = *p;
            fa = fc;
            if (side == +1)
                fb /= 2;
            side = +1;
        }
    }
    return best;
}

//! The bubble points of the liquids k / ScanSteps, each started from its neighbour's.
std::vector<std::optional<TEquilibrium>> Scan(const TMixtureModel& m, int first, int last)
{
    std::vector<std::optional<TEquilibrium>> scan;
    scan.reserve(std::size_t(last - first + 1));
    std::optional<TEquilibrium> previous;
    for (int k = first; k <= last; ++k) {
        const double x = double(k) / ScanSteps;
        previous = previous ? BubblePointNear(m, x, Ext(previous->T) + KelvinOffset)
                            : BubblePointAt(m, x);
        scan.push_back(previous);
    }
    return scan;
}

//! The dew point of a pure component's vapour (y = 0 or 1), none for y outside 0 … 1.
std::vector<TEquilibrium> PureDewPoint(const TMixtureModel& m, double y)
{
    std::vector<TEquilibrium> found;
    if (y == 0 || y == 1)
        if (const auto p = BubblePointAt(m, y))
            found.push_back(*p);
    return found;
}

} // namespace

TDewLine::TDewLine(const TMixtureModel& model) : model_(model), scan_(Scan(model, 0, ScanSteps))
{
}

std::vector<TEquilibrium> TDewLine::At(double y) const
{
    if (!(y > 0 && y < 1))
        return PureDewPoint(model_, y);
    std::vector<TEquilibrium> found;
    // The whole range: wherever the azeotrope lies (or whether there is one), y(x) − y changes
    // sign between two neighbours of the scan around each liquid sought.
    const std::optional<TEquilibrium>* previous = nullptr;
    for (const std::optional<TEquilibrium>& p : scan_) {
        if (p && p->y == y)
            found.push_back(*p);
        else if (p && previous && *previous && (*previous)->y != y &&
                 ((*previous)->y < y) != (p->y < y))
            if (const auto between = SolveBetween(model_, y, **previous, *p,
                                                  [](const TEquilibrium& e) { return e.y; }))
                found.push_back(*between);
        previous = &p;
    }
    return found;
}

std::optional<TEquilibrium> TDewLine::Nearest(double y, double T) const
{
    std::optional<TEquilibrium> nearest;
    for (const TEquilibrium& dew : At(y))
        if (!nearest || std::fabs(dew.T - T) < std::fabs(nearest->T - T))
            nearest = dew;
    return nearest;
}

std::vector<TEquilibrium> DewPointsAt(const TMixtureModel& m, double y)
{
    if (!(y > 0 && y < 1))
        return PureDewPoint(m, y);
    return TDewLine(m).At(y);
}

std::optional<TEquilibrium> NearestDewPoint(const TMixtureModel& m, double y, double T)
{
    return TDewLine(m).Nearest(y, T);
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
    return SolveBetween(m, T, *low, *high, [](const TEquilibrium& e) { return e.T; });
}

std::optional<TEquilibrium> AzeotropeOf(const TMixtureModel& m)
{
    // Inside the range, where the vapour's composition crosses the liquid's.
    std::optional<TEquilibrium> previous;
    for (const std::optional<TEquilibrium>& p : Scan(m, 1, ScanSteps - 1)) {
        if (p && p->y == p->x)
            return p;
        if (p && previous && (previous->y < previous->x) != (p->y < p->x))
            return SolveBetween(m, 0, *previous, *p,
                                [](const TEquilibrium& e) { return e.y - e.x; });
        previous = p;
    }
    return std::nullopt;
}

} // namespace velmarin
