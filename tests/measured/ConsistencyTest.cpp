// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Consistency.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredFile.h"

#include <gtest/gtest.h>

#include <string>

using namespace velmarin;

namespace {

//! The help's mask: ethanol (1) – water (2) at 1013,25 mbar.
const TInputData Mask{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};

TMeasuredPoints Perry()
{
    return LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
}

//! The mask's own van Laar model at 13 compositions, T to 0,01 K and y to 0,0001, as
//! data/consistency_reference.py prints it ("model"); `shift` added to every y ("shifted").
TMeasuredPoints Constructed(double shift)
{
    const double rows[][3] = {{0.02, 0.0217, 78.25}, {0.05, 0.0528, 78.19}, {0.1, 0.1006, 78.15},
                              {0.2, 0.1833, 78.26},  {0.3, 0.2517, 78.58},  {0.4, 0.3081, 79.08},
                              {0.5, 0.3547, 79.72},  {0.6, 0.3936, 80.47},  {0.7, 0.4283, 81.37},
                              {0.8, 0.4681, 82.65},  {0.9, 0.549, 85.63},   {0.95, 0.6568, 89.56},
                              {0.98, 0.8024, 94.36}};
    TMeasuredPoints points;
    for (const auto& r : rows)
        points.push_back({r[0], r[1] + shift, r[2], std::nullopt});
    return points;
}

//! What data/consistency_reference.txt gives for a data set.
struct TExpected
{
    const char* name;
    TMeasuredPoints points;
    bool areaApplies;
    double above, below, D, J;
    bool redlichKister, herington;
    double vanNessMeanDy;
    int vanNessIndex;
    int fredenslundTerms;
    double fredenslundMeanDy;
    std::vector<double> legendre;
    std::vector<int> fredenslundFlagged; //!< table rows from 1
    double offset1, offset2;
    bool gammaOffset;
};

} // namespace

// Each test against an independent implementation (numpy and scipy): Perry's points, whose
// x(2) begins at 0,106 and leaves the area tests without a range; a set made consistent by
// construction from the model, which passes every test; and the same with every y shifted by
// 0,015, which Redlich–Kister, van Ness, Fredenslund and the gamma offset reject while
// Herington's D − J stays just below 10.
TEST(Consistency, AgreesWithTheReferenceOnThreeDataSets)
{
    const TExpected cases[] = {
        {"Perry",
         Perry(),
         false,
         0,
         0,
         0,
         0,
         false,
         false,
         0.00178219,
         4,
         3,
         0.00442672,
         {1.22308404, -0.33219367, 0.08946762},
         {2, 3},
         -0.00123236,
         -0.00809762,
         true},
        {"model",
         Constructed(0),
         true,
         0.282725917,
         0.296264901,
         2.338376,
         6.921435,
         true,
         true,
         0.00002130,
         1,
         5,
         0.00009156,
         {1.27601567, -0.44887470, 0.10535942, -0.02118555, 0.00526537},
         {},
         -0.00781021,
         -0.00870131,
         true},
        {"shifted",
         Constructed(0.015),
         true,
         0.258714674,
         0.360737695,
         16.469873,
         6.921435,
         false,
         true,
         0.01358124,
         10,
         3,
         0.01497548,
         {1.27910371, -0.43225033, 0.11737244},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         -0.06866730,
         0.02634478,
         false},
    };
    for (const TExpected& e : cases) {
        SCOPED_TRACE(e.name);
        const TVanLaarFit fit = FitVanLaar(e.points, Mask);
        ASSERT_TRUE(fit.ok);
        const TConsistency c = TestConsistency(e.points, Mask, fit);
        EXPECT_EQ(c.points, int(e.points.size()));

        EXPECT_EQ(c.area.Applies(), e.areaApplies);
        if (e.areaApplies) {
            EXPECT_NEAR(c.area.above, e.above, 1e-8);
            EXPECT_NEAR(c.area.below, e.below, 1e-8);
            EXPECT_NEAR(c.area.D, e.D, 2e-6);
            EXPECT_NEAR(c.area.J, e.J, 2e-6);
            EXPECT_EQ(c.area.redlichKisterPassed, e.redlichKister);
            EXPECT_EQ(c.area.passed, e.herington);
        } else {
            EXPECT_EQ(c.area.why, TNotApplicable::RangeNotCovered);
            EXPECT_DOUBLE_EQ(c.area.xMin, 0.106);
            EXPECT_DOUBLE_EQ(c.area.xMax, 0.981);
        }

        ASSERT_TRUE(c.vanNess.Applies());
        EXPECT_NEAR(c.vanNess.meanDy, e.vanNessMeanDy, 1e-8);
        EXPECT_EQ(c.vanNess.index, e.vanNessIndex);
        EXPECT_EQ(c.vanNess.passed, e.vanNessMeanDy < 0.01);

        ASSERT_TRUE(c.fredenslund.Applies());
        EXPECT_EQ(c.fredenslund.terms, e.fredenslundTerms);
        EXPECT_NEAR(c.fredenslund.meanDy, e.fredenslundMeanDy, 1e-8);
        ASSERT_EQ(c.fredenslund.coefficients.size(), e.legendre.size());
        for (std::size_t k = 0; k < e.legendre.size(); ++k)
            EXPECT_NEAR(c.fredenslund.coefficients[k], e.legendre[k], 1e-7) << "a_" << k;
        std::vector<int> flagged;
        for (int row : c.fredenslund.flagged)
            flagged.push_back(row + 1);
        EXPECT_EQ(flagged, e.fredenslundFlagged);
        EXPECT_EQ(c.fredenslund.passed, e.fredenslundMeanDy < 0.01);

        ASSERT_TRUE(c.gammaOffset.Applies());
        EXPECT_NEAR(c.gammaOffset.offset1, e.offset1, 1e-8);
        EXPECT_NEAR(c.gammaOffset.offset2, e.offset2, 1e-8);
        EXPECT_EQ(c.gammaOffset.passed, e.gammaOffset);
    }
}

// Van Ness's scale at its bounds: mean |Δy|·100 up to 0,025 is 1, beyond 0,7 is 10.
TEST(Consistency, VanNessScale)
{
    const std::pair<double, int> cases[] = {{0, 1},      {0.00025, 1}, {0.000251, 2}, {0.0005, 2},
                                            {0.001, 3},  {0.0015, 4},  {0.002, 4},    {0.0025, 5},
                                            {0.0045, 7}, {0.007, 9},   {0.00701, 10}, {0.5, 10}};
    for (const auto& [meanDy, index] : cases)
        EXPECT_EQ(VanNessIndex(meanDy), index) << meanDy;
}

// A test that cannot be applied says why and gives no verdict: too few points, points left
// out, no fit for van Ness, compositions that do not fix the series.
TEST(Consistency, SaysWhyATestDoesNotApply)
{
    TMeasuredPoints four = Constructed(0);
    four.resize(4);
    const TConsistency few = TestConsistency(four, Mask, std::nullopt);
    EXPECT_EQ(few.points, 4);
    for (const TTestOutcome* t : {static_cast<const TTestOutcome*>(&few.area),
                                  static_cast<const TTestOutcome*>(&few.fredenslund),
                                  static_cast<const TTestOutcome*>(&few.gammaOffset)}) {
        EXPECT_EQ(t->why, TNotApplicable::TooFewPoints);
        EXPECT_EQ(t->needed, 5);
        EXPECT_FALSE(t->passed);
    }
    EXPECT_EQ(few.vanNess.why, TNotApplicable::NoFit);

    // Points left out, without y or with a pure component do not count.
    TMeasuredPoints points = Constructed(0);
    points[0].used = false;
    points[1].y.reset();
    points[2].used = false;
    points.push_back({0.0, 0.0, 100.0, std::nullopt});
    const TConsistency some = TestConsistency(points, Mask, std::nullopt);
    EXPECT_EQ(some.points, 10);
    EXPECT_EQ(some.tested.front(), 3);
    EXPECT_EQ(some.area.why, TNotApplicable::RangeNotCovered) << "x(2) from 0,2";
    EXPECT_DOUBLE_EQ(some.area.xMin, 0.2);
    TMeasuredPoints lower = Constructed(0);
    lower.resize(10); // up to x(2) = 0,8
    EXPECT_EQ(TestConsistency(lower, Mask, std::nullopt).area.why, TNotApplicable::RangeNotCovered);

    // Five points at two compositions: neither the series nor the offsets are fixed.
    TMeasuredPoints twoPlaces;
    for (int i = 0; i < 5; ++i)
        twoPlaces.push_back(Constructed(0)[i % 2 == 0 ? 4 : 8]);
    const TConsistency same = TestConsistency(twoPlaces, Mask, std::nullopt);
    EXPECT_EQ(same.fredenslund.why, TNotApplicable::NotDetermined);
    EXPECT_EQ(same.gammaOffset.why, TNotApplicable::NotDetermined);
}
