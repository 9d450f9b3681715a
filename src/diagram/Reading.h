// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the boiling diagram at a composition and a temperature, from the model solved there
// (never interpolated between the rows): the bubble point and its vapour, the dew point, and in
// the two-phase region the tie line on the cursor's side of the azeotrope with the lever rule.

#include "simulation/Equilibrium.h"

#include <QString>

#include <optional>

namespace velmarin {

struct TReading
{
    double x = 0;                        //!< the cursor's overall composition x(2)
    std::optional<TEquilibrium> bubble;  //!< the liquid x boiling, with its vapour
    std::optional<double> dewT;          //!< the dew point of a vapour of composition x [°C]
    std::optional<double> T;             //!< the temperature line [°C]
    std::optional<TEquilibrium> tie;     //!< liquid (x) and vapour (y) in equilibrium at T
    std::optional<double> liquidShare;   //!< lever rule: (y − x_cursor) / (y − x_liquid)
    //! Which coefficients were read, where the diagram shows more than one pair: closes the
    //! first line.
    QString coefficients;

    //! The read-out: one line, and a second for the temperature line.
    QString Text() const;
    //! The decimals of its temperatures: two, or as many (up to four) as tell apart those that
    //! differ.
    int TemperatureDecimals() const;
};

//! The diagram read at x (0 ≤ x ≤ 1) and, where given, at the temperature T.
TReading ReadDiagram(const TMixtureModel& model, double x, std::optional<double> T);

} // namespace velmarin
