// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Graph.h"
#include "ExpectThrow.h"
#include "LocaleScope.h"
#include "simulation/FloatingPoint.h"

#include <gtest/gtest.h>

using namespace velmarin;

TEST(TickStep, PicksTheLargestStepWithMoreThanNIntervals)
{
    const struct
    {
        int n;
        double min, max, expected;
    } cases[] = {
        {9, 0, 1, 0.1},
        {5, 78.1, 100, 2.5},
        {5, 64, 100, 5},
        {5, 56.2, 64.7, 1},
        {5, -110, -50, 10},
        {5, 20, 1000, 100},
        {5, -1000, 5, 10},      // from the larger value's
                                // size
        {10, 0, 1, 0.05},       // strict: 0.1 gives 10 intervals, not more than 10
        {5, -0.5, -0.01, 0.05}, // starts from the order of -0.01
        // at and around an exact multiple: 50 ... 100 is exactly five steps of 10, not more
        {5, 50, 100, 5},
        {5, 50, 100.0001, 10},
        {5, 50, 99.9999, 5},
        {5, 0, 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TickStep(c.n, c.min, c.max), c.expected)
            << "N " << c.n << " [" << c.min << ", " << c.max << "]";
}

TEST(TickStep, FailsWhereNoStepExists)
{
    const struct
    {
        const char* name;
        double min, max;
        const char* message;
    } cases[] = {
        {"larger value exactly 0", -50, 0, "Floating point overflow"},
        {"empty range", 50, 50, "Invalid floating point operation"},
        {"reversed range", 60, 50, "Floating point division by zero"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW_MSG(TickStep(5, c.min, c.max), FloatingPointError, c.message) << c.name;
    }
    // A larger value just below zero still has an order of magnitude to start from, unlike exactly
    // 0 in the table.
    EXPECT_NO_THROW(TickStep(5, -50, -0.01));
}

namespace {
struct GraphFixture : ::testing::Test
{
    // German number format gives the decimal comma in the measured label "77,5".
    velmarin::testing::LocaleScope locale{"de_DE"};
    TGraph graph;
    void SetUp() override { graph.YTitle = "T [°C]"; }
};
} // namespace

// A layout worked through by hand: 594 x 356 pixels, the widest label 35 pixels.
TEST_F(GraphFixture, LayoutOfTheWindowsDiagram)
{
    QStringList measured;
    // Each text is recorded and reported as 35 pixels wide, which fixes the left margin.
    const TAxisSteps steps = ScaleGraph(graph, 0, 1, 78.1, 100, 594, 356, [&](const QString& text) {
        measured << text;
        return 35;
    });
    EXPECT_EQ(steps.XStep, 0.1);
    EXPECT_EQ(steps.YStep, 2.5);
    EXPECT_EQ(measured, QStringList({"77,5", "100", "T [°C]"}));
    EXPECT_EQ(graph.XMin, 0);
    EXPECT_EQ(graph.XMax, 1);
    EXPECT_EQ(graph.YMin, 77.5);
    EXPECT_EQ(graph.YMax, 100);
    // The label width plus 7: 35 + 7 = 42.
    EXPECT_EQ(graph.FrameLeft, 42);
    EXPECT_EQ(graph.FrameBottom, 330);
    EXPECT_EQ(graph.FrameTop, 15);
    // 594 - 2 * 42 - 2 = 508 is rounded away from zero to 510, and 42 + 510 = 552.
    EXPECT_EQ(graph.FrameRight, 552);
    EXPECT_EQ(graph.FrameWidth, 511);
    EXPECT_EQ(graph.FrameHeight, 316);
    EXPECT_EQ(graph.XScale, 510);
    // The frame spans 330 - 15 = 315 pixels; 31 stay free as headroom, so 284 pixels carry 100 -
    // 77.5 = 22.5.
    EXPECT_EQ(graph.YScale, 284 / 22.5);
    EXPECT_EQ(graph.XToPixel(graph.XMax), float(graph.FrameRight));
    EXPECT_EQ(graph.YToPixel(graph.YMax), float(graph.FrameTop + 31));
    EXPECT_EQ(graph.XToPixel(0), 42.0f);
    EXPECT_EQ(graph.YToPixel(77.5), 330.0f);
    // A point of the curves: T 90, x 0.01, y 0.1.
    EXPECT_NEAR(graph.XToPixel(0.01), 47.1, 1e-5);
    EXPECT_EQ(graph.XToPixel(0.1), 93.0f);
    EXPECT_NEAR(graph.YToPixel(90), 172.2, 0.05);
}

TEST_F(GraphFixture, EndsOnAStepStay)
{
    // With a step of 5, 64 moves down to 60, while 100 is already a multiple and stays.
    ScaleGraph(graph, 0, 1, 64, 100, 594, 356, [](const QString&) { return 20; });
    EXPECT_EQ(graph.YMin, 60);
    EXPECT_EQ(graph.YMax, 100);
    EXPECT_EQ(graph.FrameLeft, 27);
    // 594 - 54 - 2 = 538, rounded away from zero to 540
    EXPECT_EQ(graph.FrameRight, 27 + 540);
}

TEST_F(GraphFixture, FailureLeavesTheGraphUntouched)
{
    // Values no layout here would produce, so any write before the exception shows up.
    graph.FrameLeft = 1234;
    graph.XMin = 5;
    EXPECT_THROW(ScaleGraph(graph, 0, 1, -20, 0, 594, 356, [](const QString&) { return 20; }),
                 FloatingPointError);
    EXPECT_EQ(graph.FrameLeft, 1234);
    EXPECT_EQ(graph.XMin, 5);
}
