// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The read-out of the cursor on the boiling diagram: what was read there (diagram/Reading reads
// it from the model) and how it is written on the picture and spoken.

#include "simulation/Equilibrium.h"

#include <QString>

#include <optional>

namespace velmarin {

struct TReading
{
    double x = 0;                       //!< the cursor's overall composition x(2)
    std::optional<TEquilibrium> bubble; //!< the liquid x boiling, with its vapour
    std::optional<double> dewT;         //!< the dew point of a vapour of composition x [°C]
    std::optional<double> T;            //!< the temperature line [°C]
    std::optional<TEquilibrium> tie;    //!< liquid (x) and vapour (y) in equilibrium at T
    std::optional<double> liquidShare;  //!< lever rule: (y − x_cursor) / (y − x_liquid)
    //! Which coefficients were read, where the diagram shows more than one pair: closes the
    //! first line.
    QString coefficients;

    //! The read-out: one line, and a second for the temperature line.
    QString Text() const;
    //! The decimals of its temperatures: two, or as many (up to four) as tell apart those that
    //! differ.
    int TemperatureDecimals() const;
};

} // namespace velmarin
