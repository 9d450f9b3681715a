// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "measured/Comparison.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"
#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "simulation/Sweep.h"
#include "texts/NumberTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! The minimum azeotrope's pure components with another azeotrope: other van Laar coefficients.
const TInputData OtherAzeotrope{78.3, 100, 38.6, 40.7, 0.85, 0.15, 78.0, 1000};

//! Every tenth row of a run as measured points (x, y, T).
TMeasuredPoints RowsAsPoints(const TSimulationState& state)
{
    TMeasuredPoints points;
    for (int i = 5; i < PointCount; i += 10) {
        const TSimPoint& r = state.Points[std::size_t(i)];
        points.push_back({r.x, r.y, r.T, std::nullopt});
    }
    return points;
}

} // namespace

// Points of a model with known coefficients give those coefficients back, starting from the
// other azeotrope's: without noise exactly (to the solver's precision), and the azeotrope they
// imply is that model's.
TEST(VanLaarFit, GivesBackTheCoefficientsThePointsCameFrom)
{
    const TSimulationState truth = Swept(OtherAzeotrope);
    const TVanLaarFit fit = FitVanLaar(RowsAsPoints(truth), MinimumAzeotrope);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    EXPECT_NE(fit.A12Azeotrope, double(truth.A12)) << "the fit starts elsewhere";
    EXPECT_NEAR(fit.A12, double(truth.A12), 1e-7);
    EXPECT_NEAR(fit.A21, double(truth.A21), 1e-7);
    EXPECT_LT(fit.rmsDTAfter, 1e-7);
    EXPECT_GT(fit.rmsDTBefore, 0.05);
    ASSERT_TRUE(fit.azeotrope);
    EXPECT_NEAR(fit.azeotrope->x, OtherAzeotrope.X2az, 1e-6);
    EXPECT_NEAR(fit.azeotrope->T, OtherAzeotrope.Taz, 1e-6);
    EXPECT_EQ(fit.pointsUsed, 10);
    EXPECT_EQ(fit.residuals, 20);
    // The fitted curves are the other model's rows.
    for (int i = 1; i < PointCount - 1; i += 7)
        EXPECT_NEAR(fit.curves[std::size_t(i)].T, truth.Points[std::size_t(i)].T, 1e-6) << i;
}

// With noise of known size (0,1 K in T, 0,001 in y: alike under the weighting) the coefficients lie within three standard
// errors of the true ones, and the errors are of the size the noise gives.
TEST(VanLaarFit, WithNoiseWithinTheStandardErrors)
{
    const TSimulationState truth = Swept(OtherAzeotrope);
    std::mt19937 random(2026);
    std::normal_distribution<double> noiseT(0, 0.1), noiseY(0, 0.001);
    for (int trial = 0; trial < 5; ++trial) {
        TMeasuredPoints points;
        for (int i = 3; i < PointCount - 1; i += 4) {
            const TSimPoint& r = truth.Points[std::size_t(i)];
            points.push_back({r.x, std::clamp(r.y + noiseY(random), 0.0, 1.0),
                              r.T + noiseT(random), std::nullopt});
        }
        const TVanLaarFit fit = FitVanLaar(points, MinimumAzeotrope);
        ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
        ASSERT_TRUE(fit.errorA12 && fit.errorA21);
        SCOPED_TRACE(trial);
        EXPECT_LT(std::fabs(fit.A12 - double(truth.A12)), 3 * *fit.errorA12);
        EXPECT_LT(std::fabs(fit.A21 - double(truth.A21)), 3 * *fit.errorA21);
        EXPECT_LT(*fit.errorA12, 0.05);
        EXPECT_NEAR(fit.rmsDTAfter, 0.1, 0.05);
    }
}

// The standard errors are calibrated: over many noisy data sets about two thirds of the fitted
// coefficients lie within one standard error of the true ones.
TEST(VanLaarFit, StandardErrorsMatchTheScatter)
{
    const TSimulationState truth = Swept(OtherAzeotrope);
    std::mt19937 random(1216);
    std::normal_distribution<double> noiseT(0, 0.1);
    int within = 0;
    const int trials = 60;
    for (int trial = 0; trial < trials; ++trial) {
        TMeasuredPoints points;
        for (int i = 3; i < PointCount - 1; i += 6) {
            const TSimPoint& r = truth.Points[std::size_t(i)];
            points.push_back({r.x, std::nullopt, r.T + noiseT(random), std::nullopt});
        }
        const TVanLaarFit fit = FitVanLaar(points, MinimumAzeotrope);
        ASSERT_TRUE(fit.ok && fit.errorA12);
        within += std::fabs(fit.A12 - double(truth.A12)) < *fit.errorA12;
    }
    EXPECT_GT(within, trials * 45 / 100);
    EXPECT_LT(within, trials * 88 / 100);
}

TEST(VanLaarFit, RefusesWhatCannotBeFitted)
{
    const LocaleScope german("de_DE");
    const TVanLaarFit one = FitVanLaar({{0.5, 0.4, 80, std::nullopt}}, MinimumAzeotrope);
    EXPECT_FALSE(one.ok);
    EXPECT_EQ(one.message.German(),
              QStringLiteral("Für die Anpassung sind mindestens zwei verwendete "
                             "Messpunkte nötig, es gibt 1."));
    // Two points, one of them left out: one is used.
    TMeasuredPoints two{{0.5, 0.4, 80, std::nullopt}, {0.3, std::nullopt, 79, std::nullopt}};
    two[1].used = false;
    const TVanLaarFit leftOut = FitVanLaar(two, MinimumAzeotrope);
    EXPECT_FALSE(leftOut.ok);
    EXPECT_EQ(FitSummaryLines(leftOut), QStringList{one.message.German()});
    // 500 °C at 0,0001 mbar: no coefficients bring the model there.
    const TVanLaarFit impossible = FitVanLaar(
        {{0.5, 0.4, 80, std::nullopt}, {0.3, std::nullopt, 500, 0.0001}}, MinimumAzeotrope);
    EXPECT_FALSE(impossible.ok);
    EXPECT_TRUE(impossible.message.German().startsWith(
        QStringLiteral("Die Messpunkte bestimmen A12 und A21 nicht: ")))
        << impossible.message.German().toStdString();
}

// Ethanol (1) – water (2) at 101,3 kPa: the isobaric data of Perry's Chemical Engineers'
// Handbook (Table 13-1, "Ethanol-water at 101.3 kPa"), kept in data/ethanol-wasser.csv in mole
// fractions of water (x(2) = 1 − x(ethanol)). The pure components as the lab uses them:
// ethanol 78,3 °C and 38,6 kJ/mol, water 100 °C and 40,7 kJ/mol; the azeotrope of the same
// table, x(2) = 0,106 at 78,15 °C; p0 = 1013,25 mbar. The fit brings the RMS ΔT from 0,64 K to
// 0,25 K, and its azeotrope lies at x(2) = 0,10 and 78,16 °C.
TEST(VanLaarFit, EthanolWaterAtNormalPressure)
{
    const TInputData ethanolWater{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    const TMeasuredPoints points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
    ASSERT_EQ(points.size(), 15u);
    const TVanLaarFit fit = FitVanLaar(points, ethanolWater);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    const LocaleScope german("de_DE");
    for (const QString& line : FitSummaryLines(fit))
        std::printf("%s\n", line.toUtf8().constData());
    EXPECT_NEAR(fit.A12, 0.7478, 5e-4);
    EXPECT_NEAR(fit.A21, 0.3971, 5e-4);
    // Standard errors: the covariance scaled by χ² / (30 residuals − 2 coefficients).
    ASSERT_TRUE(fit.errorA12 && fit.errorA21);
    EXPECT_NEAR(*fit.errorA12, 0.004307, 3e-5);
    EXPECT_NEAR(*fit.errorA21, 0.002743, 3e-5);
    EXPECT_NEAR(fit.rmsDTBefore, 0.638, 5e-3);
    EXPECT_NEAR(fit.rmsDTAfter, 0.245, 5e-3);
    ASSERT_TRUE(fit.azeotrope);
    EXPECT_NEAR(fit.azeotrope->x, 0.0998, 1e-3);
    EXPECT_NEAR(fit.azeotrope->T, 78.159, 1e-2);
}

namespace {

const TInputData EthanolWater{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};

TMeasuredPoints EthanolWaterPoints()
{
    return LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
}

//! Points (x, y, T) of the mixture `mask` with the van Laar coefficients a12 and a21 in place of
//! the azeotrope's, at x = 0.05, 0.15 … 0.95.
TMeasuredPoints PointsOfCoefficients(const TInputData& mask, double a12, double a21)
{
    TSimulationState state;
    TMixtureModel m = DeriveMixtureModel(mask, state);
    m.A12 = a12;
    m.A21 = a21;
    TMeasuredPoints points;
    for (int i = 5; i < 100; i += 10) {
        const auto p = BubblePointAt(m, i * 0.01);
        if (p)
            points.push_back({p->x, p->y, p->T, std::nullopt});
    }
    return points;
}

struct TFitCase
{
    const char* name;
    TMeasuredPoints points;
    TInputData mask;
    //! The coefficients the fit must find; none: the fit is refused with `message`.
    std::optional<std::array<double, 2>> coefficients;
    double tolerance;
    const char* message;
};

} // namespace

// Masks whose azeotrope guess lies on the wrong side, points that cannot give two
// coefficients: the fit finds the minimum the points have, or says why there is none — never a
// runaway coefficient.
TEST(VanLaarFit, FindsTheMinimumOrSaysWhy)
{
    const LocaleScope german("de_DE");
    TSimulationState scratch;
    const TMixtureModel maximum = DeriveMixtureModel(MaximumAzeotrope, scratch);
    const TMeasuredPoints maximumPoints = PointsOfCoefficients(
        MaximumAzeotrope, double(maximum.A12), double(maximum.A21));
    const TInputData minimumGuessForMaximum{56.1, 61.2, 29.1, 29.2, 0.5, 0.5, 55, 1000};
    const TInputData middleGuess{78.3, 100, 38.6, 40.7, 0.5, 0.5, 101, 1013.25};
    const TInputData betweenGuess{78.3, 100, 38.6, 40.7, 0.5, 0.5, 90, 1013.25};
    const TMeasuredPoint x05a{0.5, std::nullopt, 80, std::nullopt},
        x05b{0.5, std::nullopt, 80.2, std::nullopt}, x05c{0.5, std::nullopt, 79.9, std::nullopt};
    const char* oneComposition = "Die Messpunkte bestimmen A12 und A21 nicht: alle Messpunkte "
                                 "liegen bei derselben Zusammensetzung x(2) = %1; nötig sind "
                                 "Messpunkte bei mindestens zwei Zusammensetzungen.";
    const std::vector<TFitCase> cases{
        // The maximum-boiling mixture's own coefficients, from a minimum-boiling guess.
        {"maximum from a minimum guess", maximumPoints, minimumGuessForMaximum,
         std::array<double, 2>{double(maximum.A12), double(maximum.A21)}, 1e-6, ""},
        // Perry's ethanol-water points give the same minimum whatever the mask's azeotrope.
        {"ethanol-water, azeotrope guess 0,5 at 101 °C", EthanolWaterPoints(), middleGuess,
         std::array<double, 2>{0.7478, 0.3971}, 5e-4, ""},
        {"ethanol-water, azeotrope guess 0,5 at 90 °C", EthanolWaterPoints(), betweenGuess,
         std::array<double, 2>{0.7478, 0.3971}, 5e-4, ""},
        {"three points at one x", {x05a, x05b, x05c}, MinimumAzeotrope, std::nullopt, 0,
         oneComposition},
        {"two points at one x", {x05a, x05b}, MinimumAzeotrope, std::nullopt, 0, oneComposition},
        {"two identical points with x and y",
         {{0.3, 0.2, 80, std::nullopt}, {0.3, 0.2, 80, std::nullopt}},
         MinimumAzeotrope, std::nullopt, 0, oneComposition},
        {"points only at the azeotrope",
         {{0.11, 0.11, 78.2, std::nullopt}, {0.11, 0.11, 78.25, std::nullopt}},
         MinimumAzeotrope, std::nullopt, 0, oneComposition},
        {"pure components only",
         {{0.0, std::nullopt, 78.3, std::nullopt}, {1.0, std::nullopt, 100, std::nullopt},
          {0.0, std::nullopt, 78.4, std::nullopt}},
         MinimumAzeotrope, std::nullopt, 0,
         "Die Messpunkte bestimmen A12 und A21 nicht: Messpunkte der reinen Stoffe (x(2) = 0 "
         "oder 1) hängen nicht von den Koeffizienten ab."},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVanLaarFit fit = FitVanLaar(c.points, c.mask);
        if (c.coefficients) {
            ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
            EXPECT_NEAR(fit.A12, (*c.coefficients)[0], c.tolerance);
            EXPECT_NEAR(fit.A21, (*c.coefficients)[1], c.tolerance);
            EXPECT_FALSE(fit.pole);
            ASSERT_TRUE(fit.errorA12 && fit.errorA21);
        } else {
            EXPECT_FALSE(fit.ok) << fit.A12 << ' ' << fit.A21;
            QString expected = QString::fromUtf8(c.message);
            if (expected.contains(QLatin1String("%1")))
                expected = expected.arg(GeneralNumberText(*c.points.front().x));
            EXPECT_EQ(fit.message.German().toStdString(), expected.toStdString());
        }
        // Never a coefficient beyond the bound.
        if (fit.ok) {
            EXPECT_LE(std::fabs(fit.A12), MaxFittedCoefficient);
            EXPECT_LE(std::fabs(fit.A21), MaxFittedCoefficient);
        }
    }
}

// Coefficients of opposite signs make the van Laar terms singular at x(2) = A12 / (A12 − A21):
// the fit names the pole, reports no azeotrope there and draws no curve through it. The
// points come from A12 = −0,005, A21 = 0,006 (pole at 0,005 / 0,011 = 0,454545…) with a mask
// whose azeotrope lies between the boiling points.
TEST(VanLaarFit, OppositeSignsNameThePole)
{
    const TInputData between{78.3, 100, 38.6, 40.7, 0.5, 0.5, 90, 1013.25};
    const TVanLaarFit fit = FitVanLaar(PointsOfCoefficients(between, -0.005, 0.006), between);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    EXPECT_NEAR(fit.A12, -0.005, 1e-7);
    EXPECT_NEAR(fit.A21, 0.006, 1e-7);
    ASSERT_TRUE(fit.pole);
    EXPECT_NEAR(*fit.pole, 0.005 / 0.011, 1e-6);
    EXPECT_FALSE(fit.azeotrope);
    // Rows 45 and 46 lie on either side of the pole: gaps, the rows beyond them drawn.
    for (int i : {45, 46})
        EXPECT_TRUE(IsFailedPoint(fit.curves[std::size_t(i)])) << i;
    for (int i : {44, 47})
        EXPECT_FALSE(IsFailedPoint(fit.curves[std::size_t(i)])) << i;
    const LocaleScope german("de_DE");
    const QStringList summary = FitSummaryLines(fit);
    EXPECT_EQ(summary.back(), QStringLiteral("Die angepassten Koeffizienten haben verschiedene "
                                             "Vorzeichen; das Modell ist bei x(2) = 0,455 "
                                             "singulär."));
    const QStringList report = FitReportLines(fit);
    EXPECT_EQ(report.back(),
              QStringLiteral("Pol x(2) [-]\t0,454545\tverschiedene Vorzeichen, Modell singulär"));
}

// A point left out ("verwenden" off) does not pull the fit; every point, used or not, is
// marked where the fit leaves it more than three stated uncertainties off.
TEST(VanLaarFit, LeftOutPointsAndOutliers)
{
    const TSimulationState truth = Swept(OtherAzeotrope);
    TMeasuredPoints points = RowsAsPoints(truth);
    points[3].T += 1; // 1 K off: ten uncertainties of 0,1 K
    const TVanLaarFit pulled = FitVanLaar(points, MinimumAzeotrope);
    ASSERT_TRUE(pulled.ok);
    EXPECT_GT(std::fabs(pulled.A12 - double(truth.A12)), 1e-4);
    EXPECT_TRUE(pulled.outliers[3]);

    points[3].used = false;
    const TVanLaarFit fit = FitVanLaar(points, MinimumAzeotrope);
    ASSERT_TRUE(fit.ok);
    EXPECT_NEAR(fit.A12, double(truth.A12), 1e-7);
    EXPECT_NEAR(fit.A21, double(truth.A21), 1e-7);
    EXPECT_EQ(fit.pointsUsed, 9);
    EXPECT_EQ(fit.pointsLeftOut, 1);
    ASSERT_EQ(fit.outliers.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(fit.outliers[i], i == 3) << i;
    // Each point's deviation from the fitted model: the true one's, so the point moved by 1 K
    // stands 1 K off and the rest on it.
    ASSERT_EQ(fit.deviations.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        ASSERT_TRUE(fit.deviations[i].dT) << i;
        EXPECT_NEAR(*fit.deviations[i].dT, i == 3 ? 1.0 : 0.0, 1e-6) << i;
        ASSERT_TRUE(fit.deviations[i].dy) << i;
        EXPECT_NEAR(*fit.deviations[i].dy, 0.0, 1e-7) << i;
    }
    const LocaleScope german("de_DE");
    EXPECT_EQ(FitSummaryLines(fit).front(),
              QStringLiteral("Angepasst an 9 Messpunkte (1 nicht verwendet):"));

    // The comparison says it in the point's note.
    TComparison c = CompareWithModel(points, MinimumAzeotrope, {0, 1, -300, 1e4});
    EXPECT_EQ(c.rows[3].Note(), QStringLiteral("nicht verwendet"));
    c.rows[3].outlier = true;
    EXPECT_EQ(c.rows[3].Note(), QStringLiteral("Ausreißer?, nicht verwendet"));
}

// The stated uncertainties weigh the residuals. Scaled by χ²/(n − 2), the standard errors do
// not depend on their common size; taken from the uncertainties alone, they grow with them.
TEST(VanLaarFit, StandardErrorsFromTheStatedUncertainties)
{
    const TSimulationState truth = Swept(OtherAzeotrope);
    std::mt19937 random(31);
    std::normal_distribution<double> noiseT(0, 0.1), noiseY(0, 0.002);
    TMeasuredPoints points;
    for (int i = 3; i < PointCount - 1; i += 6) {
        const TSimPoint& r = truth.Points[std::size_t(i)];
        points.push_back({r.x, r.y + noiseY(random), r.T + noiseT(random), std::nullopt});
    }
    TFitSettings lab{0.1, 0.002, false};
    TFitSettings twice{0.2, 0.004, false};
    const TVanLaarFit scaled = FitVanLaar(points, MinimumAzeotrope, lab);
    const TVanLaarFit scaledTwice = FitVanLaar(points, MinimumAzeotrope, twice);
    ASSERT_TRUE(scaled.ok && scaledTwice.ok);
    EXPECT_NEAR(*scaled.errorA12, *scaledTwice.errorA12, 1e-6 * *scaled.errorA12);
    EXPECT_NEAR(scaled.A12, scaledTwice.A12, 1e-9);
    // χ² in units of the stated uncertainties: a quarter at twice the uncertainties.
    ASSERT_TRUE(scaled.reducedChi2 && scaledTwice.reducedChi2);
    EXPECT_NEAR(*scaledTwice.reducedChi2, *scaled.reducedChi2 / 4, 1e-6);
    // The noise is what the uncertainties say: χ²/(n − 2) near 1.
    EXPECT_NEAR(*scaled.reducedChi2, 1, 0.6);

    lab.errorsFromUncertainties = twice.errorsFromUncertainties = true;
    const TVanLaarFit stated = FitVanLaar(points, MinimumAzeotrope, lab);
    const TVanLaarFit statedTwice = FitVanLaar(points, MinimumAzeotrope, twice);
    ASSERT_TRUE(stated.ok && statedTwice.ok);
    EXPECT_NEAR(*statedTwice.errorA12, 2 * *stated.errorA12, 1e-6 * *stated.errorA12);
    EXPECT_NEAR(*statedTwice.errorA21, 2 * *stated.errorA21, 1e-6 * *stated.errorA21);
    // Scaled and stated errors differ by √(χ²/(n − 2)).
    EXPECT_NEAR(*scaled.errorA12, *stated.errorA12 * std::sqrt(*stated.reducedChi2),
                1e-6 * *scaled.errorA12);

    const TVanLaarFit none = FitVanLaar(points, MinimumAzeotrope, {0, 0.001, false});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message.German(),
              QStringLiteral("Die Unsicherheiten von T und y müssen größer als null sein."));
}

// What the dialog and the report say of a fit, line by line, for a fit of known values.
TEST(VanLaarFit, SummaryAndReportLines)
{
    TVanLaarFit fit;
    fit.ok = true;
    fit.A12 = 0.74781234;
    fit.A21 = 0.39712345;
    fit.errorA12 = 0.0043071;
    fit.errorA21 = 0.0027432;
    fit.A12Azeotrope = 0.8071;
    fit.A21Azeotrope = 0.39694;
    fit.pointsUsed = 15;
    fit.residuals = 30;
    fit.chi2 = 170.5;
    fit.reducedChi2 = 170.5 / 28;
    fit.rmsDTBefore = 0.6381;
    fit.rmsDTAfter = 0.2451;
    fit.rmsDyBefore = 0.0081;
    fit.rmsDyAfter = 0.0021;
    fit.outliers = {false, true, false};
    fit.azeotrope = TEquilibrium{78.1591, 0.09981, 0.09981};
    const LocaleScope german("de_DE");
    EXPECT_EQ(FitSummaryLines(fit),
              (QStringList{
                  QStringLiteral("Angepasst an 15 Messpunkte:"),
                  QStringLiteral("A12 = 0,7478 ± 0,0043 (aus dem Azeotrop 0,8071)"),
                  QStringLiteral("A21 = 0,3971 ± 0,0027 (aus dem Azeotrop 0,3969)"),
                  QStringLiteral("RMS ΔT vorher 0,64 K, nachher 0,25 K · RMS Δy vorher 0,008, "
                                 "nachher 0,002"),
                  QStringLiteral("χ²/(n−2) = 6,09 bei σT = 0,1 K, σy = 0,001: größer als "
                                 "erwartet: die Punkte streuen mehr, als die Unsicherheiten "
                                 "sagen, oder das Modell passt nicht."),
                  QStringLiteral("Fehler aus der Streuung (mit χ²/(n−2) skaliert)."),
                  QStringLiteral("1 Messpunkt liegt mehr als drei Unsicherheiten neben der "
                                 "Anpassung („Ausreißer?“)."),
                  QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = 0,100 bei "
                                 "78,16 °C"),
              }));
    EXPECT_EQ(FitReportLines(fit),
              (QStringList{
                  QString(),
                  QStringLiteral("——————— Anpassung (van Laar) ———————"),
                  QString(),
                  QStringLiteral("Messpunkte\t15"),
                  QStringLiteral("A12 [-]\t0,747812\t± 0,004307\tAzeotrop 0,807100"),
                  QStringLiteral("A21 [-]\t0,397123\t± 0,002743\tAzeotrop 0,396940"),
                  QStringLiteral("RMS dT [K]\tvorher 0,638100\tnachher 0,245100"),
                  QStringLiteral("RMS dy [-]\tvorher 0,008100\tnachher 0,002100"),
                  QStringLiteral("sigma T [K]\t0,1"),
                  QStringLiteral("sigma y [-]\t0,001"),
                  QStringLiteral("Chi²/(n-2)\t6,089286"),
                  QStringLiteral("Fehler\tmit Chi²/(n-2) skaliert"),
                  QStringLiteral("Ausreißer? (> 3 sigma)\t1"),
                  QStringLiteral("Azeotrop x(2) [-]\t0,099810"),
                  QStringLiteral("Azeotrop T [°C]\t78,159100"),
              }));
    // χ²/(n − 2) near 1, the errors from the uncertainties, no outlier.
    fit.reducedChi2 = 1.2;
    fit.settings.errorsFromUncertainties = true;
    fit.outliers = {false, false};
    const QStringList near = FitSummaryLines(fit);
    EXPECT_EQ(near[4], QStringLiteral("χ²/(n−2) = 1,20 bei σT = 0,1 K, σy = 0,001: passt zu den "
                                      "angegebenen Unsicherheiten."));
    EXPECT_EQ(near[5], QStringLiteral("Fehler aus den angegebenen Unsicherheiten."));
    EXPECT_EQ(near[6], QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = 0,100 bei "
                                      "78,16 °C"));
    fit.reducedChi2 = 0.2;
    EXPECT_EQ(FitSummaryLines(fit)[4],
              QStringLiteral("χ²/(n−2) = 0,20 bei σT = 0,1 K, σy = 0,001: kleiner als erwartet: "
                             "die angegebenen Unsicherheiten sind wohl zu groß."));
}

// The fitted curves as the CSV's third block and the DAT's third data set: the x and y
// columns in that order, no byte-order mark inside the file.
TEST(VanLaarFit, CurveBlocks)
{
    TVanLaarFit fit;
    fit.ok = true;
    fit.A12 = 0.5;
    fit.A21 = 0.25;
    for (int i = 0; i < PointCount; ++i)
        fit.curves[std::size_t(i)] = {0, i * 0.01, 0}; // failed rows
    fit.curves[0] = {78.3, 0, 0};
    fit.curves[1] = {77.912345678, 0.01, 0.0654321};
    fit.curves[100] = {100, 1, 1};
    const LocaleScope german("de_DE");
    const QString csv = QString::fromUtf8(FitCsvBlock(fit));
    EXPECT_FALSE(csv.contains(QChar(0xFEFF)));
    const QStringList lines = csv.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("Angepasst x(2) flüssig;y(2) Dampf;T [°C]"));
    EXPECT_EQ(lines[2], QStringLiteral("0,00;0,000000;78,300000"));
    EXPECT_EQ(lines[3], QStringLiteral("0,01;0,065432;77,912346"));
    EXPECT_EQ(lines[4], QStringLiteral("0,02;;"));
    const QByteArray dat = FitDatBlock(fit);
    EXPECT_TRUE(dat.startsWith("\n\n# Angepasst (index 2): A12 = 0.500000, A21 = 0.250000 "
                               "(van Laar, dekadisch)\n# x(2)\ty(2)\tT[°C]\n"
                               "0.00\t0.000000\t78.300000\n0.01\t0.065432\t77.912346\n"
                               "0.02\tnan\tnan\n"));
}
