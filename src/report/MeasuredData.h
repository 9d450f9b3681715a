// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measured points and the fit in the outlets of a run: the report's sections after its
// 122 lines, and the further blocks of the CSV and DAT curve data.

#include "measured/Calibration.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/PointActivity.h"
#include "measured/VanLaarFit.h"

#include <QByteArray>
#include <QStringList>

#include <array>
#include <vector>

namespace velmarin {

//! A column of the measured points with its compared values, as each place that shows it
//! names it: the Messwerte dialog's table, the report (plain text that must fit Windows-1252:
//! no Δ), the CSV for spreadsheets and the DAT for gnuplot (no blanks). Empty: that place has
//! no such column.
struct TMeasuredHeading
{
    QString table, report, csv, dat;
};

//! The columns in the order every place shows them: x, y, T, p (the points), T at p0, ΔT, Δy
//! (against the azeotrope's model), ΔT, Δy against the fitted model, whether the fit uses the
//! point, and the note (whose "Ausreißer?" thus stands beside the fitted deviations it comes
//! from). Without a fit (`fitted` false) the fitted columns are no place's, and the first ΔT and
//! Δy are headed as they always were; with one, both pairs say which model they measure
//! against. (The DAT keeps "verwendet" as its eighth column and has the fitted ones after it.)
constexpr int MeasuredHeadingCount = 11;
//! Where MeasuredHeadings() has the columns after the four of a point.
enum MeasuredHeadingIndex
{
    HeadingTAtP0 = PlainColumnCount,
    HeadingDT,
    HeadingDy,
    HeadingDTFitted,
    HeadingDyFitted,
    HeadingUse,
    HeadingNote
};
static_assert(HeadingNote + 1 == MeasuredHeadingCount, "every heading named");
const std::array<TMeasuredHeading, MeasuredHeadingCount>& MeasuredHeadings(bool fitted = false);

//! The report's section "Messwerte", which follows its 122 lines; empty without points.
QStringList MeasuredReportLines(const TMeasuredPoints& points, const TComparison& comparison);
//! The section's table: the column titles, then a row of cells a point.
std::vector<QStringList> MeasuredReportRows(const TMeasuredPoints& points,
                                            const TComparison& comparison);
//! The decimals the Messwerte dialog shows a point's temperatures and deviations in (T at p0
//! and ΔT to a hundredth of a kelvin, Δy to a thousandth).
constexpr int ShownTemperatureDecimals = 2;
constexpr int ShownCompositionDecimals = 3;
//! The same table with the decimals the dialog shows, for the protocol's page.
std::vector<QStringList> MeasuredShownRows(const TMeasuredPoints& points,
                                           const TComparison& comparison);

//! The second block of the CSV curve data (locale's separator, as the first); empty without
//! points.
QByteArray MeasuredCsvBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! The second data set of the DAT curve data (gnuplot's index 1); empty without points.
QByteArray MeasuredDatBlock(const TMeasuredPoints& points, const TComparison& comparison);

//! The lines the section "Messwerte" ends with where the ideal mixture is shown beside the
//! model: the points' RMS deviations from it.
QStringList IdealReportLines(const TIdealComparison& ideal);

//! The report's section "Anpassung (van Laar)", after the section "Messwerte".
QStringList FitReportLines(const TVanLaarFit& fit);

//! The curve of an ok calibration in words, its coefficients with their standard errors, and
//! how a reading with σn becomes a composition: the protocol's and the dialog's two sentences.
QStringList CalibrationSentences(const TCalibration& calibration, double sigmaN);

//! A point given by its readings: its number in the table (from 1), each reading with the
//! composition and σ it gives.
struct TReadPoint
{
    int number = 0;
    std::optional<double> nLiquid, x, sigmaX, nVapour, y, sigmaY;
};
std::vector<TReadPoint> ReadPoints(const TMeasuredPoints& points);

//! The report's section "Kalibrierung (n_D)": the curve fitted to the standards (its degree,
//! coefficients with their standard errors, residual standard deviation, the readings' σn), then
//! each standard's x(2), n_D and deviation from the curve; or why there is no curve.
QStringList CalibrationReportLines(const TCalibrationSettings& calibration,
                                   const TMeasuredPoints& points = {});

//! The calibration for spreadsheets: the standards (x(2), n_D, deviation), then the curve at
//! x(2) = 0, 0,01 … 1; nothing where there is no curve.
QByteArray CalibrationCsvBlock(const TCalibrationSettings& calibration);
//! The same for gnuplot: the standards as data set `index`, the curve as the next one.
QByteArray CalibrationDatBlock(const TCalibrationSettings& calibration, int index);
//! The fitted curves as a further block of the CSV curve data; empty without a fit.
QByteArray FitCsvBlock(const TVanLaarFit& fit);
//! The fitted curves as a further data set of the DAT curve data (gnuplot's index 2); empty
//! without a fit.
QByteArray FitDatBlock(const TVanLaarFit& fit);

//! The blocks of the x-y diagram's and (`activity`) the activity coefficients' curve data: the
//! points with x and y (with T, p and their own γ1 and γ2 for the activity view), and the
//! fitted coefficients' curve in the view's own columns.
QByteArray ViewMeasuredCsvBlock(bool activity, const std::vector<TPointActivity>& pairs);
QByteArray ViewMeasuredDatBlock(bool activity, const std::vector<TPointActivity>& pairs);
QByteArray ViewFitCsvBlock(bool activity, const TVanLaarFit& fit);
QByteArray ViewFitDatBlock(bool activity, const TVanLaarFit& fit);

} // namespace velmarin
