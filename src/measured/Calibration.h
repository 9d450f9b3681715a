// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The refractometer's calibration: standards of known composition (mixed by mole fraction, by
// volume or by mass of the pure components) with their refractive index n_D, a polynomial
// n_D(x(2)) fitted to them by linear least squares (GSL), and a sample's reading turned back
// into the compositions it fits, each with the standard uncertainty that the reading's and the
// curve's uncertainties give it.

#include "measured/MeasuredPoints.h"
#include "texts/MeasuredTexts.h"
#include "texts/Translations.h"

#include <optional>
#include <vector>

namespace velmarin {

//! The pure components at the lab's temperature.
struct TComponentProperties
{
    double M1 = 0, M2 = 0;     //!< molar masses [g/mol]
    double rho1 = 0, rho2 = 0; //!< densities [g/cm³]

    bool operator==(const TComponentProperties& o) const
    {
        return M1 == o.M1 && M2 == o.M2 && rho1 == o.rho1 && rho2 == o.rho2;
    }
};

//! How a standard's composition is given.
enum class TStandardAmount
{
    MoleFraction, //!< x(2) itself
    Volumes,      //!< V1, V2 [ml] of the pure components, mixed
    Masses        //!< m1, m2 [g] of the pure components, mixed
};

struct TStandard
{
    TStandardAmount given = TStandardAmount::MoleFraction;
    double first = 0;  //!< x(2), V1 or m1
    double second = 0; //!< V2 or m2; unused for a mole fraction
    double nD = 0;     //!< its refractive index

    bool operator==(const TStandard& o) const
    {
        return given == o.given && first == o.first && second == o.second && nD == o.nD;
    }
};

//! x(2) of a standard: as given, or (m2/M2) / (m1/M1 + m2/M2) with m = ρ V for volumes (taken
//! as additive, an approximation). None where the properties it needs are missing or the
//! amounts make no mixture (negative, or both zero).
std::optional<double> StandardComposition(const TStandard& standard,
                                          const TComponentProperties& properties);

//! The polynomials a calibration may take.
constexpr int MinCalibrationDegree = 1;
constexpr int MaxCalibrationDegree = 3;
//! The most standards a calibration holds: far more than any lab prepares.
constexpr int MaxCalibrationStandards = 1000;

//! What the student sets up for a calibration, kept with the session.
struct TCalibrationSettings
{
    std::vector<TStandard> standards;
    TComponentProperties properties;
    int degree = 2;
    double sigmaN = 0.0002; //!< a reading's standard uncertainty (an Abbe refractometer's)

    bool operator==(const TCalibrationSettings& o) const
    {
        return standards == o.standards && properties == o.properties && degree == o.degree &&
               sigmaN == o.sigmaN;
    }
    bool operator!=(const TCalibrationSettings& o) const { return !(*this == o); }
};

struct TCalibration
{
    bool ok = false;
    TMessage message; //!< why there is no curve, when !ok

    int degree = 2;
    std::vector<double> coefficients; //!< c0 + c1 x + c2 x² + …
    //! The coefficients' covariance, (degree + 1)² row by row: (XᵀX)⁻¹ s², the scatter of the
    //! standards about the curve standing for the readings' uncertainty.
    std::vector<double> covariance;
    double residualSD = 0;         //!< s = √(Σ r² / (n − degree − 1))
    std::vector<double> x;         //!< each standard's x(2)
    std::vector<double> residuals; //!< each standard's n_D minus the curve's
    double xMin = 0, xMax = 0;     //!< the calibrated range: the standards' span of x(2)

    double Value(double x) const;
    double Slope(double x) const;
    //! The variance of the curve's value at x from the coefficients' covariance.
    double CurveVariance(double x) const;
};

//! The polynomial of `degree` through the standards by least squares. Refused with the reason
//! where the degree is not 1 to 3, a standard's composition cannot be had, or the standards
//! cannot fix it: fewer standards than coefficients + 1 (no scatter left to judge it by), or
//! fewer different compositions than coefficients.
TCalibration FitCalibration(const std::vector<TStandard>& standards,
                            const TComponentProperties& properties, int degree);

//! A composition a sample's reading fits.
struct TSampleComposition
{
    double x = 0;     //!< x(2)
    double sigma = 0; //!< its standard uncertainty: σx² = (σn² + σ_cal(x)²) / (dn/dx)²
    //! The curve is too flat there to give x within 0.05 (σx > 0.05, a slope of 0 included).
    bool flat = false;
};

//! What a reading of n_D says: every composition in the calibrated range whose n_D it is, in
//! ascending x (two where the curve has a maximum or minimum inside the range and the reading
//! lies on both sides of it); none where it lies outside the n_D the curve covers there.
struct TSampleReading
{
    std::vector<TSampleComposition> matches;
    double nLow = 0, nHigh = 0; //!< the n_D the curve covers on the calibrated range
};

//! The reading `nD` with its standard uncertainty `sigmaN`, against an ok calibration.
TSampleReading ReadSample(const TCalibration& calibration, double nD, double sigmaN);

//! Beyond this σx a composition read off the curve is marked.
constexpr double FlatSlopeSigma = 0.05;

//! A reading taken as a point's composition: the one it fits, or the chosen one of two. None
//! where it fits none, or two and no branch is chosen: the program never chooses.
std::optional<TSampleComposition> TakeReading(const TSampleReading& reading, TBranch branch);

//! What the words of a reading need (texts/MeasuredTexts: SampleReadingText).
TSampleFacts SampleFacts(const TSampleReading& reading, double nD);

//! The decimals a composition read off the curve is shown with: its σ is some thousandths.
constexpr signed char ReadCompositionDecimals = 4;

//! A point's x and σx from its liquid's reading, y and σy from its condensate's, where it has
//! them, against `calibration` (none, or one without a curve: no reading can be taken) with
//! the readings' standard uncertainty `sigmaN`. A reading that cannot be taken empties its x
//! (or y): the facts of the first such one come back, empty where every reading was taken.
std::optional<TReadingProblem> TakeReadings(TMeasuredPoint& point, const TCalibration* calibration,
                                            double sigmaN);

//! The same for every point, with `settings`' curve fitted once; the problem of each point
//! (empty where none).
std::vector<std::optional<TReadingProblem>>
TakeReadings(TMeasuredPoints& points, const std::optional<TCalibrationSettings>& settings);

} // namespace velmarin
