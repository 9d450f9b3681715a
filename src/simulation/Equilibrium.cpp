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
    const Ext t1 = m.b1 / Log(pPa / m.a1);
    const Ext t2 = m.b2 / Log(pPa / m.a2);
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

//! Compositions scanned over the whole range for the vapour's turns. The scan's nodes bracket
//! the liquids sought; a turn of the vapour's composition is found where three nodes show it
//! (the reference mixture's turns back over 0,03 in x: seven nodes) and its extreme is added as
//! a node of its own, so that vapours between the nodes' values and the extreme are found.
constexpr int ScanSteps = 256;

//! A first estimate of a root: the liquid x, dx/dvalue and dT/dx there.
struct TGuess
{
    double x = NAN;
    double slope = NAN;
    double dTdx = NAN;
};

//! Of the cubic through four points (xs, vs), the value's derivative at `at`.
double CubicDerivative(const double (&xs)[4], const double (&vs)[4], double at)
{
    double d = 0;
    for (int i = 0; i < 4; ++i)
        for (int l = 0; l < 4; ++l) {
            if (l == i)
                continue;
            double term = vs[i] / (xs[i] - xs[l]);
            for (int j = 0; j < 4; ++j)
                if (j != i && j != l)
                    term *= (at - xs[j]) / (xs[i] - xs[j]);
            d += term;
        }
    return d;
}

//! The liquid between a and b where `value` (of the equilibrium there) is `target`, which lies
//! between its values at a and b: secant steps from `guess` (or the line between a and b),
//! kept inside the shrinking bracket by halving where a step leaves it. Once a step is below
//! 1e-12 in x, the root lies within it and the last secant gives the equilibrium there
//! without another bubble point; so does a guess's own slope for a first step below 1e-9
//! (the guess's slopes are good to about 1e-4, so that x is then right to 1e-13).
template <class Value>
std::optional<TEquilibrium> SolveBetween(const TMixtureModel& m, double target, TEquilibrium a,
                                         TEquilibrium b, Value value, TGuess guess = {})
{
    double fa = value(a) - target, fb = value(b) - target;
    if (fa == 0)
        return a;
    if (fb == 0)
        return b;
    TEquilibrium p = a, q = b; // the two points the next secant runs through
    double fp = fa, fq = fb;
    double c = std::isfinite(guess.x) ? guess.x : a.x - fa * (b.x - a.x) / (fb - fa);
    for (int i = 0; i < 100; ++i) {
        const double low = std::min(a.x, b.x), high = std::max(a.x, b.x);
        if (!(c > low && c < high)) // a step out of the bracket: halve it instead
            c = low + (high - low) / 2;
        if (c == low || c == high) // the doubles between them are used up
            break;
        const Ext startK = Ext(p.T) + (Ext(q.T) - p.T) * ((c - p.x) / (q.x - p.x)) + KelvinOffset;
        const std::optional<TEquilibrium> e = BubblePointNear(m, c, startK);
        if (!e)
            return std::nullopt;
        const double fe = value(*e) - target;
        if (fe == 0)
            return e;
        if ((fe < 0) == (fa < 0)) {
            a = *e;
            fa = fe;
        } else {
            b = *e;
            fb = fe;
        }
        q = p;
        fq = fp;
        p = *e;
        fp = fe;
        // The first step from a guess takes the guess's slope: the bracket's far end would
        // give a poorer one.
        const bool guessed = i == 0 && std::isfinite(guess.slope);
        const double step = guessed ? -fp * guess.slope : -fp * (p.x - q.x) / (fp - fq);
        if (guessed && std::fabs(step) <= 1e-9 && std::isfinite(guess.dTdx) && c == guess.x)
            return TEquilibrium{p.T + guess.dTdx * step, p.x + step, target};
        if (std::fabs(step) <= 1e-12) {
            const double t = step / (p.x - q.x);
            return TEquilibrium{p.T + t * (p.T - q.T), p.x + step, p.y + t * (p.y - q.y)};
        }
        c = std::isfinite(step) ? p.x + step : NAN;
    }
    return std::fabs(fa) < std::fabs(fb) ? a : b;
}

//! The bubble points of the liquids k / ScanSteps, each started from the line through its two
//! neighbours before it.
std::vector<std::optional<TEquilibrium>> Scan(const TMixtureModel& m, int first, int last)
{
    std::vector<std::optional<TEquilibrium>> scan;
    scan.reserve(std::size_t(last - first + 1));
    std::optional<TEquilibrium> before, previous;
    for (int k = first; k <= last; ++k) {
        const double x = double(k) / ScanSteps;
        std::optional<TEquilibrium> p;
        if (previous && before)
            p = BubblePointNear(m, x, Ext(previous->T) + (Ext(previous->T) - before->T) +
                                          KelvinOffset);
        else if (previous)
            p = BubblePointNear(m, x, Ext(previous->T) + KelvinOffset);
        else
            p = BubblePointAt(m, x);
        before = previous;
        previous = p;
        scan.push_back(p);
    }
    return scan;
}

//! The scan with the extreme of each turn of the vapour's composition added: the vertex of the
//! parabola through the three nodes that show the turn.
std::vector<std::optional<TEquilibrium>> WithTurns(const TMixtureModel& m,
                                                   std::vector<std::optional<TEquilibrium>> scan)
{
    std::vector<std::optional<TEquilibrium>> nodes;
    nodes.reserve(scan.size() + 4);
    for (std::size_t k = 0; k < scan.size(); ++k) {
        nodes.push_back(scan[k]);
        if (k == 0 || k + 1 >= scan.size() || !scan[k - 1] || !scan[k] || !scan[k + 1])
            continue;
        const TEquilibrium &l = *scan[k - 1], &c = *scan[k], &r = *scan[k + 1];
        if ((c.y - l.y) * (r.y - c.y) >= 0)
            continue; // no turn at node k
        // The vertex of the parabola through (l, c, r); it lies between l and r.
        const double d1 = (c.y - l.y) / (c.x - l.x), d2 = (r.y - c.y) / (r.x - c.x);
        const double curvature = (d2 - d1) / (r.x - l.x);
        const double vertex = (l.x + c.x) / 2 - d1 / (2 * curvature);
        if (!(vertex > l.x && vertex < r.x) || vertex == c.x)
            continue;
        const std::optional<TEquilibrium> turn = BubblePointNear(m, vertex, Ext(c.T) + KelvinOffset);
        if (!turn)
            continue;
        if (vertex < c.x)
            nodes.insert(nodes.end() - 1, turn);
        else
            nodes.push_back(turn);
    }
    return nodes;
}

//! The liquid whose vapour is y between nodes k and k + 1 of the scan, dx/dy and dT/dx there, from
//! the cubic through the four nodes around them read backwards (x as a function of y) where
//! the vapour's composition is monotone there: close enough that a secant step or two finish
//! it. Empty where the nodes do not allow it.
TGuess InverseCubic(const std::vector<std::optional<TEquilibrium>>& nodes, std::size_t k,
                    double y)
{
    if (k == 0 || k + 2 >= nodes.size())
        return {};
    double xs[4], ys[4], ts[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<TEquilibrium>& n = nodes[k - 1 + std::size_t(i)];
        if (!n)
            return {};
        xs[i] = n->x;
        ys[i] = n->y;
        ts[i] = n->T;
    }
    const bool rising = ys[1] < ys[2];
    for (int i = 0; i < 3; ++i)
        if ((ys[i] < ys[i + 1]) != rising || ys[i] == ys[i + 1])
            return {};
    // Lagrange's form of x(y), its derivative, and that of T(x).
    TGuess guess{0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        double term = xs[i];
        for (int j = 0; j < 4; ++j)
            if (j != i)
                term *= (y - ys[j]) / (ys[i] - ys[j]);
        guess.x += term;
    }
    guess.slope = CubicDerivative(ys, xs, y);
    guess.dTdx = CubicDerivative(xs, ts, guess.x);
    return guess;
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

TDewLine::TDewLine(const TMixtureModel& model)
    : model_(model), scan_(WithTurns(model, Scan(model, 0, ScanSteps)))
{
    // Runs of solved nodes along which the vapour's composition keeps its direction.
    std::size_t first = 0;
    for (std::size_t k = 1; k <= scan_.size(); ++k) {
        const bool ends = k == scan_.size() || !scan_[k] || !scan_[k - 1] ||
                          (k > first + 1 && (scan_[k - 1]->y - scan_[k - 2]->y) *
                                                    (scan_[k]->y - scan_[k - 1]->y) < 0);
        if (!ends)
            continue;
        if (scan_[first] && k - 1 > first)
            runs_.emplace_back(first, k - 1);
        // After a turn the next run starts at the turning node; after a gap, beyond it.
        first = k < scan_.size() && scan_[k] && scan_[k - 1] ? k - 1 : k;
    }
}

std::vector<TEquilibrium> TDewLine::At(double y) const
{
    if (!(y > 0 && y < 1))
        return PureDewPoint(model_, y);
    std::vector<TEquilibrium> found;
    // Wherever the azeotrope lies (or whether there is one), each run where the vapour's
    // composition is monotone holds at most one liquid sought: found by halving the run's
    // nodes, then solved between the two that bracket it.
    for (const auto& [first, last] : runs_) {
        const double yFirst = scan_[first]->y, yLast = scan_[last]->y;
        if (!(std::min(yFirst, yLast) <= y && y <= std::max(yFirst, yLast)))
            continue;
        const bool rising = yFirst < yLast;
        std::size_t low = first, high = last; // y lies between the nodes' values
        while (high - low > 1) {
            const std::size_t mid = low + (high - low) / 2;
            if ((scan_[mid]->y < y) == rising)
                low = mid;
            else
                high = mid;
        }
        const TEquilibrium &a = *scan_[low], &b = *scan_[high];
        std::optional<TEquilibrium> root;
        if (a.y == y)
            root = a;
        else if (b.y == y)
            root = b;
        else
            root = SolveBetween(model_, y, a, b, [](const TEquilibrium& e) { return e.y; },
                                InverseCubic(scan_, low, y));
        // A node where one run ends and the next begins is found once.
        if (root && (found.empty() || found.back().x != root->x))
            found.push_back(*root);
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

std::vector<TActivityRow> ActivityRows(const TInputData& inputs)
{
    const auto model = ModelOf(inputs);
    if (!model)
        return {};
    return ActivityRows(model->A12, model->A21);
}

namespace {

//! The temperature [K] between the pure components' boiling points at the model's pressure
//! where `f` (monotonic there, rising where `rising`) is zero: Newton's steps on `f` and its
//! derivative `df`, kept inside the bracket; `start` a fraction of the way from the first
//! component's boiling point. Empty where the laws give no boiling points.
template <class F, class DF>
std::optional<Ext> IdealTemperature(const TMixtureModel& m, Ext start, bool rising, F f, DF df)
{
    const Ext p = m.P0Pa;
    const Ext t1 = m.b1 / std::log(p / m.a1), t2 = m.b2 / std::log(p / m.a2);
    if (!(std::isfinite(t1) && std::isfinite(t2) && t1 > 0 && t2 > 0))
        return std::nullopt;
    Ext low = std::min(t1, t2), high = std::max(t1, t2);
    Ext T = t1 + (t2 - t1) * start;
    for (int step = 0; step < 100 && low < high; ++step) {
        const Ext value = f(T);
        if (value == 0)
            break;
        ((value < 0) == rising ? low : high) = T;
        const Ext slope = df(T);
        Ext next = slope != 0 ? T - value / slope : (low + high) / 2;
        if (!(next > low && next < high))
            next = (low + high) / 2;
        const bool done = std::fabs(next - T) <= 1e-15L * T;
        T = next;
        if (done)
            break;
    }
    return std::isfinite(T) ? std::optional<Ext>(T) : std::nullopt;
}

} // namespace

std::optional<TEquilibrium> IdealBubblePointAt(const TMixtureModel& m, double x)
{
    if (!(x >= 0 && x <= 1) || !(m.P0Pa > 0))
        return std::nullopt;
    const Ext x1 = 1 - Ext(x), x2 = x, p = m.P0Pa;
    const auto p1 = [&](Ext T) { return m.a1 * std::exp(m.b1 / T); };
    const auto p2 = [&](Ext T) { return m.a2 * std::exp(m.b2 / T); };
    // (1 − x) p1 + x p2 − p rises with T (b_i < 0); its derivative −Σ x_i p_i b_i / T².
    const auto T = IdealTemperature(
        m, x2, true, [&](Ext t) { return x1 * p1(t) + x2 * p2(t) - p; },
        [&](Ext t) { return -(x1 * p1(t) * m.b1 + x2 * p2(t) * m.b2) / (t * t); });
    if (!T)
        return std::nullopt;
    return TEquilibrium{double(*T - KelvinOffset), x, double(x2 * p2(*T) / p)};
}

std::optional<TEquilibrium> IdealDewPointAt(const TMixtureModel& m, double y)
{
    if (!(y >= 0 && y <= 1) || !(m.P0Pa > 0))
        return std::nullopt;
    const Ext y1 = 1 - Ext(y), y2 = y, p = m.P0Pa;
    const auto p1 = [&](Ext T) { return m.a1 * std::exp(m.b1 / T); };
    const auto p2 = [&](Ext T) { return m.a2 * std::exp(m.b2 / T); };
    // p (y1 / p1 + y2 / p2) − 1 falls with T; its derivative p Σ y_i b_i / (p_i T²).
    const auto T = IdealTemperature(
        m, y2, false, [&](Ext t) { return p * (y1 / p1(t) + y2 / p2(t)) - 1; },
        [&](Ext t) { return p * (y1 * m.b1 / p1(t) + y2 * m.b2 / p2(t)) / (t * t); });
    if (!T)
        return std::nullopt;
    return TEquilibrium{double(*T - KelvinOffset), double(y2 * p / p2(*T)), y};
}

TPointTable IdealRows(const TInputData& inputs, std::optional<double> pMbar)
{
    TPointTable rows{};
    for (int i = 0; i < PointCount; ++i)
        rows[std::size_t(i)] = TSimPoint{0, GridComposition(i), 0};
    auto model = ModelOf(inputs);
    if (!model)
        return rows;
    const TMixtureModel at = pMbar ? AtPressure(*model, *pMbar * 100) : *model;
    for (int i = 0; i < PointCount; ++i)
        if (const auto bubble = IdealBubblePointAt(at, GridComposition(i)))
            rows[std::size_t(i)] = TSimPoint{bubble->T, bubble->x, bubble->y};
    return rows;
}

TPointTable RowsAtPressure(const TInputData& inputs, double pMbar)
{
    TPointTable rows{};
    for (int i = 0; i < PointCount; ++i)
        rows[std::size_t(i)] = TSimPoint{0, GridComposition(i), 0};
    const auto model = ModelOf(inputs);
    if (!model)
        return rows;
    const TMixtureModel at = AtPressure(*model, pMbar * 100);
    // Each row starts from its neighbour's temperature: a few Newton steps a row.
    std::optional<long double> previousK;
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        const auto bubble = previousK ? BubblePointNear(at, x, *previousK) : BubblePointAt(at, x);
        if (bubble) {
            rows[std::size_t(i)] = TSimPoint{bubble->T, x, bubble->y};
            previousK = bubble->T + 273.15L;
        }
    }
    return rows;
}

std::vector<TActivityRow> ActivityRows(long double a12, long double a21)
{
    // The activity coefficients depend on the two coefficients alone.
    TMixtureModel m;
    m.A12 = a12;
    m.A21 = a21;
    std::vector<TActivityRow> rows;
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        TActivityRow row{x, 1, 1};
        if (i == 0) {
            row.gamma2 = double(std::pow(10.0L, m.A21)); // infinite dilution of component 2
            row.lgGamma2 = double(m.A21);
        } else if (i == PointCount - 1) {
            row.gamma1 = double(std::pow(10.0L, m.A12)); // infinite dilution of component 1
            row.lgGamma1 = double(m.A12);
        } else {
            const TActivityCoefficients g = ActivityCoefficients(m, x);
            row.gamma1 = double(g.Gamma1);
            row.gamma2 = double(g.Gamma2);
            // The logarithms from van Laar's form itself, not from γ: they stay finite where
            // γ over- or underflows near a pole.
            const Ext x1 = 1 - Ext(x);
            const Ext t1 = 1 + (m.A12 * x1) / (m.A21 * x), t2 = 1 + (m.A21 * x) / (m.A12 * x1);
            row.lgGamma1 = double(m.A12 / (t1 * t1));
            row.lgGamma2 = double(m.A21 / (t2 * t2));
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace velmarin
