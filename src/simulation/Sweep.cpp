// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/Sweep.h"

#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <exception>

namespace velmarin {

namespace {
using Ext = long double;

constexpr double Tolerance = 1e-6; // [K]

} // namespace

namespace {

//! Whether f(T) = c1 exp(b1/T) + c2 exp(b2/T) − p0 changes sign within the solver's tolerance
//! of T: a root within 1e-6 K. Near a few kelvin the function is so steep that the step that
//! ends Newton's method leaves a relative residual of 1e-9 … 1e-7 though the temperature is
//! right to 1e-11 K; Newton's tiny steps near absolute zero far from any root have no sign
//! change near them. (The vapour's fraction at an exact root is at most 1, since p1 ≥ 0.)
bool RootWithinTolerance(const TMixtureModel& m, Ext c1, Ext c2, Ext T)
{
    if (!(T > Tolerance))
        return false;
    // The flags of this look aside must not fail the next point.
    const int flags = SavedFloatingPointFlags();
    auto f = [&](Ext t) { return (c1 * Exp(m.b1 / t) + c2 * Exp(m.b2 / t)) - m.P0Pa; };
    const Ext below = f(T - Tolerance), above = f(T + Tolerance);
    RestoreFloatingPointFlags(flags);
    return (below <= 0 && above >= 0) || (below >= 0 && above <= 0);
}

} // namespace

long double ExpAfterStep(long double eAtT0, long double b, long double t0, long double t)
{
    // exp(b/t) = exp(b/t0) exp(d), d = b/t − b/t0 = b (t0 − t) / (t0 t), without cancellation.
    const Ext d = (b * (t0 - t)) / (t0 * t);
    if (!(std::fabs(d) < 1e-6L))
        return Exp(b / t);
    return eAtT0 * ((d * d) / 2 + d + 1);
}

TBubblePoint SolveBubblePoint(const TMixtureModel& m, double x, long double start, int maxSteps)
{
    const double x1 = 1 - x;
    // The flags are clear here: the caller has just tested them (the sweep after its
    // prediction); clearing them once more for every point would cost a tenth of the sweep.
    const TActivityCoefficients gamma = ActivityCoefficients(m, x);
    const Ext c1 = (gamma.Gamma1 * x1) * m.a1;
    Ext c2 = (gamma.Gamma2 * x) * m.a2;
    FloatingPointBarrier(c2);
    RaiseOnFloatingPointFlags();

    // The flags are read where the iteration ends (they stay raised once raised, and a step
    // that raises one leaves an infinity or a NaN that no later step turns back into a
    // temperature): reading them at every step costs a tenth of the sweep.
    Ext runTemperature = start;
    for (int steps = 1; steps <= maxSteps; ++steps) {
        const Ext t = runTemperature;
        const Ext e1 = Exp(m.b1 / t);
        const Ext e2 = Exp(m.b2 / t);
        runTemperature =
            ((t * t) * ((c1 * e1 + c2 * e2) - m.P0Pa)) / ((c1 * m.b1) * e1 + (c2 * m.b2) * e2) + t;
        const Ext change = std::fabs(t - runTemperature);
        if (std::isnan(change)) {
            Checked(change);
            throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
        }
        // The new value stands: the step that moved the temperature by less than the tolerance
        // ends the iteration.
        if (change < Tolerance) {
            const Ext T = Checked(runTemperature);
            const Ext p2 = Exp(m.b2 / T) * c2;
            const Ext y = p2 / m.P0Pa;
            // Component 1's partial pressure only enters the test below: from the last step's
            // exponential, which saves one exponential a point.
            const Ext p1 = ExpAfterStep(e1, m.b1, t, T) * c1;
            // The ordinary test first, on which every ordinary mixture's rows stand: the
            // partial pressures add up to p0 within 1e-9 and the vapour within 0 … 1.
            const Ext residual = std::fabs((p1 + p2) - m.P0Pa) / m.P0Pa;
            const bool close = residual <= BubblePointResidual && y <= 1 + BubblePointResidual;
            // Written so that a NaN fails it too.
            // Beyond that: a root within the tolerance, the vapour's fraction within 0 … 1 by
            // what a temperature error of the tolerance changes in it, |dy/dT| = y |b2| / T².
            const bool root = !close && RootWithinTolerance(m, c1, c2, T) &&
                              y <= 1 + std::fabs(y * m.b2 / (T * T)) * Tolerance + BubblePointResidual;
            if (!(T > 0 && y >= 0 && (close || root)))
                throw NotABubblePoint();
            return {T, p2, steps};
        }
    }
    RaiseOnFloatingPointFlags();
    throw NoConvergence();
}

TSweepSummary RunSweep(const TInputData& input, TSimulationState& state, SweepListener& listener)
{
    TSweepSummary summary;
    TPointTable& points = state.Points;
    // Every row this run does not reach reads as a failed point, never as a row of the
    // previous mixture under this one's inputs.
    for (int i = 0; i < PointCount; ++i)
        points[i] = {0.0, GridComposition(i), 0.0};
    const TMixtureModel m = DeriveMixtureModel(input, state);

    ClearFloatingPointFlags();
    points[0] = {Checked(double(Ext(m.T1K) - KelvinOffset)), 0.0, 0.0};
    points[100] = {Checked(double(Ext(m.T2K) - KelvinOffset)), 1.0, 1.0};

    listener.BeginUpdate();
    listener.Show();
    const Ext lowest = std::fmin(std::fmin(m.T1K, m.T2K), m.TazK);
    const Ext highest = std::fmax(std::fmax(m.T1K, m.T2K), m.TazK);
    listener.DrawAxes(0.0, 1.0, Checked(double(lowest - KelvinOffset)),
                      Checked(double(highest - KelvinOffset)));
    listener.StartPen(Checked(double(Ext(m.T1K) - KelvinOffset)));

    Ext runTemperature = m.T1K;
    const Ext g = m.PredictorSlopeLeft;
    const Ext h = m.PredictorSlopeRight;

    for (int i = 1; i < PointCount - 1; ++i) {
        const double x = GridComposition(i);
        const double x1 = 1 - x;

        // The listener may have left flags of its own; from here on each passed test leaves
        // them clear for the next stretch.
        ClearFloatingPointFlags();
        if (x == m.X2az) {
            points[i] = {Checked(double(Ext(m.TazK) - KelvinOffset)), x, x};
            listener.PlotPoint(points[i].T, x, x);
            continue;
        }

        Ext predicted;
        if (x > m.X2az) {
            const Ext q = (Ext(x) - m.X2az) / m.X1az;
            predicted = q * q * (h * 3) + runTemperature;
        } else {
            const Ext q = (Ext(x1) - m.X1az) / m.X2az;
            predicted = q * q * (g * 3) + runTemperature;
        }
        // Keep the start on this side of the azeotrope; the comparison is of TazK with T1K
        // alone, so a maximum azeotrope is approached from below on both sides.
        if (m.TazK < m.T1K)
            runTemperature = predicted > m.TazK ? predicted : (runTemperature + m.TazK) / 2;
        else
            runTemperature = predicted < m.TazK ? predicted : (runTemperature + m.TazK) / 2;
        FloatingPointBarrier(runTemperature);
        RaiseOnFloatingPointFlags();

        TBubblePoint solved;
        try {
            solved = SolveBubblePoint(m, x, runTemperature);
        } catch (const std::exception&) {
            points[i] = {0.0, x, 0.0};
            runTemperature = Ext(points[i - 1].T) + KelvinOffset;
            ++summary.FailedPoints;
            if (!listener.OnPointFailed(x)) {
                summary.Stopped = true;
                break;
            }
            continue;
        }
        summary.MostNewtonSteps = std::max(summary.MostNewtonSteps, solved.Steps);
        runTemperature = solved.T;

        const double t = Checked(double(runTemperature - KelvinOffset));
        const double y = Checked(double(solved.p2 / m.P0Pa));
        points[i] = {t, x, y};
        listener.PlotPoint(t, x, y);
    }

    ClearFloatingPointFlags();
    listener.PlotPoint(Checked(double(Ext(m.T2K) - KelvinOffset)), 1.0, 1.0);
    listener.EndUpdate();
    return summary;
}

} // namespace velmarin
