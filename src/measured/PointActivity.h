// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a measured point with both x and y says by itself: its vapour against its liquid (the
// x-y diagram's pair) and its own activity coefficients, from the modified Raoult law at the
// point's pressure and temperature with the run's pure-component vapour-pressure laws:
//   γ_i = y_i · p / (x_i · p_i(T)),   x_1 = 1 − x(2), y_1 = 1 − y(2).
// The van Laar coefficients play no part: these are the values the curves are compared with.

#include "measured/MeasuredPoints.h"
#include "simulation/SimulationTypes.h"

#include <optional>
#include <vector>

namespace velmarin {

struct TPointActivity
{
    double x = 0, y = 0; //!< mole fractions of component 2 in liquid and vapour [-]
    double T = 0;        //!< as measured [°C]
    double p = 0;        //!< the point's pressure, the outside pressure where it has none [mbar]
    //! Empty where the component is absent from the liquid or the vapour (x_i = 0 or y_i = 0)
    //! or the run gives no vapour-pressure laws.
    std::optional<double> gamma1, gamma2;
    bool used = true;
    TMeasuredDecimals decimals = ShortestDecimals; //!< as the point's values were written
};

//! The points of the table that have both x and y, in the table's order.
std::vector<TPointActivity> PointActivities(const TMeasuredPoints& points, const TInputData& run);

} // namespace velmarin
