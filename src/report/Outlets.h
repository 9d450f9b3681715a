// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One assembly of everything a run hands on — the report, the curve data as CSV and DAT and
// what the pictures show beside the run's curves — from one value: the run, the session's
// measured points, their comparison with the run and the fit. The window and the batch tool
// both call it, so that a block present in one outlet is present in the other.

#include "diagram/Overlays.h"
#include "diagram/Views.h"
#include "measured/Calibration.h"
#include "measured/Comparison.h"
#include "measured/Consistency.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/Report.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace velmarin {

//! A run and what the measured points say about it.
struct TRunOutlets
{
    const TInputData& inputs;
    const TSimulationState& run;
    const TReportTexts& texts;
    const TMeasuredPoints& points;
    //! Their comparison: a row a point, or none while it is still being computed (the outlets
    //! then hold the run alone).
    const TComparison& comparison;
    const std::optional<TVanLaarFit>& fit;
    TView view = TView::Boiling;
    //! The session's refractometer calibration, or null.
    const TCalibrationSettings* calibration = nullptr;
    //! The day the points were measured on (`points` are at its pressure already).
    TDayConditions day = {};
    //! The ideal mixture (Raoult's law) beside the model: its curves in the pictures, the
    //! points' deviations from it (`ideal`, of the same analysis as `comparison`) in the report.
    bool idealWanted = false;
    TIdealComparison ideal = {};
    //! The points' consistency tests (of the same analysis) in the report and the protocol.
    bool consistencyWanted = false;
    TConsistency consistency = {};
};

//! The report: the run's 122 lines, byte for byte those without points; with points, the
//! section "Messwerte", and with a fit asked for, "Anpassung (van Laar)"; with the consistency
//! tests asked for, "Konsistenz"; with a calibration, "Kalibrierung (n_D)" last.
QStringList OutletReport(const TRunOutlets& o);

//! The curve data of the view shown, for spreadsheets: the run's rows, then the measured points
//! and the fitted curves as further blocks (of the boiling diagram).
QByteArray OutletCsv(const TRunOutlets& o);
//! The same for plotting programs: gnuplot's data sets 0, 1 (points) and 2 (fitted curves).
QByteArray OutletDat(const TRunOutlets& o);

//! What the pictures show beside the run's curves: the points' markers and a fit's curves.
TDiagramExtras OutletExtras(const TRunOutlets& o);

} // namespace velmarin
