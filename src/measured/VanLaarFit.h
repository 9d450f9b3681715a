// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The van Laar coefficients fitted to the measured points, beside those the azeotrope gives:
// weighted least squares of the boiling temperatures (and of the vapour's composition where a
// point has both x and y), each point at its own pressure, every model value solved with the
// program's own bubble-point solver, minimised by GSL's trust-region Levenberg–Marquardt.

#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "simulation/Equilibrium.h"
#include "simulation/SimulationTypes.h"
#include "texts/Translations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velmarin {

//! The standard uncertainties of the student's measurements: every residual is divided by its
//! own, so that 0,1 K in T and 0,001 in y weigh alike.
struct TFitSettings
{
    double sigmaT = 0.1;   //!< of a boiling temperature [K]
    double sigmaY = 0.001; //!< of a vapour's mole fraction [-]
    //! The standard errors from the stated uncertainties alone; otherwise (the default) scaled
    //! by the scatter the fit leaves, χ²/(n − 2).
    bool errorsFromUncertainties = false;

    bool operator==(const TFitSettings& o) const
    {
        return sigmaT == o.sigmaT && sigmaY == o.sigmaY &&
               errorsFromUncertainties == o.errorsFromUncertainties;
    }
    bool operator!=(const TFitSettings& o) const { return !(*this == o); }
};

//! The largest |A12|, |A21| a fit reports: lg γ∞ = 10, an activity coefficient of 10^10 at
//! infinite dilution, lies far beyond any real liquid mixture; a minimiser that runs beyond it
//! follows a direction in which the points no longer change.
constexpr double MaxFittedCoefficient = 10;
//! A point whose residual exceeds this many standard uncertainties is marked "Ausreißer?".
constexpr double OutlierUncertainties = 3;

struct TVanLaarFit
{
    bool ok = false;
    TMessage message; //!< why there is no fit, when !ok

    double A12 = 0, A21 = 0;                  //!< fitted, decadic form
    std::optional<double> errorA12, errorA21; //!< standard errors; empty where they cannot
                                              //!< be had (as many residuals as coefficients,
                                              //!< scaled by χ²)
    //! Each coefficient's interval from its profile (χ² with the other one re-optimised): where
    //! χ² has risen by `profileRise` on either side. A fit is reported only where both close
    //! within the bound.
    std::optional<std::array<double, 2>> intervalA12, intervalA21;
    double profileRise = 1; //!< 1, or χ²/(n − 2) where the scatter scales the errors
    //! The intervals differ from what the standard errors say (a χ² surface far from a
    //! quadratic one, or no errors): the summary and the report give them.
    bool intervalsWorthSaying = false;
    double A12Azeotrope = 0, A21Azeotrope = 0; //!< the run's, from the azeotrope
    TFitSettings settings;
    int pointsUsed = 0;
    int pointsLeftOut = 0; //!< points the student chose not to use
    int residuals = 0;
    double chi2 = 0; //!< Σ (residual / uncertainty)² at the fitted coefficients
    std::optional<double> reducedChi2; //!< χ² / (n − 2), where n > 2
    double rmsDTBefore = 0, rmsDTAfter = 0;   //!< [K], with the azeotrope's and the fitted
    std::optional<double> rmsDyBefore, rmsDyAfter;
    std::optional<TEquilibrium> azeotrope;    //!< the azeotrope the fitted coefficients imply
    //! The liquid x(2) = A12 / (A12 − A21) where coefficients of opposite signs make the van
    //! Laar terms singular; no azeotrope is reported then, and the curves break there.
    std::optional<double> pole;
    std::vector<bool> outliers; //!< for each point of the table: residual beyond 3 σ
    //! Each point of the table, used or not, against the fitted model (its ΔT after the fit).
    std::vector<TModelDeviation> deviations;
    int iterations = 0; //!< steps of the start that gave the result
    TPointTable curves{}; //!< the fitted model's rows at x = 0, 0.01 … 1; failed rows (0, x, 0)
};

//! Fits A12 and A21 to the points the student uses, each compared with the model at its own
//! pressure, with the run's pure-component laws: least squares of the residuals divided by the
//! stated uncertainties, from several starts (the azeotrope's coefficients and small ones of
//! either sign), keeping the lowest sum of squares. A result is reported only where the points
//! determine it; otherwise ok is false with the reason. `cancel`, when set by another
//! thread, ends the fit with AnalysisCancelled.
TVanLaarFit FitVanLaar(const TMeasuredPoints& points, const TInputData& run,
                       const TFitSettings& settings = {},
                       const std::atomic<bool>* cancel = nullptr);

//! Whether χ²/(n − 2) fits the stated uncertainties: within two standard deviations of the
//! reduced χ² distribution, √(2/ν), of 1.
ChiSquareVerdict Verdict(double reducedChi2, int degreesOfFreedom);

//! The points of the table the fit leaves more than three uncertainties off.
int OutlierCount(const TVanLaarFit& fit);

//! What the summary of the fit tells (FitSummaryLines words it).
TFitFacts FitFacts(const TVanLaarFit& fit);

} // namespace velmarin
