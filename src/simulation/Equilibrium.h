// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model of a run asked at any composition, not only at the sweep's 101: the bubble point
// of a liquid x, the dew point of a vapour y. Both use the sweep's Newton solver; nothing is
// interpolated between rows.

#include "simulation/MixtureModel.h"
#include "simulation/SimulationTypes.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace velmarin {

//! Liquid and vapour in equilibrium at the outside pressure.
struct TEquilibrium
{
    double T = 0; //!< boiling temperature [°C]
    double x = 0; //!< mole fraction of component 2 in the liquid [-]
    double y = 0; //!< mole fraction of component 2 in the vapour [-]
};

//! The same mixture under another total pressure p [Pa]: the vapour-pressure laws are
//! absolute and the van Laar coefficients do not depend on the pressure, so only the pressure
//! the partial pressures add up to changes, and with it the pure components' boiling points.
//! The azeotrope's temperature is moved with them; it serves only as a start value.
TMixtureModel AtPressure(const TMixtureModel& model, double pPa);

//! The bubble point of the liquid x (0 ≤ x ≤ 1); empty where the solver finds none.
//! At a given x the bubble point is unique (both partial pressures rise with T), so the start
//! temperature decides only whether Newton's method gets there, never where it ends.
std::optional<TEquilibrium> BubblePointAt(const TMixtureModel& model, double x);

//! The same, trying a start temperature [K] near the answer first (a neighbour's): fewer
//! Newton steps where many nearby compositions are solved.
std::optional<TEquilibrium> BubblePointNear(const TMixtureModel& model, double x,
                                            long double startK);

//! The dew line of one model, scanned once over the whole range of liquids so that the dew
//! points of many vapours share the scan: each vapour then costs a few bubble points.
class TDewLine
{
public:
    explicit TDewLine(const TMixtureModel& model);

    //! The dew points of the vapour y (0 ≤ y ≤ 1), as DewPointsAt.
    std::vector<TEquilibrium> At(double y) const;
    //! Of those, the one whose temperature lies nearest T [°C].
    std::optional<TEquilibrium> Nearest(double y, double T) const;

private:
    TMixtureModel model_;
    //! The scan's nodes in order of x: the liquids k / 128, k = 0 … 128, and the extremes of
    //! the vapour's turns.
    std::vector<std::optional<TEquilibrium>> scan_;
    //! First and last node of each run of solved nodes along which the vapour's composition
    //! rises or falls throughout.
    std::vector<std::pair<std::size_t, std::size_t>> runs_;
};

//! The dew points of the vapour y (0 ≤ y ≤ 1): the liquids whose bubble points have this
//! vapour, each found between the compositions of a scan of the whole range where y(x) − y
//! changes sign, then solved between them by safeguarded secant steps. Mostly one; more where the vapour's composition turns back (a
//! mixture near a miscibility gap); none where the bubble points on the way cannot be solved.
std::vector<TEquilibrium> DewPointsAt(const TMixtureModel& model, double y);

//! Of the dew points of the vapour y, the one whose temperature lies nearest T [°C]: where the
//! vapour's composition turns back, the dew line has several temperatures at one y.
std::optional<TEquilibrium> NearestDewPoint(const TMixtureModel& model, double y, double T);

//! The liquid between xLow and xHigh (one side of the azeotrope) that boils at T [°C], with its
//! vapour: the ends of the tie line at T. Found by secant steps over x; empty where T lies outside
//! the boiling temperatures at xLow and xHigh or a bubble point on the way cannot be solved.
std::optional<TEquilibrium> BoilingAt(const TMixtureModel& model, double T, double xLow,
                                      double xHigh);

//! The azeotrope the model's van Laar coefficients give: the liquid strictly between the pure
//! components whose vapour has its own composition; empty where there is none (or it cannot be
//! solved).
std::optional<TEquilibrium> AzeotropeOf(const TMixtureModel& model);

//! The activity coefficients of the run's van Laar coefficients at x = 0, 0.01 … 1 (the ends as
//! the limits 1 and 10^A); empty where the model cannot be derived.
struct TActivityRow
{
    double x = 0, gamma1 = 1, gamma2 = 1;
    //! lg γ1 and lg γ2 as van Laar gives them: finite near a pole, where γ itself leaves the
    //! range of a double (infinite or 0).
    double lgGamma1 = 0, lgGamma2 = 0;
};
std::vector<TActivityRow> ActivityRows(const TInputData& inputs);
//! The same for any two van Laar coefficients (decadic form), e.g. fitted ones.
std::vector<TActivityRow> ActivityRows(long double a12, long double a21);

//! The bubble point of the liquid x as an ideal mixture (Raoult's law, γ1 = γ2 = 1) with the
//! model's vapour-pressure laws, at its outside pressure: (1 − x) p1(T) + x p2(T) = p0, which
//! rises with T and so has one root, found by Newton's method kept inside a bracket. Empty where
//! the laws give none.
std::optional<TEquilibrium> IdealBubblePointAt(const TMixtureModel& model, double x);
//! The dew point of the vapour y as an ideal mixture: p (y1 / p1(T) + y2 / p2(T)) = 1.
std::optional<TEquilibrium> IdealDewPointAt(const TMixtureModel& model, double y);
//! Its rows at x = 0, 0.01 … 1, as the sweep writes them, at the mask's pressure or at p
//! [mbar]; all failed where the model cannot be derived.
TPointTable IdealRows(const TInputData& inputs, std::optional<double> pMbar = std::nullopt);

//! The run's boiling and dew points at x = 0, 0.01 … 1 under another outside pressure p
//! [mbar] (AtPressure): rows as the sweep writes them, a failed one all zeros but its x; all
//! failed where the model cannot be derived.
TPointTable RowsAtPressure(const TInputData& inputs, double pMbar);

} // namespace velmarin
