// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The words of the measured points' analysis: the note beside a point, the comparison's
// summaries and the fit's. The analysis hands its facts over as the values below; only here
// are they worded (German, as the dialog, the report and the protocol write them).

#include "texts/Translations.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace velmarin {

//! What the note beside a compared point tells.
struct TPointNoteFacts
{
    bool pressureNotConverted = false; //!< its temperature cannot be brought to p0
    bool unsolved = false;             //!< the model gives no value there
    bool outside = false;              //!< its marker lies outside the diagram's frame
    bool outlier = false;              //!< the fit leaves it more than three uncertainties off
    bool leftOut = false;              //!< the student does not use it for the fit
};

//! "außerhalb", "Modell nicht lösbar, Ausreißer?" …, or empty.
QString PointNote(const TPointNoteFacts& facts);

//! The comparison of a table of points with a model, in numbers.
struct TComparisonSummary
{
    int points = 0;                                //!< points in the table
    int compared = 0;                              //!< points with a ΔT
    int unsolved = 0;                              //!< points the model could not be solved for
    int outside = 0;                               //!< points with a marker outside the frame
    double meanAbsDT = 0, maxAbsDT = 0, rmsDT = 0; //!< [K], over the compared points
    std::optional<double> rmsDy;                   //!< over the points with x and y
};

//! One German sentence for the diagram's description: how many points, their RMS ΔT.
QString MeasuredSpokenSummary(const TComparisonSummary& summary);

//! The dialog's and the protocol's summary line.
QString MeasuredSummaryText(const TComparisonSummary& summary);

//! Whether χ²/(n − 2) fits the stated uncertainties.
enum class ChiSquareVerdict
{
    AsExpected,
    TooLarge,
    TooSmall
};

//! What the summary of a van Laar fit tells, in numbers.
struct TFitFacts
{
    bool ok = false;
    TMessage message; //!< why there is no fit, when !ok
    int pointsUsed = 0, pointsLeftOut = 0;
    double A12 = 0, A21 = 0;                  //!< fitted
    std::optional<double> errorA12, errorA21; //!< their standard errors, where there are some
    double A12Azeotrope = 0, A21Azeotrope = 0;
    double rmsDTBefore = 0, rmsDTAfter = 0; //!< [K]
    std::optional<double> rmsDyBefore, rmsDyAfter;
    double sigmaT = 0, sigmaY = 0; //!< the stated uncertainties
    bool errorsFromUncertainties = false;
    int residuals = 0; //!< n, a point with x and y counting twice
    std::optional<double> reducedChi2;
    ChiSquareVerdict verdict = ChiSquareVerdict::AsExpected; //!< of reducedChi2, where it is
    //! The intervals of the χ² profile, where they are worth saying, and the rise they are for.
    std::optional<std::array<double, 2>> intervalA12, intervalA21;
    double profileRise = 1;
    int outliers = 0;
    std::optional<double> pole;                   //!< the liquid x(2) where the model is singular
    std::optional<double> azeotropeX, azeotropeT; //!< the fitted coefficients' azeotrope [-, °C]
};

//! What the dialog and the protocol say of a fit: lines of German text, or its refusal.
QStringList FitSummaryLines(const TFitFacts& fit);

//! One German sentence a listener hears after each change of the points: the coefficients and
//! what they make of ΔT, or the refusal. The rest stays in FitSummaryLines, read on demand.
QString FitSpokenSummary(const TFitFacts& fit);

//! A refractometer reading against the calibration curve, in numbers.
struct TSampleFacts
{
    double nD = 0;
    //! The compositions it fits, ascending, each with its standard uncertainty and whether the
    //! curve is too flat there to give it within 0.05.
    struct TMatch
    {
        double x = 0, sigma = 0;
        bool flat = false;
    };
    std::vector<TMatch> matches;
    double nLow = 0, nHigh = 0; //!< the n_D the curve covers on the calibrated range
    double flatSigma = 0;       //!< the σx beyond which a composition counts as too flat
};

//! "n_D 1,3500: x(2) = 0,841 ± 0,002"; two matches: "n_D 1,3640 passt zu x(2) = 0,183 ± 0,015
//! und x(2) = 0,569 ± 0,009."; none: "n_D 1,3700 liegt außerhalb des kalibrierten Bereichs
//! 1,3330 … 1,3658." A composition where the curve is too flat says so.
QString SampleReadingText(const TSampleFacts& sample);

//! Why a point's refractometer reading gives it no composition.
struct TReadingProblem
{
    QString reading;     //!< the reading's column, as its heading names it
    QString composition; //!< the column of the composition it would give
    //! The reading against the curve; none where there is no calibration to read it by.
    std::optional<TSampleFacts> sample;
};

//! The points against the ideal mixture, the model and the fitted model, in numbers.
struct TIdealFacts
{
    int compared = 0;
    double rmsDT = 0;
    std::optional<double> rmsDy;
    std::optional<double> modelRmsDT, fittedRmsDT; //!< where compared, and fitted
};
//! "Ideale Mischung (Raoult): RMS ΔT 8,12 K, RMS Δy 0,142; Modell 0,64 K; angepasst 0,24 K."
QString IdealSummaryText(const TIdealFacts& facts);

//! Where the student reads why: what can be done about it differs.
enum class TReadingPlace
{
    Table,  //!< the Messwerte table: the branch chosen in its x(2) cell
    Batch,  //!< the batch tool: the calibration from --calibration, the branch in the window
    Session //!< a session file being read
};

//! "n_D flüssig: n_D 1,3640 passt zu x(2) = … und x(2) = …. In der Spalte x(2) flüssig wählen,
//! welche gilt." and the like, with what can be done about it at `place`.
QString ReadingProblemText(const TReadingProblem& problem,
                           TReadingPlace place = TReadingPlace::Table);

//! "x(2) flüssig = 0,1831 ± 0,0062 (aus n_D)": a composition read off the curve.
QString ReadCompositionText(const QString& column, double x, double sigma);
//! "x(2) flüssig ungenau (σ = 0,081): die Kalibrierkurve ist dort zu flach".
QString FlatReadingText(const QString& column, double sigma);
//! The first entry of a choice between two compositions: none chosen yet.
QString ChooseBranchText();

} // namespace velmarin
