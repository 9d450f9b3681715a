// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/PointActivity.h"
#include "report/MeasuredFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmarin;

namespace {

// Checks the activity coefficients that PointActivities derives from measured points, with this
// mixture supplying the pure-component data and the pressure for points that state none. Three
// rows of a data file are held against independently computed values, one of them is repeated at
// half the pressure, and edge compositions show when a point or a single coefficient drops out.
// Compositions x and y are fractions of component 2, water.
const TInputData EthanolWater{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};

//! Rows of Perry's ethanol-water points and their activity coefficients, printed by
//! data/perry_gamma.py (60-digit decimal arithmetic, independent of the program).
struct TPerryGamma
{
    std::size_t row;
    double x, y, T, gamma1, gamma2;
};
// In the last row x equals y, so the composition cancels from γ = y·p / (x·ps) and the vapour
// pressures alone are tested: 0.15 K below ethanol's boiling point γ1 is just 1.0057.
constexpr TPerryGamma PerryGammas[] = {
    {0, 0.981, 0.83, 95.5, 4.83096645614, 0.99300774211},
    {4, 0.834, 0.491, 84.1, 2.47440991438, 1.05554567495},
    {14, 0.106, 0.106, 78.15, 1.00565620987, 2.26125498309},
};

} // namespace

TEST(PointActivity, PerryPointsGiveTheirOwnActivityCoefficients)
{
    const TMeasuredPoints points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
    const std::vector<TPointActivity> activities = PointActivities(points, EthanolWater);
    // Guards the indexing below, which goes up to row 14.
    ASSERT_EQ(activities.size(), 15u);
    for (const TPerryGamma& e : PerryGammas) {
        SCOPED_TRACE(e.row);
        const TPointActivity& a = activities[e.row];
        EXPECT_EQ(a.x, e.x);
        EXPECT_EQ(a.y, e.y);
        EXPECT_EQ(a.T, e.T);
        EXPECT_EQ(a.p, 1013.25);
        ASSERT_TRUE(a.gamma1 && a.gamma2);
        EXPECT_NEAR(*a.gamma1, e.gamma1, 1e-10 * e.gamma1);
        EXPECT_NEAR(*a.gamma2, e.gamma2, 1e-10 * e.gamma2);
    }
}

TEST(PointActivity, EachPointAtItsOwnPressure)
{
    // Halving the pressure at the same T, x and y halves both coefficients.
    TMeasuredPoints points{{0.834, 0.491, 84.1, std::nullopt, true},
                           {0.834, 0.491, 84.1, 1013.25 / 2, false}};
    const auto a = PointActivities(points, EthanolWater);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].p, 1013.25 / 2);
    // A point marked as not used still gets its coefficients; the flag is passed along.
    EXPECT_FALSE(a[1].used);
    EXPECT_NEAR(*a[1].gamma1, 2.47440991438 / 2, 1e-10);
    EXPECT_NEAR(*a[1].gamma2, 1.05554567495 / 2, 1e-10);
}

TEST(PointActivity, OnlyWhatThePointDetermines)
{
    struct TCase
    {
        const char* what;
        TMeasuredPoint point;
        bool listed, gamma1, gamma2;
    };
    // A point needs both x and y to be listed. At x = 0 γ2 would divide by zero, at x = 1 γ1
    // would; at y = 1 γ1 would come out as 0, at y = 0 γ2 would, and such a zero counts as
    // undetermined too.
    const TCase cases[] = {
        {"x alone", {0.5, std::nullopt, 80, std::nullopt, true}, false, false, false},
        {"y alone", {std::nullopt, 0.5, 80, std::nullopt, true}, false, false, false},
        {"pure component 1 in the liquid", {0, 0.2, 80, std::nullopt, true}, true, true, false},
        {"pure component 2 in the liquid", {1, 0.9, 98, std::nullopt, true}, true, false, true},
        {"pure component 2 in the vapour", {0.9, 1, 98, std::nullopt, true}, true, false, true},
        {"no component 2 in the vapour", {0.1, 0, 80, std::nullopt, true}, true, true, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto a = PointActivities({c.point}, EthanolWater);
        ASSERT_EQ(a.size(), c.listed ? 1u : 0u);
        if (!c.listed)
            continue;
        EXPECT_EQ(a[0].gamma1.has_value(), c.gamma1);
        EXPECT_EQ(a[0].gamma2.has_value(), c.gamma2);
    }
    // No vapour-pressure laws (an enthalpy whose exponent overflows): the pair stays, without γ.
    TInputData broken = EthanolWater;
    broken.Hv1 = 1e6;
    const auto a = PointActivities({{0.5, 0.4, 80, std::nullopt, true}}, broken);
    ASSERT_EQ(a.size(), 1u);
    // Hv2 is still valid, yet γ2 is absent as well: one failed law withholds both coefficients.
    EXPECT_FALSE(a[0].gamma1 || a[0].gamma2);
}
