// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Consistency.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredFile.h"
#include "texts/ConsistencyTexts.h"

#include "LocaleScope.h"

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
    std::vector<int> vanNessFlagged; //!< table rows from 1
    int fredenslundTerms;
    double fredenslundMeanDy;
    std::vector<double> legendre;
    std::vector<int> fredenslundFlagged; //!< table rows from 1
    double offset1, offset2;
    bool gammaOffset;
    std::vector<int> offsetFlagged;
};

std::vector<int> FromOne(const std::vector<int>& rows)
{
    std::vector<int> numbers;
    for (int row : rows)
        numbers.push_back(row + 1);
    return numbers;
}

} // namespace

// Each test against an independent implementation (numpy and scipy): Perry's points, whose
// x(2) begins at 0,106 and leaves the area tests without a range; a set made consistent by
// construction from the model, which passes every test; and the same with every y shifted by
// 0,015, which Redlich–Kister, van Ness, Fredenslund and the gamma offset reject while
// Herington's D − J stays just below 10.
TEST(Consistency, AgreesWithTheReferenceOnThreeDataSets)
{
    // clang-format off
    const TExpected cases[] = {
        // name, points, area applies, A+, A-, D, J, Redlich–Kister, Herington,
        // van Ness mean |Δy|, index, flagged; Fredenslund terms, mean |Δy|, a_k, flagged;
        // gamma offsets c1, c2, verdict, flagged
        {"Perry", Perry(), false, 0, 0, 0, 0, false, false,
         0.00178219, 4, {},
         3, 0.00442672, {1.22308404, -0.33219367, 0.08946762}, {2, 3},
         -0.00123236, -0.00809762, true, {}},
        {"model", Constructed(0), true, 0.282725917, 0.296264901, 2.338376, 6.921435, true, true,
         0.00002130, 1, {},
         5, 0.00009156, {1.27601567, -0.44887470, 0.10535942, -0.02118555, 0.00526537}, {},
         -0.00781021, -0.00870131, true, {}},
        {"shifted", Constructed(0.015), true, 0.258714674, 0.360737695, 16.469873, 6.921435,
         false, true,
         0.01358124, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 13},
         3, 0.01497548, {1.27910371, -0.43225033, 0.11737244},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
         -0.06866730, 0.02634478, false, {1}},
    };
    // clang-format on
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
        EXPECT_EQ(FromOne(c.vanNess.flagged), e.vanNessFlagged);

        ASSERT_TRUE(c.fredenslund.Applies());
        EXPECT_EQ(c.fredenslund.terms, e.fredenslundTerms);
        EXPECT_NEAR(c.fredenslund.meanDy, e.fredenslundMeanDy, 1e-8);
        ASSERT_EQ(c.fredenslund.coefficients.size(), e.legendre.size());
        for (std::size_t k = 0; k < e.legendre.size(); ++k)
            EXPECT_NEAR(c.fredenslund.coefficients[k], e.legendre[k], 1e-7) << "a_" << k;
        EXPECT_EQ(FromOne(c.fredenslund.flagged), e.fredenslundFlagged);
        EXPECT_EQ(c.fredenslund.passed, e.fredenslundMeanDy < 0.01);

        ASSERT_TRUE(c.gammaOffset.Applies());
        EXPECT_NEAR(c.gammaOffset.offset1, e.offset1, 1e-8);
        EXPECT_NEAR(c.gammaOffset.offset2, e.offset2, 1e-8);
        EXPECT_EQ(c.gammaOffset.passed, e.gammaOffset);
        EXPECT_EQ(FromOne(c.gammaOffset.flagged), e.offsetFlagged);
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

// The section as the Messwerte dialog and the protocol show it, and the report's lines: the
// numbers of the reference rounded, a test that does not apply without a number.
TEST(Consistency, TheSectionInWords)
{
    velmarin::testing::LocaleScope german("de_DE");
    const TMeasuredPoints perry = Perry();
    const TConsistency c = TestConsistency(perry, Mask, FitVanLaar(perry, Mask));
    EXPECT_EQ(ConsistencyLines(c),
              QStringList({
                  QStringLiteral("Konsistenz (15 Punkte mit x, y und T):"),
                  QStringLiteral("Flächentests (Redlich–Kister, Herington): nicht anwendbar: die "
                                 "Punkte reichen nur von x(2) = 0,106 bis 0,981; die Fläche "
                                 "braucht Punkte von x(2) ≤ 0,1 bis x(2) ≥ 0,9."),
                  QStringLiteral("Van Ness: |Δy| im Mittel 0,0018 gegen das angepasste Modell, "
                                 "Index 4 von 10 (Grenze 0,01): konsistent."),
                  QStringLiteral("Fredenslund (Legendre-Reihe, 3 Glieder): |Δy| im Mittel 0,0044 "
                                 "(Grenze 0,01): konsistent. Auffällig: Punkte 2, 3."),
                  QStringLiteral("Gamma-Offset: γ1 = 0,999 und γ2 = 0,992 am reinen Stoff (Grenze "
                                 "1 ± 0,02): konsistent."),
              }));

    const TMeasuredPoints shifted = Constructed(0.015);
    const TConsistency s = TestConsistency(shifted, Mask, std::nullopt);
    const QStringList lines = ConsistencyLines(s);
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[1],
              QStringLiteral("Redlich–Kister: D = 16,5 % (Grenze 10 %): nicht konsistent."));
    EXPECT_EQ(lines[2],
              QStringLiteral("Herington: D − J = 16,5 − 6,9 = 9,5 (Grenze 10): konsistent."));
    EXPECT_EQ(lines[3], QStringLiteral("Van Ness: nicht anwendbar: er vergleicht mit dem "
                                       "angepassten Modell; es gibt keine Anpassung "
                                       "(„Koeffizienten anpassen“)."));
    EXPECT_EQ(lines[5], QStringLiteral("Gamma-Offset: γ1 = 0,934 und γ2 = 1,027 am reinen Stoff "
                                       "(Grenze 1 ± 0,02): nicht konsistent. Auffällig: Punkt 1."));

    EXPECT_EQ(ConsistencyReportLines(s),
              QStringList({
                  QString(),
                  QStringLiteral("——————— Konsistenz ———————"),
                  QString(),
                  QStringLiteral("Punkte mit x, y, T\t13"),
                  QStringLiteral("Redlich-Kister D [%]\t16,469873"),
                  QStringLiteral("Redlich-Kister\tnicht konsistent"),
                  QStringLiteral("Herington J [%]\t6,921435"),
                  QStringLiteral("Herington D-J\t9,548439"),
                  QStringLiteral("Herington\tkonsistent"),
                  QStringLiteral("van Ness\tnicht anwendbar"),
                  QStringLiteral("Fredenslund Glieder\t3"),
                  QStringLiteral("Fredenslund a0\t1,279104"),
                  QStringLiteral("Fredenslund a1\t-0,432250"),
                  QStringLiteral("Fredenslund a2\t0,117372"),
                  QStringLiteral("Fredenslund mittlere |dy| [-]\t0,014975"),
                  QStringLiteral("Fredenslund\tnicht konsistent"),
                  QStringLiteral("Gamma-Offset gamma1 rein [-]\t0,933637"),
                  QStringLiteral("Gamma-Offset gamma2 rein [-]\t1,026695"),
                  QStringLiteral("Gamma-Offset\tnicht konsistent"),
              }));
}
