// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether the measured points obey the Gibbs–Duhem equation, as far as the classical tests of
// isobaric vapour–liquid equilibrium data can tell. Every test takes the points the student
// uses that have x, y and T with both components in both phases, and their activity
// coefficients from the modified Raoult law with the run's vapour-pressure laws, as the γ view
// shows them. A test that cannot be applied to the points says why and gives no number.
//
// - Area tests (Redlich & Kister 1948; Herington 1951): the areas above and below the axis of
//   ln(γ1/γ2) over x(2), the points joined by straight lines, D = 100 |A₊ − A₋| / (A₊ + A₋);
//   Herington's J = 150 (T_max − T_min) / T_min [K] for isobaric data. Redlich–Kister: D < 10;
//   Herington: D − J < 10. Only where the points reach x(2) ≤ 0,1 and x(2) ≥ 0,9.
// - Van Ness (1995): the mean |Δy| of the points against the fitted van Laar model, ·100 on
//   van Ness's scale of 1 (≤ 0,025) to 10 (> 0,7); consistent below 1 (|Δy| < 0,01).
// - Fredenslund et al. (1977): G^E/RT = x1 x2 Σ a_k L_k(x1 − x2), 3 to 5 Legendre terms, fitted
//   to T-x by Barker's method (the pressure each point's x, T and the series give, against its
//   own), the order with the least mean |Δy| kept; consistent where mean |Δy| < 0,01.
// - Gamma offset (after Zbytovský et al. 2025): ln γ1 = c1 + x2² (A + 2 (B − A) x1) and
//   ln γ2 = c2 + x1² (B + 2 (A − B) x2) fitted jointly by linear least squares; c1 and c2 are
//   what ln γ becomes at the pure component, which must be 0. Consistent where both
//   |e^c − 1| < 2 %.

#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "simulation/SimulationTypes.h"

#include <array>
#include <atomic>
#include <optional>
#include <vector>

namespace velmarin {

//! Why a test says nothing about the points.
enum class TNotApplicable
{
    None,            //!< it applies
    TooFewPoints,    //!< fewer points than the test needs (`needed`)
    RangeNotCovered, //!< the points do not reach from x(2) ≤ 0,1 to x(2) ≥ 0,9
    NoFit,           //!< there is no fitted model to compare with
    NotDetermined    //!< the points do not determine what the test fits
};

//! The limits the tests' verdicts are taken at.
constexpr int ConsistencyMinimumPoints = 5;
constexpr double AreaRangeLow = 0.1, AreaRangeHigh = 0.9;
constexpr double AreaCriterion = 10;          //!< D, and Herington's D − J [%]
constexpr double DyCriterion = 0.01;          //!< mean |Δy| of van Ness's and Fredenslund's tests
constexpr double GammaOffsetCriterion = 0.02; //!< |e^c − 1| of each end
//! A point is named where its |Δy| exceeds this, or (gamma offset) its ln γ residual exceeds
//! three times the fit's residual standard deviation.
constexpr double FlaggedDy = 0.01;

//! What every test gives: whether it applies, its verdict, the points it names (their indices
//! in the table, from 0).
struct TTestOutcome
{
    TNotApplicable why = TNotApplicable::None;
    int needed = 0; //!< with TooFewPoints: how many the test needs
    bool passed = false;
    std::vector<int> flagged;

    bool Applies() const { return why == TNotApplicable::None; }
};

struct TAreaTest : TTestOutcome
{
    double xMin = 0, xMax = 0;        //!< the points' range of x(2)
    double above = 0, below = 0;      //!< the areas above and below the axis, both ≥ 0
    double D = 0;                     //!< [%]
    double J = 0;                     //!< Herington's, [%]
    double TMin = 0, TMax = 0;        //!< the points' range of T [°C]
    bool redlichKisterPassed = false; //!< D < 10; `passed` is Herington's D − J < 10
};

struct TVanNessTest : TTestOutcome
{
    double meanDy = 0; //!< mean |Δy| against the fitted model
    int index = 0;     //!< 1 … 10 on van Ness's scale of mean |Δy|·100
};

struct TFredenslundTest : TTestOutcome
{
    int terms = 0;                    //!< Legendre terms of the series kept (3 … 5)
    std::vector<double> coefficients; //!< a_0 … a_(terms−1)
    double meanDy = 0;                //!< mean |Δy| of the predicted vapour
    std::vector<double> dy;           //!< y − y_predicted of each tested point, in their order
};

struct TGammaOffsetTest : TTestOutcome
{
    double offset1 = 0, offset2 = 0; //!< c1, c2: ln γ at the pure component
    double A = 0, B = 0;             //!< the Margules coefficients fitted beside them
    double residualSD = 0;           //!< of the ln γ residuals
};

struct TConsistency
{
    int points = 0;          //!< the points the tests take
    std::vector<int> tested; //!< their indices in the table
    TAreaTest area;
    TVanNessTest vanNess;
    TFredenslundTest fredenslund;
    TGammaOffsetTest gammaOffset;
};

//! Van Ness's index of a mean |Δy|: 1 up to 0,025 (·100), 2 to 0,05, 3 to 0,1, 4 to 0,2, then one
//! a 0,1 up to 9 (0,7), 10 beyond.
int VanNessIndex(double meanDy);

//! The tests of the points (at their own pressures, the outside pressure where none), with the
//! run's vapour-pressure laws, and van Ness's against `fit` where it is a fit. `cancel`, when set
//! by another thread, ends them with AnalysisCancelled.
TConsistency TestConsistency(const TMeasuredPoints& points, const TInputData& run,
                             const std::optional<TVanLaarFit>& fit,
                             const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
