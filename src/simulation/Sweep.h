// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/SimulationTypes.h"

#include <stdexcept>

namespace velmarin {

//! What the sweep tells the outside world, in the order it tells it: BeginUpdate, Show,
//! DrawAxes, StartPen, PlotPoint for every solved point and once more for component 2,
//! EndUpdate. After a failed point it asks OnPointFailed whether to go on.
//! The defaults do nothing and go on, so a plain SweepListener runs the sweep headless.
class SweepListener
{
public:
    virtual ~SweepListener() = default;

    virtual void BeginUpdate() {}
    virtual void Show() {}
    //! x range and temperature range [°C] of the run, before widening to whole ticks.
    virtual void DrawAxes(double xMin, double xMax, double yMin, double yMax)
    {
        (void)xMin, (void)xMax, (void)yMin, (void)yMax;
    }
    //! Puts the pen of both curves on the boiling point of component 1 [°C] at x = 0.
    virtual void StartPen(double t1) { (void)t1; }
    //! Next segment of the boiling line (to x) and of the dew line (to y) at T [°C].
    virtual void PlotPoint(double t, double x, double y) { (void)t, (void)x, (void)y; }
    virtual void EndUpdate() {}
    //! Asked after the point at x failed; true goes on with the next point, false stops.
    virtual bool OnPointFailed(double x)
    {
        (void)x;
        return true;
    }
};

//! Newton steps after which a point counts as failed rather than looping on.
constexpr int MaxNewtonSteps = 1000;

struct TMixtureModel;

//! A solved bubble point.
struct TBubblePoint
{
    long double T = 0;  //!< boiling temperature [K]
    long double p2 = 0; //!< partial pressure of component 2 at T [Pa]: exp(b2 / T) * c2
    int Steps = 0;      //!< Newton steps taken
};

//! Largest relative difference between the partial pressures' sum and P0Pa with which a
//! solved point stands at once; the ordinary mixtures' points are many orders of magnitude
//! closer. A point beyond it stands where f changes sign within the solver's tolerance.
constexpr long double BubblePointResidual = 1e-9L;

//! Newton's steps ended on a temperature that is no bubble point: the partial pressures miss
//! the outside pressure and no root lies within the solver's tolerance of it, or the
//! temperature is not above 0 K.
class NotABubblePoint : public std::runtime_error
{
public:
    NotABubblePoint() : std::runtime_error("Newton's method ended on no bubble point") {}
};

//! Newton ran out of steps without converging.
class NoConvergence : public std::runtime_error
{
public:
    NoConvergence() : std::runtime_error("Newton's method did not converge") {}
};

//! exp(b/t) from exp(b/t0) = `eAtT0`, for a t within a Newton step of t0: the series of
//! exp(b/t − b/t0) to its square where that exponent is below 1e-6 (its error then below
//! 2e-19, the last bit of an extended number), the exponential itself otherwise.
long double ExpAfterStep(long double eAtT0, long double b, long double t0, long double t);

//! The bubble point of the liquid at x (mole fraction of component 2) by Newton's method on
//! f(T) = c1 exp(b1/T) + c2 exp(b2/T) - P0Pa from `start` [K], to 1e-6 K: the guarded stretch
//! of one point. Throws FloatingPointError on an invalid operation (a NaN in the stop test
//! included), a division by zero or an overflow, NoConvergence after `maxSteps` steps, and
//! NotABubblePoint where the temperature Newton stopped at does not satisfy the condition
//! within the tolerance (tiny temperatures make tiny steps far from any root).
//! The floating-point flags must be clear when it is called (ClearFloatingPointFlags).
TBubblePoint SolveBubblePoint(const TMixtureModel& model, double x, long double start,
                              int maxSteps = MaxNewtonSteps);

struct TSweepSummary
{
    int FailedPoints = 0;    //!< points stored as failed
    int MostNewtonSteps = 0; //!< the largest number of Newton steps one point took
    bool Stopped = false;    //!< the listener stopped the sweep at a failed point
};

//! One run: marks every row as not computed, (0, x, 0), derives the model, writes rows 0 and
//! 100, then sweeps x = 0.01 ... 0.99. A point whose solution fails is stored as (0, x, 0) and
//! reported to the listener. Any other floating-point failure ends the run with
//! FloatingPointError; what was written up to then stays in `state`, and the rows the run did
//! not reach read as failed points, as they do after the listener stopped the sweep.
TSweepSummary RunSweep(const TInputData& input, TSimulationState& state, SweepListener& listener);

} // namespace velmarin
