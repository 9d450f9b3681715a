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

#include <QRegularExpression>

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
    EXPECT_EQ(FitSummaryLines(FitFacts(leftOut)), QStringList{one.message.German()});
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
    for (const QString& line : FitSummaryLines(FitFacts(fit)))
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

//! A point (x, y, T) at p0.
TMeasuredPoint At(double x, std::optional<double> y, double T,
                  std::optional<double> p = std::nullopt)
{
    return {x, y, T, p};
}

//! What a fit must give: its coefficients with their standard errors, or a refusal.
struct TFitCase
{
    const char* name;
    TMeasuredPoints points;
    TInputData mask;
    TFitSettings settings;
    //! A12, A21 and their standard errors (none: no error to compare); none: refused.
    std::optional<std::array<double, 4>> expected;
    double tolerance;
    std::optional<double> pole;
    //! The refusal, a regular expression over the German message.
    const char* refusal;
    //! Each coefficient's interval from its profile, where the reference gives it, and whether
    //! the summary says it (much wider or narrower than ± the error, or lopsided).
    std::optional<std::array<double, 4>> interval = std::nullopt;
    bool intervalSaid = false;
};

//! The benzene (1) – cyclohexane (2)-like mask of the opposite-sign case.
const TInputData BenzeneCyclohexane{80.1, 80.7, 30.72, 29.97, 0.54, 0.46, 77.6, 1013.25};
const TMeasuredPoints BenzeneCyclohexanePoints{
    At(0.05, 0.04666896254611511, 80.197683), At(0.12, 0.11449926284141292, 80.350834),
    At(0.2, 0.1859122726890584, 80.531612),   At(0.3, 0.2833013582303918, 80.799361),
    At(0.4, 0.37844457408276283, 81.047543),  At(0.5, 0.47222182787938066, 81.399703),
    At(0.6, 0.5507299532957155, 81.841124),   At(0.66, 0.5741287847733824, 81.987088),
    At(0.72, 0.49495472331918955, 80.051769)};

//! The refusal for a coefficient the points leave open.
std::string LeftOpen(const char* name, const char* rise)
{
    const std::string other = std::string(name) == "A12" ? "A21" : "A12";
    return std::string("^Die Messpunkte bestimmen A12 und A21 nicht: sie lassen ") + name +
           " offen: von " + name + " = -?[0-9]+,[0-9]{4} bis " + name +
           " = -?10 steigt χ² um "
           "weniger als " +
           rise + ", wie auch immer " + other + " gewählt wird\\.$";
}

} // namespace

// The fit finds the global minimum within |A| ≤ 10, whatever the mask's azeotrope guesses and
// whichever signs the coefficients have, and reports a coefficient only where the χ² surface
// fixes it: its profile (the other coefficient re-optimised) rises by 1 on both sides within the
// bound (by χ²/(n − 2) where the scatter scales the errors). The expected coefficients, errors
// and refusals are an independent fit's: data/fit_reference.py (scipy's least_squares from a
// grid over both signs, the profiles re-optimised with scipy), whose output the comments give.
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
    const TFitSettings lab{0.1, 0.001, false};
    const TFitSettings benzene{0.05, 0.002, false};
    const std::string tAloneAtOneX = LeftOpen("A12", "4,67"), open12 = LeftOpen("A12", "1");
    const std::vector<TFitCase> cases{
        // The maximum-boiling mixture's own coefficients, from a minimum-boiling guess.
        {"maximum from a minimum guess", maximumPoints, minimumGuessForMaximum, lab,
         std::array<double, 4>{double(maximum.A12), double(maximum.A21), -1, -1}, 1e-6,
         std::nullopt, ""},
        // Perry's ethanol-water points give the same minimum whatever the mask's azeotrope
        // (reference: A12 0.747784 A21 0.397115, errors 0.004307 0.002743).
        // Profiles: A12 0.743503 ... 0.752083, A21 0.394390 ... 0.399863 (a rise of
        // χ²/(n − 2) = 6.0923): ± the errors.
        {"ethanol-water, azeotrope guess 0,5 at 101 °C", EthanolWaterPoints(), middleGuess, lab,
         std::array<double, 4>{0.747784, 0.397115, 0.004307, 0.002743}, 5e-6, std::nullopt, "",
         std::array<double, 4>{0.743503, 0.752083, 0.394390, 0.399863}, false},
        {"ethanol-water, azeotrope guess 0,5 at 90 °C", EthanolWaterPoints(), betweenGuess, lab,
         std::array<double, 4>{0.747784, 0.397115, 0.004307, 0.002743}, 5e-6, std::nullopt, ""},
        // Opposite signs, the pole beyond the points (reference: A12 0.080053 A21 -0.019989,
        // errors 0.001149 0.000237, chi2 7.3574, pole 0.800193); the azeotrope's coefficients
        // and any start of equal signs lead elsewhere.
        {"opposite signs, benzene-cyclohexane", BenzeneCyclohexanePoints, BenzeneCyclohexane,
         benzene, std::array<double, 4>{0.080053, -0.019989, 0.001149, 0.000237}, 2e-6, 0.800193,
         "",
         // χ²/(n − 2) = 0,46 scales the errors down: the profiles (a rise of 1), 0.078369 ...
         // 0.081754 and -0.020340 ... -0.019641, are said beside them.
         std::array<double, 4>{0.078369, 0.081754, -0.020340, -0.019641}, true},
        // T and y at one x fix both activity coefficients there, so both coefficients
        // (reference: A12 0.779325 A21 0.412314, errors 0.022900 0.008774; with the pure
        // components' boiling points beside them the errors 0.016193 0.006204).
        {"two points at one x with x, y and T",
         {At(0.3, 0.2511, 78.38), At(0.3, 0.2531, 78.48)},
         EthanolWater,
         lab,
         std::array<double, 4>{0.779325, 0.412314, 0.022900, 0.008774},
         5e-6,
         std::nullopt,
         ""},
        {"two points at one x and the pure components",
         {At(0.3, 0.2511, 78.38), At(0.3, 0.2531, 78.48), At(0.0, std::nullopt, 78.3),
          At(1.0, std::nullopt, 100)},
         EthanolWater,
         lab,
         std::array<double, 4>{0.779325, 0.412314, 0.016193, 0.006204},
         5e-6,
         std::nullopt,
         ""},
        // Two equal points with x, y and T: determined exactly (reference: A12 0.285873
        // A21 0.322589, chi2 0).
        // The scatter-scaled errors are nothing; the profiles say 0.280625 ... 0.291286 and
        // 0.313666 ... 0.331588.
        {"two equal points with x and y",
         {At(0.3, 0.2, 80), At(0.3, 0.2, 80)},
         MinimumAzeotrope,
         lab,
         std::array<double, 4>{0.285873, 0.322589, -1, -1},
         5e-6,
         std::nullopt,
         "",
         std::array<double, 4>{0.280625, 0.291286, 0.313666, 0.331588},
         true},
        // T alone at one composition and pressure: one combination of A12 and A21 (reference:
        // both profiles open; χ²/(n − 2) = 4,67 for three points).
        {"three points at one x, T alone",
         {At(0.5, std::nullopt, 80), At(0.5, std::nullopt, 80.2), At(0.5, std::nullopt, 79.9)},
         MinimumAzeotrope,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         tAloneAtOneX.c_str()},
        {"two points at one x, T alone",
         {At(0.5, std::nullopt, 80), At(0.5, std::nullopt, 80.2)},
         MinimumAzeotrope,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         open12.c_str()},
        // T alone at one x and three pressures (reference: the A12 profile closes below at
        // 0.2275, stays open above).
        {"T alone at one x, three pressures",
         {At(0.3, std::nullopt, 78.65, 1013.25), At(0.3, std::nullopt, 60.95, 500),
          At(0.3, std::nullopt, 34.66, 150)},
         EthanolWater,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         open12.c_str()},
        // A flat valley: T alone on the water-poor side fixes A21 and leaves A12 open
        // (reference: A12 profile open on both sides, A21 0.3042 ... 0.5693), though the
        // Jacobian at the minimum is well conditioned.
        {"T alone near one end",
         {At(0.01, std::nullopt, 78.28), At(0.02, std::nullopt, 78.24),
          At(0.03, std::nullopt, 78.23), At(0.04, std::nullopt, 78.20)},
         EthanolWater,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         open12.c_str()},
        // Two points at the azeotrope, x = y (reference: the A12 profile open above 0.8748).
        {"points only at the azeotrope",
         {At(0.11, 0.11, 78.2), At(0.11, 0.11, 78.25)},
         MinimumAzeotrope,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         open12.c_str()},
        {"pure components only",
         {At(0.0, std::nullopt, 78.3), At(1.0, std::nullopt, 100), At(0.0, std::nullopt, 78.4)},
         MinimumAzeotrope,
         lab,
         std::nullopt,
         0,
         std::nullopt,
         "^Die Messpunkte bestimmen A12 und A21 nicht: Messpunkte der reinen Stoffe \\(x\\(2\\) = "
         "0 "
         "oder 1\\) hängen nicht von den Koeffizienten ab\\.$"},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TVanLaarFit fit = FitVanLaar(c.points, c.mask, c.settings);
        if (c.expected) {
            ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
            const auto& e = *c.expected;
            EXPECT_NEAR(fit.A12, e[0], c.tolerance);
            EXPECT_NEAR(fit.A21, e[1], c.tolerance);
            ASSERT_TRUE(fit.errorA12 && fit.errorA21);
            if (e[2] >= 0) {
                EXPECT_NEAR(*fit.errorA12, e[2], 2e-6);
                EXPECT_NEAR(*fit.errorA21, e[3], 2e-6);
            }
            EXPECT_EQ(fit.pole.has_value(), c.pole.has_value());
            if (fit.pole && c.pole) {
                EXPECT_NEAR(*fit.pole, *c.pole, 1e-5);
            }
            EXPECT_LE(std::fabs(fit.A12), MaxFittedCoefficient);
            EXPECT_LE(std::fabs(fit.A21), MaxFittedCoefficient);
            ASSERT_TRUE(fit.intervalA12 && fit.intervalA21);
            if (c.interval) {
                const auto& i = *c.interval;
                EXPECT_NEAR((*fit.intervalA12)[0], i[0], 3e-6);
                EXPECT_NEAR((*fit.intervalA12)[1], i[1], 3e-6);
                EXPECT_NEAR((*fit.intervalA21)[0], i[2], 3e-6);
                EXPECT_NEAR((*fit.intervalA21)[1], i[3], 3e-6);
                EXPECT_EQ(fit.intervalsWorthSaying, c.intervalSaid);
            }
        } else {
            EXPECT_FALSE(fit.ok) << fit.A12 << ' ' << fit.A21;
            EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.refusal))
                            .match(fit.message.German())
                            .hasMatch())
                << fit.message.German().toStdString() << "\n  expected: " << c.refusal;
        }
    }
}

// Two equal points with x, y and T are met exactly: the scatter-scaled errors come out as
// nothing, and the summary and the report give the profiles' intervals (a rise of χ² by 1 with
// the stated uncertainties) beside them; data/fit_reference.py: A12 0.280625 ... 0.291286,
// A21 0.313666 ... 0.331588.
TEST(VanLaarFit, TheProfilesIntervalsAreSaidWhereTheErrorsMislead)
{
    const LocaleScope german("de_DE");
    const TVanLaarFit fit = FitVanLaar({At(0.3, 0.2, 80), At(0.3, 0.2, 80)}, MinimumAzeotrope);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    EXPECT_TRUE(
        FitSummaryLines(FitFacts(fit))
            .contains(QStringLiteral(
                "Aus dem Profil von χ² (Anstieg um 1): A12 0,2806 … 0,2913, A21 0,3137 … 0,3316.")))
        << FitSummaryLines(FitFacts(fit)).join(u'\n').toStdString();
    const QStringList report = FitReportLines(fit);
    const auto at = report.indexOf(QStringLiteral("Fehler\tmit Chi²/(n-2) skaliert"));
    ASSERT_GE(at, 0) << report.join(u'\n').toStdString();
    EXPECT_EQ(report.mid(at + 1, 3),
              (QStringList{QStringLiteral("Profil A12 [-]\t0,280626\t0,291287"),
                           QStringLiteral("Profil A21 [-]\t0,313666\t0,331589"),
                           QStringLiteral("Profil Anstieg Chi²\t1")}));
    // Perry's points: the intervals are ± the errors, and nothing more is said.
    const TVanLaarFit perry = FitVanLaar(EthanolWaterPoints(), EthanolWater);
    ASSERT_TRUE(perry.ok);
    EXPECT_FALSE(FitReportLines(perry).join(u'\n').contains(QLatin1String("Profil")));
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
    const QStringList summary = FitSummaryLines(FitFacts(fit));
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
    EXPECT_EQ(FitSummaryLines(FitFacts(fit)).front(),
              QStringLiteral("Angepasst an 9 Messpunkte (1 nicht verwendet):"));

    // The comparison says it in the point's note.
    TComparison c = CompareWithModel(points, MinimumAzeotrope, {0, 1, -300, 1e4});
    EXPECT_EQ(PointNote(c.rows[3].NoteFacts()), QStringLiteral("nicht verwendet"));
    c.rows[3].outlier = true;
    EXPECT_EQ(PointNote(c.rows[3].NoteFacts()), QStringLiteral("Ausreißer?, nicht verwendet"));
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
    EXPECT_EQ(FitSummaryLines(FitFacts(fit)),
              (QStringList{
                  QStringLiteral("Angepasst an 15 Messpunkte:"),
                  QStringLiteral("A12 = 0,7478 ± 0,0043 (aus dem Azeotrop 0,8071)"),
                  QStringLiteral("A21 = 0,3971 ± 0,0027 (aus dem Azeotrop 0,3969)"),
                  QStringLiteral("RMS ΔT vorher 0,64 K, nachher 0,25 K · RMS Δy vorher 0,008, "
                                 "nachher 0,002"),
                  QStringLiteral("χ²/(n−2) = 6,09 (n = 30 Abweichungen: 15 in T, 15 in y) bei "
                                 "σT = 0,1 K, σy = 0,001: größer als erwartet: die Punkte streuen "
                                 "mehr, als die Unsicherheiten "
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
                  QStringLiteral("n (Abweichungen)\t30"),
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
    const QStringList near = FitSummaryLines(FitFacts(fit));
    EXPECT_EQ(near[4], QStringLiteral("χ²/(n−2) = 1,20 (n = 30 Abweichungen: 15 in T, 15 in y) "
                                      "bei σT = 0,1 K, σy = 0,001: passt zu den angegebenen "
                                      "Unsicherheiten."));
    EXPECT_EQ(near[5], QStringLiteral("Fehler aus den angegebenen Unsicherheiten."));
    EXPECT_EQ(near[6], QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = 0,100 bei "
                                      "78,16 °C"));
    // Points with T alone: n counts them once.
    fit.reducedChi2 = 0.2;
    fit.residuals = 15;
    EXPECT_EQ(FitSummaryLines(FitFacts(fit))[4],
              QStringLiteral("χ²/(n−2) = 0,20 (n = 15 Abweichungen in T) bei σT = 0,1 K, "
                             "σy = 0,001: kleiner als erwartet: die angegebenen Unsicherheiten "
                             "sind wohl zu groß."));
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

// Each point's own σx, as the calibration gives it, weighs its boiling temperature with the
// effective variance σT² + (dT/dx)² σx² at the coefficients being tried. Perry's points with
// σx = 0.002 + 0.01 x(2): the coefficients and χ² of an independent fit
// (data/effective_variance_reference.py, scipy's least_squares, the slope by implicit
// differentiation; its output in effective_variance_reference.txt).
TEST(VanLaarFit, EachPointsOwnSigmaXWeighsItsTemperature)
{
    const TInputData ethanolWater{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    TMeasuredPoints points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
    ASSERT_EQ(points.size(), 15u);
    for (TMeasuredPoint& p : points)
        p.sigmaX = std::round((0.002 + 0.01 * *p.x) * 1e4) / 1e4;
    EXPECT_EQ(points.front().sigmaX, 0.0118);
    EXPECT_EQ(points.back().sigmaX, 0.0031);
    const TVanLaarFit fit = FitVanLaar(points, ethanolWater);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    EXPECT_NEAR(fit.A12, 0.752933724494, 2e-7);
    EXPECT_NEAR(fit.A21, 0.397962022902, 2e-7);
    EXPECT_NEAR(fit.chi2, 79.8989448367, 1e-5);
    EXPECT_EQ(fit.residuals, 30);

    // Its own σy stands for the settings' σy.
    TMeasuredPoints own = points;
    for (TMeasuredPoint& p : own)
        p.sigmaY = 0.001;
    const TVanLaarFit same = FitVanLaar(own, ethanolWater);
    ASSERT_TRUE(same.ok);
    EXPECT_NEAR(same.chi2, fit.chi2, 1e-9);
    for (TMeasuredPoint& p : own)
        p.sigmaY = 0.002;
    const TVanLaarFit wider = FitVanLaar(own, ethanolWater);
    ASSERT_TRUE(wider.ok);
    EXPECT_LT(wider.chi2, fit.chi2) << "y's deviations count a quarter";
}
