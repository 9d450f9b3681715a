// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measured points against the model of a run: each point's temperature brought to the outside
// pressure, its deviations from the boiling and dew lines solved at exactly its composition,
// and what the report, the data exports and a screen reader say about them.

#include "measured/MeasuredPoints.h"
#include "simulation/MixtureModel.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace velmarin {

//! The temperature [°C] of a point measured at p, brought to the outside pressure p0 with
//! Clausius–Clapeyron: 1/T0 = 1/T − R ln(p0/p) / Hv, with the mixture's enthalpy of vaporisation
//! the mole-fraction-weighted mean (1 − z) Hv1 + z Hv2 of the liquid's z = x (the vapour's y
//! where only y is known). Unchanged where p is empty or equals p0; empty where the conversion
//! gives no temperature above absolute zero.
std::optional<double> TemperatureAtP0(const TMeasuredPoint& point, const TInputData& run);

//! A point at p0 against a model: ΔT = T − the boiling line's T at x (with y alone, the dew
//! line's nearest T at y), and Δy = y − the vapour at x where both x and y are known; empty
//! where the model cannot be solved there.
struct TModelDeviation
{
    std::optional<double> dT, dy;
};
TModelDeviation DeviationFromModel(const TMixtureModel& model, const std::optional<double>& x,
                                   const std::optional<double>& y, double T);

//! A point compared with the model.
struct TPointComparison
{
    std::optional<double> TAtP0; //!< the measured temperature at p0 [°C]
    //! T(p0) − T of the model's boiling line at x; with y alone, of the dew line at y (the
    //! nearest of its temperatures where it has several)
    std::optional<double> dT;
    std::optional<double> dy;    //!< y − the model's vapour at x, where both are measured
    bool unsolved = false;       //!< the model (or the pressure conversion) gives no value
    bool outside = false;        //!< a marker of it lies outside the diagram's frame
    QString Note() const;        //!< "außerhalb", "Modell nicht lösbar" …, or empty
};

struct TComparisonSummary
{
    int points = 0;     //!< points in the table
    int compared = 0;   //!< points with a ΔT
    int unsolved = 0;   //!< points the model could not be solved for
    int outside = 0;    //!< points with a marker outside the frame
    double meanAbsDT = 0, maxAbsDT = 0, rmsDT = 0; //!< [K], over the compared points
    std::optional<double> rmsDy;                   //!< over the points with x and y
};

//! The frame of the diagram the markers go into: x and temperature ranges.
struct TFrameRange
{
    double xMin = 0, xMax = 1, tMin = 0, tMax = 0;
};

struct TComparison
{
    std::vector<TPointComparison> rows; //!< one a point, in the table's order
    TComparisonSummary summary;
    double p0 = 0; //!< the run's outside pressure [mbar]
};

//! The points against the model of the run with these inputs.
TComparison CompareWithModel(const TMeasuredPoints& points, const TInputData& run,
                             const TFrameRange& frame);

//! A marker of the diagram: a boiling point (x, T) filled, a dew point (y, T) open.
struct TMarker
{
    double composition = 0;
    double T = 0; //!< at p0 [°C]
    bool dew = false;
};
std::vector<TMarker> Markers(const TMeasuredPoints& points, const TComparison& comparison);

//! The report's section "Messwerte", which follows its 122 lines; empty without points.
QStringList MeasuredReportLines(const TMeasuredPoints& points, const TComparison& comparison);

//! The second block of the CSV curve data (locale's separator, as the first); empty without
//! points.
QByteArray MeasuredCsvBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! The second data set of the DAT curve data (gnuplot's index 1); empty without points.
QByteArray MeasuredDatBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! One German sentence for the diagram's description: how many points, their RMS ΔT.
QString MeasuredSpokenSummary(const TComparisonSummary& summary);

//! The dialog's summary line.
QString MeasuredSummaryText(const TComparisonSummary& summary);

} // namespace velmarin
