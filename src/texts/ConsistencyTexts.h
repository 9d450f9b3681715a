// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The points' consistency tests (measured/Consistency), their outcomes and the words for them:
// the section "Konsistenz" of the Messwerte dialog and the protocol, and the report's lines.

#include <QString>
#include <QStringList>

#include <vector>

namespace velmarin {

//! Why a test says nothing about the points.
enum class TNotApplicable
{
    None,            //!< it applies
    TooFewPoints,    //!< fewer points than the test needs (`needed`)
    RangeNotCovered, //!< the points do not reach from x(2) ≤ 0,1 to x(2) ≥ 0,9
    NoFit,           //!< there is no fitted model to compare with
    NotDetermined    //!< the points do not determine what the test fits
};

//! The limits the tests' verdicts are taken at.
constexpr int ConsistencyMinimumPoints = 5;
constexpr double AreaRangeLow = 0.1, AreaRangeHigh = 0.9;
constexpr double AreaCriterion = 10;          //!< D, and Herington's D − J [%]
constexpr double DyCriterion = 0.01;          //!< mean |Δy| of van Ness's and Fredenslund's tests
constexpr double GammaOffsetCriterion = 0.02; //!< |e^c − 1| of each end
//! A point is named where its |Δy| exceeds this, or (gamma offset) its ln γ residual exceeds
//! three times the fit's residual standard deviation.
constexpr double FlaggedDy = 0.01;

//! What every test gives: whether it applies, its verdict, the points it names (their indices
//! in the table, from 0).
struct TTestOutcome
{
    TNotApplicable why = TNotApplicable::None;
    int needed = 0; //!< with TooFewPoints: how many the test needs
    bool passed = false;
    std::vector<int> flagged;

    bool Applies() const { return why == TNotApplicable::None; }
};

struct TAreaTest : TTestOutcome
{
    double xMin = 0, xMax = 0;        //!< the points' range of x(2)
    double above = 0, below = 0;      //!< the areas above and below the axis, both ≥ 0
    double D = 0;                     //!< [%]
    double J = 0;                     //!< Herington's, [%]
    double TMin = 0, TMax = 0;        //!< the points' range of T [°C]
    bool redlichKisterPassed = false; //!< D < 10; `passed` is Herington's D − J < 10
};

struct TVanNessTest : TTestOutcome
{
    double meanDy = 0; //!< mean |Δy| against the fitted model
    int index = 0;     //!< 1 … 10 on van Ness's scale of mean |Δy|·100
};

struct TFredenslundTest : TTestOutcome
{
    int terms = 0;                    //!< Legendre terms of the series kept (3 … 5)
    std::vector<double> coefficients; //!< a_0 … a_(terms−1)
    double meanDy = 0;                //!< mean |Δy| of the predicted vapour
    std::vector<double> dy;           //!< y − y_predicted of each tested point, in their order
};

struct TGammaOffsetTest : TTestOutcome
{
    double offset1 = 0, offset2 = 0; //!< c1, c2: ln γ at the pure component
    double A = 0, B = 0;             //!< the Margules coefficients fitted beside them
    double residualSD = 0;           //!< of the ln γ residuals
};

struct TConsistency
{
    int points = 0;          //!< the points the tests take
    std::vector<int> tested; //!< their indices in the table
    TAreaTest area;
    TVanNessTest vanNess;
    TFredenslundTest fredenslund;
    TGammaOffsetTest gammaOffset;
};

//! A test's verdict: "konsistent", "nicht konsistent", or "nicht anwendbar" where it does not
//! apply; `brief` for narrow columns: "ja", "nein", "n. a.".
QString VerdictText(const TTestOutcome& test, bool passed, bool brief = false);

//! The section's lines, in German: a heading line with the number of points, then a line a
//! test with its criterion, its numbers and its verdict, or why it does not apply, and the
//! points it names.
QStringList ConsistencyLines(const TConsistency& c);

//! The report's lines, "label\tvalue", six decimals where a value is a number; a test that does
//! not apply gets its verdict "nicht anwendbar" and no number.
QStringList ConsistencyReportLines(const TConsistency& c);

} // namespace velmarin
