// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "measured/Comparison.h"
#include "measured/VanLaarFit.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    ASSERT_TRUE(fit.ok) << fit.message.toStdString();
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
        ASSERT_TRUE(fit.ok) << fit.message.toStdString();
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
    EXPECT_EQ(one.message, QStringLiteral("Für die Anpassung sind mindestens zwei verwendbare "
                                          "Messpunkte nötig, es gibt 1."));
    // A pressure no temperature at p0 follows from makes a point unusable.
    const TVanLaarFit unusable = FitVanLaar(
        {{0.5, 0.4, 80, std::nullopt}, {0.3, std::nullopt, 500, 0.0001}}, MinimumAzeotrope);
    EXPECT_FALSE(unusable.ok);
    EXPECT_EQ(FitSummaryLines(unusable), QStringList{unusable.message});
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
    ASSERT_TRUE(fit.ok) << fit.message.toStdString();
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
