#include "diagram/Diagram.h"
#include "LocaleScope.h"
#include "ReferenceMixtures.h"
#include "diagram/DiagramListener.h"
#include "simulation/FloatingPoint.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmarin;

namespace {
constexpr TColor32 White = DiagramColors::Background;
constexpr TColor32 Black = DiagramColors::Ink;
constexpr TColor32 Grid = DiagramColors::Grid;

using velmarin::testing::MinimumAzeotrope;

//! The window's diagram, 594 x 356, under a German locale.
struct DiagramFixture : ::testing::Test
{
    velmarin::testing::LocaleScope locale{"de_DE"};
    TDiagram diagram;
    const TGraph& g = diagram.Graph();
    const TBitmap32& b = diagram.Bitmap();

    void SetUp() override { SetUpWindowDiagram(diagram); }
    int TickLength() const { return g.FrameWidth / 130; }
};

//! Curve ink: cyan blended over white or grey lowers red against green and blue.
bool IsCurveInk(TColor32 pixel)
{
    const int red = int((pixel >> 16) & 0xFF);
    const int green = int((pixel >> 8) & 0xFF);
    return green - red > 40;
}
} // namespace

TEST_F(DiagramFixture, FrameTicksAndGridAfterDrawAxes)
{
    diagram.DrawAxes(0, 1, 78.2, 100);
    EXPECT_EQ(g.FrameTop, 15);
    EXPECT_EQ(g.FrameBottom, 330);
    EXPECT_EQ(g.YMin, 77.5);

    EXPECT_EQ(b.Pixel(g.FrameLeft + 5, g.FrameTop + 5), White);
    for (int x = g.FrameLeft; x <= g.FrameRight; ++x)
        ASSERT_EQ(b.Pixel(x, g.FrameBottom), Black) << "bottom edge, column " << x;
    for (int y = g.FrameTop; y < g.FrameBottom; ++y) {
        ASSERT_EQ(b.Pixel(g.FrameLeft, y), Black) << "left edge, row " << y;
        ASSERT_EQ(b.Pixel(g.FrameRight, y), Black) << "right edge, row " << y;
    }
    for (int x = g.FrameLeft + 1; x < g.FrameRight; ++x)
        ASSERT_EQ(b.Pixel(x, g.FrameTop), White) << "no line along the top, column " << x;
    EXPECT_EQ(b.Pixel(g.FrameLeft, g.FrameTop - 1), White);

    // x ticks: TickLength pixels below the axis, on whole columns (x 0.1 is column 93).
    for (double v : {0.0, 0.1, 0.5, 1.0}) {
        const int column = int(g.XToPixel(v));
        for (int y = g.FrameBottom + 1; y <= g.FrameBottom + TickLength(); ++y)
            EXPECT_EQ(b.Pixel(column, y), Black) << "tick " << v << " row " << y;
        EXPECT_EQ(b.Pixel(column, g.FrameBottom + TickLength() + 1), White) << "tick " << v;
    }
    // Inner x grid lines: 4 on, 4 off from the first point below the top edge (rows next to
    // a horizontal grid line are left out, the lines cross there).
    auto nearHorizontalGrid = [&](int y) {
        for (double v = g.YMin + 2.5; v <= g.YMax; v += 2.5)
            if (std::abs(y - g.YToPixel(v)) < 1.5f)
                return true;
        return false;
    };
    for (double v : {0.1, 0.5, 0.9}) {
        const int column = int(g.XToPixel(v));
        for (int y = g.FrameTop + 1; y < g.FrameBottom; ++y) {
            if (nearHorizontalGrid(y))
                continue;
            const bool on = (y - g.FrameTop - 1) % 8 < 4;
            ASSERT_EQ(b.Pixel(column, y), on ? Grid : White) << "grid " << v << " row " << y;
        }
        EXPECT_EQ(b.Pixel(column, g.FrameTop), White) << "grid " << v;
    }
    // No grid on the y axis; the highest y grid line 31 rows below the top edge, dashed from
    // its left end.
    const int top = g.FrameTop + 31;
    for (int x = g.FrameLeft + 1; x < g.FrameRight; ++x) {
        if (std::abs(x - g.XToPixel(std::nearbyint((x - g.FrameLeft) / 51.0) * 0.1)) < 1.5f)
            continue; // a vertical grid line crosses here
        const bool on = (x - g.FrameLeft - 1) % 8 < 4;
        ASSERT_EQ(b.Pixel(x, top), on ? Grid : White) << "column " << x;
    }
    EXPECT_EQ(b.Pixel(g.FrameLeft + 1, top), Grid);
    EXPECT_EQ(b.Pixel(g.FrameLeft + 5, top), White);
    EXPECT_EQ(b.ClipRect(), QRect(QPoint(g.FrameLeft + 1, g.FrameTop),
                                  QPoint(g.FrameRight - 1, g.FrameBottom - 1)));
    EXPECT_EQ(b.UpdateCount(), 0);
}

// Eleven x labels stand centred under their ticks, below the tick marks; those with a
// decimal comma ("0,1" ... "0,9") are wider than "0" and "1".
TEST_F(DiagramFixture, ElevenXLabelsCentredUnderTheirTicks)
{
    diagram.DrawAxes(0, 1, 78.2, 100);
    const int top = g.FrameBottom + TickLength() + 2;   // below the tick marks
    const int right = g.FrameRight + g.FrameWidth / 52; // left of the x title
    QList<int> inked;
    for (int x = 0; x < right; ++x)
        for (int y = top; y < 356; ++y)
            if (b.Pixel(x, y) != White) {
                inked << x;
                break;
            }
    // Columns of ink, split where two or more columns are blank.
    struct Cluster
    {
        int first, last;
    };
    QList<Cluster> labels;
    for (int x : inked) {
        if (labels.isEmpty() || x > labels.back().last + 2)
            labels.push_back({x, x});
        else
            labels.back().last = x;
    }
    ASSERT_EQ(labels.size(), 11);
    for (int i = 0; i < 11; ++i) {
        const double centre = (labels[i].first + labels[i].last) / 2.0;
        EXPECT_NEAR(centre, g.XToPixel(i * 0.1), 2.0) << "label " << i;
    }
    const int zero = labels[0].last - labels[0].first;
    for (int i = 1; i < 10; ++i)
        EXPECT_GT(labels[i].last - labels[i].first, zero + 2) << "label " << i << " has a comma";
}

TEST_F(DiagramFixture, ScalingFailureDrawsNothing)
{
    diagram.Bitmap().Clear(0xFF123456);
    EXPECT_THROW(diagram.DrawAxes(0, 1, -20, 0), FloatingPointError);
    EXPECT_EQ(b.Pixel(100, 100), 0xFF123456u);
    EXPECT_EQ(b.UpdateCount(), 0);
}

TEST_F(DiagramFixture, RunDrawsCyanOnlyInsideTheFrame)
{
    diagram.DrawAxes(0, 1, 78.2, 100);
    const QImage axes = b.Image().copy();

    TSimulationState state;
    int shown = 0;
    TDiagramListener listener(diagram, [&] { ++shown; });
    RunSweep(MinimumAzeotrope, state, listener);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(b.UpdateCount(), 0);

    const QRect inside = b.ClipRect();
    int cyan = 0;
    for (int y = 0; y < 356; ++y)
        for (int x = 0; x < 594; ++x) {
            const TColor32 now = b.Pixel(x, y);
            if (!inside.contains(x, y)) {
                ASSERT_EQ(now, TColor32(axes.pixel(x, y))) << "outside the frame " << x << "," << y;
            }
            cyan += IsCurveInk(now);
        }
    EXPECT_GT(cyan, 500);
    // Both curves pass through the azeotrope and end at component 2 on the right edge.
    const int azeotropeColumn = int(g.XToPixel(0.11));
    const int azeotropeRow = int(g.YToPixel(78.2));
    bool nearAzeotrope = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            nearAzeotrope |= IsCurveInk(b.Pixel(azeotropeColumn + dx, azeotropeRow + dy));
    EXPECT_TRUE(nearAzeotrope);
}

// A failed point is not plotted: the pen stays, and the next point is joined to the last
// plotted one by one straight segment across two steps.
TEST_F(DiagramFixture, SkippedPointLeavesOneStraightSegment)
{
    TDiagramListener listener(diagram);
    listener.BeginUpdate();
    listener.DrawAxes(0, 1, 78.2, 100);
    listener.StartPen(80);
    listener.PlotPoint(80, 0.2, 0.2);
    // 0.3 failed
    listener.PlotPoint(96, 0.4, 0.4);
    listener.EndUpdate();
    // Half way between 0.2 and 0.4 the segment is at 88 degrees, where a drawn 0.3 would
    // have put something else.
    const int column = int(std::nearbyint(g.XToPixel(0.3)));
    const float row = g.YToPixel(88);
    int first = -1, last = -1;
    for (int y = g.FrameTop; y < g.FrameBottom; ++y)
        if (IsCurveInk(b.Pixel(column, y))) {
            last = y;
            if (first == -1)
                first = y;
        }
    ASSERT_NE(first, -1);
    EXPECT_LE(first - 1, row);
    EXPECT_GE(last + 1, row);
    EXPECT_LT(last - first, 6) << "one segment crosses the column";
}

// A run whose axes cannot be scaled (highest temperature exactly 0 degrees) ends in an error
// inside the update bracket; the canvas must still be told of later drawing.
TEST_F(DiagramFixture, ARunEndingInAnErrorClosesItsUpdate)
{
    int notified = 0;
    diagram.Bitmap().SetChangeHandler([&] { ++notified; });
    {
        TDiagramListener listener(diagram);
        TSimulationState state;
        EXPECT_THROW(RunSweep({-20, 0, 30, 30, 0.5, 0.5, -10, 1000}, state, listener),
                     FloatingPointError);
    }
    EXPECT_EQ(b.UpdateCount(), 0);
    notified = 0;
    diagram.DrawAxes(0, 1, 78.2, 100);
    EXPECT_EQ(notified, 1);
}
