// SPDX-License-Identifier: GPL-3.0-or-later
// The refractometer's calibration against its worked example, computed apart from the program
// in exact rational arithmetic and mpmath (tests/measured/data/calibration_reference.py, its
// output beside it in calibration_reference.txt, numpy's polyfit agreeing to 1e-14): ethanol
// and water mixed by volume at 20 °C, a cubic through eleven standards, samples read back
// with their uncertainties, on one side of the maximum, on both, and outside.

#include "CalibrationExample.h"
#include "LocaleScope.h"
#include "QtPrinters.h"

#include "measured/Calibration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace velmarin;

namespace {

const TComponentProperties& EthanolWater = velmarin::testing::EthanolWaterAt20;

std::vector<TStandard> ByVolume()
{
    return velmarin::testing::ExampleStandards();
}

void ExpectRelative(double actual, double expected, double tolerance, const char* what)
{
    EXPECT_LE(std::fabs(actual - expected), tolerance * std::fabs(expected))
        << what << ": " << actual << " against " << expected;
}

} // namespace

TEST(Calibration, StandardsByVolumeByMassAndByMoleFraction)
{
    const double expected[] = {0.0,
                               0.26434972985535376,
                               0.4470612434921203,
                               0.58089410308482063,
                               0.6831481864439532,
                               0.76382086151120946,
                               0.82909229626434481,
                               0.88298856332990146,
                               0.92824492686060563,
                               0.96678476666163793,
                               1.0};
    const std::vector<TStandard> standards = ByVolume();
    for (std::size_t k = 0; k < standards.size(); ++k) {
        const auto x = StandardComposition(standards[k], EthanolWater);
        ASSERT_TRUE(x) << k;
        EXPECT_NEAR(*x, expected[k], 4e-16) << k;
    }
    // A standard weighed: 3 ml of ethanol and 7 ml of water, as grams.
    const auto byMass =
        StandardComposition({TStandardAmount::Masses, 3 * 0.7893, 7 * 0.99820, 0}, EthanolWater);
    ASSERT_TRUE(byMass);
    EXPECT_NEAR(*byMass, 0.88298856332990146, 4e-16);
    EXPECT_EQ(StandardComposition({TStandardAmount::MoleFraction, 0.25, 0, 1.35}, {}), 0.25);

    const struct
    {
        const char* name;
        TStandard standard;
        TComponentProperties properties;
    } none[] = {
        {"by volume without densities",
         {TStandardAmount::Volumes, 5, 5, 1.35},
         {46.069, 18.015, 0, 0}},
        {"by mass without molar masses", {TStandardAmount::Masses, 5, 5, 1.35}, {}},
        {"nothing mixed", {TStandardAmount::Masses, 0, 0, 1.35}, EthanolWater},
        {"a negative amount", {TStandardAmount::Volumes, -1, 5, 1.35}, EthanolWater},
        {"a mole fraction above 1", {TStandardAmount::MoleFraction, 1.2, 0, 1.35}, {}},
    };
    for (const auto& c : none)
        EXPECT_FALSE(StandardComposition(c.standard, c.properties)) << c.name;
}

TEST(Calibration, TheCubicOfTheWorkedExample)
{
    const TCalibration cal = FitCalibration(ByVolume(), EthanolWater, 3);
    ASSERT_TRUE(cal.ok) << cal.message.German().toStdString();
    const double coefficients[] = {1.3614128995767022, 0.012083283337460887, 0.022741906116981133,
                                   -0.063270892236714807};
    ASSERT_EQ(cal.coefficients.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k)
        ExpectRelative(cal.coefficients[k], coefficients[k], 1e-10, "coefficient");
    const double variances[] = {9.0676614383752691e-9, 7.1201356940266849e-7, 4.0433745504384863e-6,
                                1.6680880998504503e-6};
    for (std::size_t k = 0; k < 4; ++k)
        ExpectRelative(cal.covariance[k * 4 + k], variances[k], 1e-8, "variance");
    ExpectRelative(cal.residualSD, 9.6187923603878935e-5, 1e-8, "residual SD");
    ASSERT_EQ(cal.residuals.size(), 11u);
    EXPECT_NEAR(cal.residuals[0], 1.3614 - 1.3614128995767022, 1e-12);
    EXPECT_EQ(cal.xMin, 0.0);
    EXPECT_EQ(cal.xMax, 1.0);
}

TEST(Calibration, SamplesReadBackOnEitherSideOfTheMaximumOrRefused)
{
    const TCalibration cal = FitCalibration(ByVolume(), EthanolWater, 3);
    ASSERT_TRUE(cal.ok);
    const struct
    {
        double nD;
        std::vector<std::pair<double, double>> matches; // x(2), σx
    } cases[] = {
        {1.3500, {{0.84129606749450683, 0.0024339271361794546}}},
        {1.3640,
         {{0.18314312730642081, 0.01516923453396472}, {0.5688068376055171, 0.0087616568404536627}}},
        {1.3700, {}},
        {1.3300, {}},
    };
    for (const auto& c : cases) {
        const TSampleReading r = ReadSample(cal, c.nD, 0.0002);
        ASSERT_EQ(r.matches.size(), c.matches.size()) << c.nD;
        for (std::size_t k = 0; k < c.matches.size(); ++k) {
            EXPECT_NEAR(r.matches[k].x, c.matches[k].first, 1e-12) << c.nD;
            ExpectRelative(r.matches[k].sigma, c.matches[k].second, 1e-7, "σx");
            EXPECT_FALSE(r.matches[k].flat) << c.nD;
        }
        // The range the refusal names.
        EXPECT_NEAR(r.nLow, 1.3329671967944295, 1e-12);
        EXPECT_NEAR(r.nHigh, 1.3658356216792272, 1e-12);
    }
    // At the maximum the curve is too flat to tell x within 0.05.
    const TSampleReading top = ReadSample(cal, 1.36583, 0.0002);
    ASSERT_EQ(top.matches.size(), 2u);
    EXPECT_TRUE(top.matches[0].flat);
    EXPECT_TRUE(top.matches[1].flat);
    EXPECT_GT(top.matches[0].sigma, FlatSlopeSigma);
}

TEST(Calibration, ADegreeTheStandardsCannotFixIsRefused)
{
    const std::vector<TStandard> all = ByVolume();
    const std::vector<TStandard> four(all.begin(), all.begin() + 4);
    std::vector<TStandard> same(5, TStandard{TStandardAmount::MoleFraction, 0.5, 0, 1.36});
    same[4].first = 0.6;
    std::vector<TStandard> noIndex = ByVolume();
    noIndex[2].nD = 0;
    const struct
    {
        const char* name;
        std::vector<TStandard> standards;
        TComponentProperties properties;
        int degree;
        const char* german;
    } cases[] = {
        {"four standards for a cubic", four, EthanolWater, 3,
         "Eine Kurve vom Grad 3 braucht mindestens 5 Standards; es sind 4."},
        {"two compositions for a parabola",
         same,
         {},
         2,
         "Eine Kurve vom Grad 2 braucht Standards von mindestens 3 verschiedenen "
         "Zusammensetzungen; es sind 2."},
        {"degree 4", ByVolume(), EthanolWater, 4,
         "Die Kalibrierkurve ist ein Polynom vom Grad 1, 2 oder 3."},
        {"volumes without densities",
         ByVolume(),
         {46.069, 18.015, 0, 0},
         2,
         "Standard 1: Seine Zusammensetzung braucht beide molaren Massen (bei Volumina auch "
         "beide Dichten) und eine Menge mindestens einer Komponente."},
        {"a standard without its reading", noIndex, EthanolWater, 2,
         "Standard 3 hat keinen Brechungsindex."},
    };
    for (const auto& c : cases) {
        const TCalibration cal = FitCalibration(c.standards, c.properties, c.degree);
        EXPECT_FALSE(cal.ok) << c.name;
        EXPECT_EQ(cal.message.German(), QString::fromUtf8(c.german)) << c.name;
    }
    // A straight line through three standards is fixed.
    EXPECT_TRUE(
        FitCalibration(std::vector<TStandard>(all.begin(), all.begin() + 3), EthanolWater, 1).ok);
}

// A reading that fits two compositions is never taken silently: the student's branch decides,
// and without one the point has no composition; a reading that fits one needs no choice.
TEST(Calibration, TheBranchIsTheStudentsChoice)
{
    const TCalibration cal = FitCalibration(ByVolume(), EthanolWater, 3);
    ASSERT_TRUE(cal.ok);
    const TSampleReading two = ReadSample(cal, 1.3640, 0.0002);
    EXPECT_FALSE(TakeReading(two, TBranch::Unchosen));
    ASSERT_TRUE(TakeReading(two, TBranch::Lower));
    EXPECT_NEAR(TakeReading(two, TBranch::Lower)->x, 0.18314312730642081, 1e-12);
    EXPECT_NEAR(TakeReading(two, TBranch::Upper)->x, 0.5688068376055171, 1e-12);
    const TSampleReading one = ReadSample(cal, 1.3500, 0.0002);
    for (TBranch b : {TBranch::Unchosen, TBranch::Lower, TBranch::Upper}) {
        ASSERT_TRUE(TakeReading(one, b));
        EXPECT_NEAR(TakeReading(one, b)->x, 0.84129606749450683, 1e-12);
    }
    EXPECT_FALSE(TakeReading(ReadSample(cal, 1.3700, 0.0002), TBranch::Lower)) << "outside";

    const TSampleFacts facts = SampleFacts(two, 1.3640);
    ASSERT_EQ(facts.matches.size(), 2u);
    EXPECT_EQ(facts.matches[1].x, two.matches[1].x);
    EXPECT_EQ(facts.nHigh, two.nHigh);
    EXPECT_EQ(facts.flatSigma, FlatSlopeSigma);
}

// A point given by its readings gets x and y with their σ from the curve, shown to four
// decimals; a reading that gives none empties its composition and says why, in the words the
// table's note and the batch tool use. The compositions and σ are the reference's.
TEST(Calibration, ReadingsGiveAPointItsCompositions)
{
    const std::optional<TCalibrationSettings> example = velmarin::testing::ExampleCalibration();
    struct Case
    {
        const char* name;
        std::optional<double> nLiquid, nVapour;
        TBranch liquidBranch;
        std::optional<double> x, sigmaX, y, sigmaY;
        const char* problem; //!< German, empty where every reading is taken
    };
    const Case cases[] = {
        {"one composition", 1.3500, std::nullopt, TBranch::Unchosen, 0.84129606749450683,
         0.0024339271361794546, std::nullopt, std::nullopt, ""},
        {"the upper branch chosen", 1.3640, 1.3500, TBranch::Upper, 0.5688068376055171,
         0.0087616568404536627, 0.84129606749450683, 0.0024339271361794546, ""},
        {"no branch chosen", 1.3640, std::nullopt, TBranch::Unchosen, std::nullopt, std::nullopt,
         std::nullopt, std::nullopt,
         "n_D flüssig: n_D 1,3640 passt zu x(2) = 0,183 ± 0,015 und x(2) = 0,569 ± 0,009. In der "
         "Spalte x(2) flüssig wählen, welche gilt."},
        {"the condensate outside the range", 1.3500, 1.3700, TBranch::Unchosen, 0.84129606749450683,
         0.0024339271361794546, std::nullopt, std::nullopt,
         "n_D Dampf: n_D 1,3700 liegt außerhalb des kalibrierten Bereichs 1,3330 … 1,3658."},
    };
    const velmarin::testing::LocaleScope german("de_DE");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TMeasuredPoints points(1);
        points[0].T = 80;
        points[0].x = 0.5; // typed before the reading: the reading's composition wins
        points[0].nLiquid = c.nLiquid;
        points[0].nVapour = c.nVapour;
        points[0].liquidBranch = c.liquidBranch;
        const auto problems = TakeReadings(points, example);
        const TMeasuredPoint& p = points[0];
        for (const auto& [value, expected] : {std::pair{p.x, c.x}, std::pair{p.sigmaX, c.sigmaX},
                                              std::pair{p.y, c.y}, std::pair{p.sigmaY, c.sigmaY}}) {
            ASSERT_EQ(value.has_value(), expected.has_value());
            if (value)
                ExpectRelative(*value, *expected, 1e-9, "composition or σ");
        }
        EXPECT_EQ(p.decimals[ColumnX], p.x ? 4 : -1);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0] ? ReadingProblemText(*problems[0]) : QString(),
                  QString::fromUtf8(c.problem));
    }
    // Without a calibration no reading is read, and a point without readings is left alone.
    TMeasuredPoints points(2);
    points[0].nLiquid = 1.3500;
    points[1].x = 0.25;
    const auto problems = TakeReadings(points, std::nullopt);
    EXPECT_FALSE(points[0].x);
    ASSERT_TRUE(problems[0]);
    EXPECT_EQ(ReadingProblemText(*problems[0]),
              QStringLiteral("n_D flüssig: ohne Kalibrierung („Kalibrierung …“) folgt aus n_D "
                             "kein x(2) flüssig."));
    EXPECT_FALSE(problems[1]);
    EXPECT_EQ(points[1].x, 0.25);
}
