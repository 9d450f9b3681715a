// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The views of a run beside its boiling diagram, from the same rows and the same two van Laar
// coefficients: the equilibrium (x-y, McCabe–Thiele) diagram and the activity coefficients.
// Each is a plot in the diagram's frame with its own ranges, and has its own curve data and
// spoken description.

#include "diagram/Overlays.h"
#include "diagram/Plot.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QString>

namespace velmarin {

enum class TView
{
    Boiling,     //!< T-x-y, the window's own picture
    Equilibrium, //!< y(2) over x(2) with the diagonal
    Activity     //!< γ1 and γ2 over x(2)
};

//! The menu's caption of a view: "Siedediagramm (T-x-y)" …
QString ViewCaption(TView view);
//! The command-line name of a view: txy, xy, gamma.
const char* ViewKey(TView view);

//! The activity coefficients of the run's van Laar coefficients at x = 0, 0.01 … 1 (the ends as
//! the limits 1 and 10^A); empty where the model cannot be derived.
struct TActivityRow
{
    double x = 0, gamma1 = 1, gamma2 = 1;
};
std::vector<TActivityRow> ActivityRows(const TInputData& inputs);

//! The view's plot: for Boiling the boiling diagram with extras.
TPlot ViewPlot(TView view, const TInputData& inputs, const TSimulationState& run,
               const TDiagramExtras& extras = {});

//! The curve data of the Equilibrium and Activity views (CSV in the locale's form, DAT with a
//! point); the boiling diagram's are CurveDataCsv and CurveDataDat.
QByteArray ViewCsv(TView view, const TInputData& inputs, const TSimulationState& run);
QByteArray ViewDat(TView view, const TInputData& inputs, const TSimulationState& run);

//! What a screen reader says of a view other than the boiling diagram.
QString ViewDescription(TView view, const TInputData& inputs, const TSimulationState& run);

} // namespace velmarin
