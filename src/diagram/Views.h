// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The views of a run beside its boiling diagram, from the same rows and the same two van Laar
// coefficients: the equilibrium (x-y, McCabe–Thiele) diagram and the activity coefficients.
// Each is a plot in the diagram's frame with its own ranges, and has its own curve data and
// spoken description.

#include "diagram/Overlays.h"
#include "diagram/Plot.h"
#include "measured/Calibration.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "simulation/Equilibrium.h"
#include "simulation/SimulationTypes.h"
#include "texts/SpokenTexts.h"

#include <QString>

#include <vector>

namespace velmarin {

enum class TView
{
    Boiling,     //!< T-x-y, the window's own picture
    Equilibrium, //!< y(2) over x(2) with the diagonal
    Activity,    //!< γ1 and γ2 over x(2)
    DayPressure, //!< T-x-y of the model at the day's air pressure, the points as measured
    LgActivity   //!< lg γ1 and lg γ2 over x(2): finite near a pole, γ < 1 below zero
};

//! Every view, in the menu's order.
inline constexpr TView Views[] = {TView::Boiling, TView::Equilibrium, TView::Activity,
                                  TView::LgActivity, TView::DayPressure};

//! The views that show the activity coefficients (γ or lg γ): one set of curve data.
inline bool ShowsActivity(TView view)
{
    return view == TView::Activity || view == TView::LgActivity;
}

//! The menu's caption of a view: "Siedediagramm (T-x-y)" …
QString ViewCaption(TView view);
//! The command-line name of a view: txy, xy, gamma, txy-tag.
const char* ViewKey(TView view);

//! The view's plot: for Boiling the boiling diagram with extras.
TPlot ViewPlot(TView view, const TInputData& inputs, const TSimulationState& run,
               const TDiagramExtras& extras = {});

//! The calibration curve n_D(x(2)) of an ok calibration with its standards as markers
//! (`nD`: each standard's reading, in the calibration's order), over x(2) = 0 … 1.
TPlot CalibrationPlot(const TCalibration& calibration, const std::vector<double>& nD);
//! Each standard's deviation from the curve over its x(2), in units of 1e-4 (the fourth
//! decimal of a reading), about a line at zero, the axis symmetric about zero.
TPlot StandardDeviationPlot(const TCalibration& calibration);

//! The points' deviations from the model, ΔT = T − T of the model at the point's own pressure,
//! over its x(2) (its y(2) where only y is measured), about a line at zero: with the run's
//! coefficients filled and, where `fitted` holds a deviation a point (a fit's), with the fitted
//! ones open; grey the points not used for the fit. The axis is symmetric about zero and spans
//! every ΔT.
TPlot DeviationPlot(const TMeasuredPoints& points, const TComparison& comparison,
                    const std::vector<TModelDeviation>* fitted = nullptr);

//! Where a run has no points, in words for a listener: how many failed, at which x(2) (the
//! first five, the rest counted), and where the user stopped the sweep. Empty when every
//! point was computed.
QString RunGapsSentence(const TPointTable& points, bool stopped);

//! What a screen reader says of a view other than the boiling diagram: the model's curves, with
//! the run's gaps (`stopped` as for RunGapsSentence); for the view at the day's pressure, that
//! pressure (none: the mask's). What is drawn beside them DrawnText says.
QString ViewDescription(TView view, const TInputData& inputs, const TSimulationState& run,
                        bool stopped = false, std::optional<double> dayPressure = std::nullopt);

//! What `view` draws of the points, the fit and the ideal mixture, for its description.
TDrawnFacts DrawnFacts(TView view, const TInputData& inputs, const TMeasuredPoints& points,
                       const std::optional<TVanLaarFit>& fit, bool ideal);

//! The rows of the view at the day's pressure (the mask's where there is none).
TPointTable DayPressureRows(const TInputData& inputs, const TDiagramExtras& extras);

} // namespace velmarin
