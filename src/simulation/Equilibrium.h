// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The model of a run asked at any composition, not only at the sweep's 101: the bubble point
// of a liquid x, the dew point of a vapour y. Both use the sweep's Newton solver; nothing is
// interpolated between rows.

#include "simulation/MixtureModel.h"

#include <optional>
#include <vector>

namespace velmarin {

//! Liquid and vapour in equilibrium at the outside pressure.
struct TEquilibrium
{
    double T = 0; //!< boiling temperature [°C]
    double x = 0; //!< mole fraction of component 2 in the liquid [-]
    double y = 0; //!< mole fraction of component 2 in the vapour [-]
};

//! The bubble point of the liquid x (0 ≤ x ≤ 1); empty where the solver finds none.
//! At a given x the bubble point is unique (both partial pressures rise with T), so the start
//! temperature decides only whether Newton's method gets there, never where it ends.
std::optional<TEquilibrium> BubblePointAt(const TMixtureModel& model, double x);

//! The dew points of the vapour y (0 ≤ y ≤ 1): the liquids whose bubble points have this
//! vapour, each found by bisection over x between the compositions of a scan of the whole range
//! where y(x) − y changes sign. Mostly one; more where the vapour's composition turns back (a
//! mixture near a miscibility gap); none where the bubble points on the way cannot be solved.
std::vector<TEquilibrium> DewPointsAt(const TMixtureModel& model, double y);

//! Of the dew points of the vapour y, the one whose temperature lies nearest T [°C]: where the
//! vapour's composition turns back, the dew line has several temperatures at one y.
std::optional<TEquilibrium> NearestDewPoint(const TMixtureModel& model, double y, double T);

//! The liquid between xLow and xHigh (one side of the azeotrope) that boils at T [°C], with its
//! vapour: the ends of the tie line at T. Found by bisection over x; empty where T lies outside
//! the boiling temperatures at xLow and xHigh or a bubble point on the way cannot be solved.
std::optional<TEquilibrium> BoilingAt(const TMixtureModel& model, double T, double xLow,
                                      double xHigh);

//! The azeotrope the model's van Laar coefficients give: the liquid strictly between the pure
//! components whose vapour has its own composition; empty where there is none (or it cannot be
//! solved).
std::optional<TEquilibrium> AzeotropeOf(const TMixtureModel& model);

} // namespace velmarin
