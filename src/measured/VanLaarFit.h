// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The van Laar coefficients fitted to the measured points, beside those the azeotrope gives:
// least squares of the boiling temperatures (and of the vapour's composition where a point has
// both x and y) at the outside pressure, every model value solved with the program's own
// bubble-point solver, minimised by GSL's trust-region Levenberg–Marquardt.

#include "measured/MeasuredPoints.h"
#include "simulation/Equilibrium.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace velmarin {

//! 1 K of ΔT weighs as much as this in Δy.
constexpr double VapourWeight = 0.01;

struct TVanLaarFit
{
    bool ok = false;
    QString message; //!< why there is no fit (German), when !ok

    double A12 = 0, A21 = 0;                  //!< fitted, decadic form
    std::optional<double> errorA12, errorA21; //!< standard errors; empty with as many
                                              //!< residuals as coefficients
    double A12Azeotrope = 0, A21Azeotrope = 0; //!< the run's, from the azeotrope
    int pointsUsed = 0;
    int residuals = 0;
    double rmsDTBefore = 0, rmsDTAfter = 0;   //!< [K], with the azeotrope's and the fitted
    std::optional<double> rmsDyBefore, rmsDyAfter;
    std::optional<TEquilibrium> azeotrope;    //!< the azeotrope the fitted coefficients imply
    int iterations = 0;
    TPointTable curves{}; //!< the fitted model's rows at x = 0, 0.01 … 1; failed rows (0, x, 0)
};

//! Fits A12 and A21 to the points (at p0, with the run's pure-component laws), starting from
//! the azeotrope's coefficients. Fewer than two usable points, points the model cannot solve,
//! a fit that does not converge: ok is false with the reason.
TVanLaarFit FitVanLaar(const TMeasuredPoints& points, const TInputData& run);

//! What the dialog says of a fit: lines of German text.
QStringList FitSummaryLines(const TVanLaarFit& fit);

//! The report's section "Anpassung (van Laar)", after the section "Messwerte".
QStringList FitReportLines(const TVanLaarFit& fit);
//! The fitted curves as a further block of the CSV curve data; empty without a fit.
QByteArray FitCsvBlock(const TVanLaarFit& fit);
//! The fitted curves as a further data set of the DAT curve data (gnuplot's index 2); empty
//! without a fit.
QByteArray FitDatBlock(const TVanLaarFit& fit);

} // namespace velmarin
