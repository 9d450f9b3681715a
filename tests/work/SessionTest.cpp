// SPDX-License-Identifier: GPL-3.0-or-later
// The window's session: an analysis belongs to the points, run and settings it was made for;
// once any of them changes, its deviations and fit are gone from everything handed on, and an
// analysis that arrives for an earlier state is refused.

#include "ReferenceMixtures.h"

#include "work/Session.h"

#include <gtest/gtest.h>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! A session with a run of the minimum azeotrope and one measured point.
struct SessionFixture : ::testing::Test
{
    TSession session;
    const TMeasuredPoints points{{0.2, 0.17, 79.5, std::nullopt}};
    const TFrameRange frame{0, 1, 78, 101};

    SessionFixture()
    {
        TSimulationState& state = session.BeginRun(MinimumAzeotrope);
        state = Swept(MinimumAzeotrope);
        session.EndRun({}, QString(), frame);
        session.SetPoints(points);
    }

    //! An analysis that says something recognisable: a comparison row with ΔT = 1,5 K.
    static TAnalysis Marked()
    {
        TAnalysis a;
        a.comparison.rows.resize(1);
        a.comparison.rows[0].dT = 1.5;
        a.fit.emplace();
        a.fit->A12 = 0.75;
        return a;
    }
};

} // namespace

TEST_F(SessionFixture, AnAnalysisIsTakenOnlyForTheStateItWasMadeFor)
{
    const TAnalysisRequest request = session.Request();
    EXPECT_EQ(request.points, points);
    EXPECT_EQ(request.run.P0, MinimumAzeotrope.P0);
    EXPECT_TRUE(session.NeedsAnalysis());
    EXPECT_TRUE(session.Comparison().rows.empty()) << "nothing before the analysis";

    ASSERT_TRUE(session.SetAnalysis(request, Marked()));
    ASSERT_EQ(session.Comparison().rows.size(), 1u);
    EXPECT_EQ(session.Comparison().rows[0].dT, 1.5);
    ASSERT_TRUE(session.Fit());
    EXPECT_EQ(session.Fit()->A12, 0.75);
    EXPECT_EQ(session.Outlets().comparison.rows.size(), 1u);

    // Each change of what the analysis depends on drops it; the old request is refused.
    struct Change
    {
        const char* what;
        void (*apply)(TSession&);
    };
    const Change changes[] = {
        {"another point", [](TSession& s) { s.SetPoints({{0.3, std::nullopt, 80.0, std::nullopt}}); }},
        {"a fit asked for", [](TSession& s) { s.SetFit(true, {}); }},
        {"another uncertainty", [](TSession& s) {
             TFitSettings settings;
             settings.sigmaT = 0.5;
             s.SetFit(false, settings);
         }},
        {"a new run", [](TSession& s) {
             TInputData other = MinimumAzeotrope;
             other.P0 = 900;
             s.BeginRun(other);
             s.EndRun({}, QString(), {0, 1, 70, 100});
         }},
        {"\"Neu\"", [](TSession& s) { s.ClearRun(); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TSession s = session;
        ASSERT_EQ(s.Comparison().rows.size(), 1u);
        c.apply(s);
        EXPECT_TRUE(s.Comparison().rows.empty());
        EXPECT_FALSE(s.Fit());
        EXPECT_TRUE(s.Outlets().comparison.rows.empty());
        EXPECT_FALSE(s.SetAnalysis(request, Marked())) << "made for the state before";
        EXPECT_TRUE(s.Comparison().rows.empty());
    }

    // The same points set again change nothing.
    session.SetPoints(points);
    EXPECT_EQ(session.Comparison().rows.size(), 1u);
}

TEST_F(SessionFixture, WhatNeedsNoAnalysis)
{
    session.SetPoints({});
    EXPECT_FALSE(session.NeedsAnalysis());
    session.SetFit(true, {});
    EXPECT_TRUE(session.NeedsAnalysis()) << "a fit asked for says why it cannot be made";
    session.ClearRun();
    EXPECT_FALSE(session.NeedsAnalysis()) << "no run to compare with";
    EXPECT_FALSE(session.SetAnalysis(session.Request(), Marked()));
}
