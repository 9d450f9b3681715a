// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Diagram.h"
#include "LocaleScope.h"
#include "ReferenceMixtures.h"
#include "diagram/DiagramListener.h"
#include "simulation/FloatingPoint.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace velmarin;

namespace {
constexpr TColor32 White = Palette::Background;
constexpr TColor32 Black = Palette::Ink;
constexpr TColor32 Grid = Palette::Grid;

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

namespace {
//! First and last column of ink of `text` drawn alone at x = 0 in the diagram's font.
std::pair<int, int> InkColumns(const QString& text)
{
    TBitmap32 alone;
    alone.SetSize(200, 30);
    alone.SetFont(DiagramFont());
    alone.Clear(White);
    alone.RenderText(0, 5, text, Black);
    int first = 200, last = -1;
    for (int x = 0; x < 200; ++x)
        for (int y = 0; y < 30; ++y)
            if (alone.Pixel(x, y) != White) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

//! The same in the diagram, right of the x labels and above their row.
std::pair<int, int> XTitleInk(const TGraph& g, const TBitmap32& b)
{
    int first = b.Width(), last = -1;
    for (int x = g.FrameRight + 5; x < b.Width(); ++x)
        for (int y = g.FrameBottom - 12; y < g.FrameBottom + 5; ++y)
            if (b.Pixel(x, y) != White) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}
} // namespace

// The x title stands at (FrameRight + LabelGap, FrameBottom - 2 TickLength) where it fits; the
// wider face that stands in for Verdana would lose the closing parenthesis of "x (2)" there, so it
// moves left just enough to be whole.
TEST_F(DiagramFixture, XTitleIsWholeAndWhereTheLayoutPutsItWhereItFits)
{
    diagram.Graph().XTitle = QStringLiteral("x");
    diagram.DrawAxes(0, 1, 78.2, 100);
    const int layout = g.FrameRight + g.FrameWidth / 52;
    EXPECT_EQ(XTitleInk(g, b).first, layout + InkColumns("x").first);

    diagram.Graph().XTitle = QStringLiteral("x (2)");
    diagram.DrawAxes(0, 1, 78.2, 100);
    const auto [first, last] = InkColumns("x (2)");
    const auto [drawnFirst, drawnLast] = XTitleInk(g, b);
    EXPECT_EQ(drawnLast - drawnFirst, last - first) << "the whole title, not cut";
    EXPECT_LE(drawnLast, b.Width() - 1);
    EXPECT_LT(b.Width() - b.TextWidth("x (2)"), layout) << "this face would cut it at the layout";
    EXPECT_EQ(drawnFirst, b.Width() - b.TextWidth("x (2)") + first)
        << "moved left no further than needed";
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

namespace {
//! Distance of (px, py) from the segment (ax, ay) - (bx, by).
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
} // namespace

// The curves where the report's rows say, mapped by the layout's own formulas: the boiling line
// through (XToPixel(x), YToPixel(T)) of every row, the dew line through (XToPixel(y),
// YToPixel(T)), both from row 0's point on the y axis; and no curve ink anywhere else.
TEST_F(DiagramFixture, CurvesPassThroughTheReportsRowsAndNowhereElse)
{
    TSimulationState state;
    TDiagramListener listener(diagram);
    RunSweep(MinimumAzeotrope, state, listener);

    // The two polylines the rows describe, in pixels.
    std::vector<std::pair<double, double>> boiling, dew;
    for (const TSimPoint& p : state.Points) {
        boiling.emplace_back(g.XToPixel(p.x), g.YToPixel(p.T));
        dew.emplace_back(g.XToPixel(p.y), g.YToPixel(p.T));
    }
    auto near = [](const std::vector<std::pair<double, double>>& line, double x, double y) {
        double best = 1e9;
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
            best = std::min(best, SegmentDistance(x, y, line[k].first, line[k].second,
                                                  line[k + 1].first, line[k + 1].second));
        return best;
    };
    auto inkAround = [&](double x, double y) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (IsCurveInk(b.Pixel(int(std::floor(x)) + dx, int(std::floor(y)) + dy)))
                    return true;
        return false;
    };
    for (int row : {1, 5, 20, 35, 50, 65, 80, 95, 99}) {
        EXPECT_TRUE(inkAround(boiling[std::size_t(row)].first, boiling[std::size_t(row)].second))
            << "boiling line at row " << row;
        EXPECT_TRUE(inkAround(dew[std::size_t(row)].first, dew[std::size_t(row)].second))
            << "dew line at row " << row;
    }
    // The first segment starts on the y axis at T1: its first drawn column is the one next to
    // the axis, at row 0's height.
    EXPECT_TRUE(inkAround(g.FrameLeft + 1, g.YToPixel(state.Points[0].T)));
    int strays = 0;
    for (int y = g.FrameTop; y < g.FrameBottom; ++y)
        for (int x = g.FrameLeft + 1; x < g.FrameRight; ++x)
            if (IsCurveInk(b.Pixel(x, y)) &&
                std::min(near(boiling, x + 0.5, y + 0.5), near(dew, x + 0.5, y + 0.5)) > 2.0)
                ++strays;
    EXPECT_EQ(strays, 0) << "curve ink away from both lines";
}

namespace {
//! The ink of `text` drawn alone at (0, 0) in the diagram's font: its box relative to that
//! origin.
QRect InkBox(const QString& text)
{
    TBitmap32 alone;
    alone.SetSize(200, 40);
    alone.SetFont(DiagramFont());
    alone.Clear(White);
    alone.RenderText(10, 10, text, Black);
    QRect box;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            if (alone.Pixel(x, y) != White)
                box |= QRect(x - 10, y - 10, 1, 1);
    return box;
}

//! The ink in `area` of the diagram.
QRect InkIn(const TBitmap32& b, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (b.Pixel(x, y) != White && b.Pixel(x, y) != Grid)
                box |= QRect(x, y, 1, 1);
    return box;
}
} // namespace

// The texts where the layout puts them, read back from the picture as the box of their ink:
// the y title with its cell's corner at (TickLength, LabelGap + 2 TickLength); each y label
// right-aligned LabelGap pixels left of the axis, its cell's top 2 TickLength above its tick;
// the x labels' cells on row FrameBottom + 2 TickLength - 1, centred under their ticks; each
// with the text of its value (a wider or narrower text has another box). TickLength is
// FrameWidth div 130 and LabelGap FrameWidth div 52: 3 and 9 in the worked example (frame 511
// wide), 4 and 10 with DejaVu Sans's narrower labels here.
TEST_F(DiagramFixture, TitlesAndLabelsWhereTheLayoutPutsThem)
{
    diagram.DrawAxes(0, 1, 78.2, 100);
    const int tick = g.FrameWidth / 130, gap = g.FrameWidth / 52;

    const QRect title = InkBox("T [°C]").translated(tick, gap + 2 * tick);
    EXPECT_EQ(InkIn(b, QRect(0, 0, g.FrameLeft, g.FrameTop + 20)), title) << "the y title";

    for (const char* label : {"77,5", "80", "82,5", "90", "97,5", "100"}) {
        const double v = QString::fromLatin1(label).replace(',', '.').toDouble();
        const int q = int(std::nearbyint(g.YToPixel(v)));
        const QRect expected = InkBox(label).translated(
            g.FrameLeft - gap - b.TextWidth(QString::fromLatin1(label)), q - 2 * tick);
        // left of the tick marks
        EXPECT_EQ(InkIn(b, QRect(0, q - 7, g.FrameLeft - tick - 1, 14)), expected) << label;
    }

    for (const char* label : {"0", "0,1", "0,5", "0,9", "1"}) {
        const double v = QString::fromLatin1(label).replace(',', '.').toDouble();
        const int q = int(std::nearbyint(g.XToPixel(v)));
        const int left = q - b.TextWidth(QString::fromLatin1(label)) / 2;
        const QRect expected = InkBox(label).translated(left, g.FrameBottom + 2 * tick - 1);
        EXPECT_EQ(InkIn(b, QRect(left - 6, g.FrameBottom + tick + 1, 24, 20)), expected) << label;
    }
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

namespace {
//! The window's diagram of the minimum azeotrope at a device pixel ratio.
struct RunDiagram
{
    explicit RunDiagram(double ratio)
    {
        velmarin::testing::LocaleScope german("de_DE");
        SetUpWindowDiagram(diagram, ratio);
        TDiagramListener listener(diagram);
        TSimulationState state;
        RunSweep(MinimumAzeotrope, state, listener);
    }
    TDiagram diagram;
};

//! Rows of `b` between top and bottom (device pixels) with ink in columns [left, right).
int InkedRows(const TBitmap32& b, int left, int right, int top, int bottom)
{
    int rows = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (b.Pixel(x, y) != White) {
                ++rows;
                break;
            }
    return rows;
}
} // namespace

// At a device pixel ratio of 2 the picture is the 1x picture at twice the size, drawn sharply:
// two-pixel lines at twice the places, dashes of eight, curves ending at twice the points,
// taller labels.
TEST(DiagramAtRatio2, TwiceTheOneXGeometry)
{
    const RunDiagram one(1), two(2);
    const TBitmap32& b1 = one.diagram.Bitmap();
    const TBitmap32& b2 = two.diagram.Bitmap();
    const TGraph& g = one.diagram.Graph();
    ASSERT_EQ(b2.Image().size(), QSize(1188, 712));
    EXPECT_EQ(b2.Image().devicePixelRatio(), 2.0);
    EXPECT_EQ(b2.Width(), 594) << "the layout is the window's";
    EXPECT_EQ(two.diagram.Graph().FrameLeft, g.FrameLeft);

    // The frame: the bottom edge two rows thick, the left edge two columns wide.
    for (int x = 2 * g.FrameLeft; x <= 2 * g.FrameRight + 1; ++x) {
        ASSERT_EQ(b2.Pixel(x, 2 * g.FrameBottom), Black) << "bottom edge, column " << x;
        ASSERT_EQ(b2.Pixel(x, 2 * g.FrameBottom + 1), Black) << "bottom edge, column " << x;
    }
    EXPECT_EQ(b2.Pixel(100, 2 * g.FrameBottom + 2 + 2 * 3), White) << "below the ticks' length";
    for (int y = 2 * g.FrameTop; y < 2 * g.FrameBottom; y += 7) {
        EXPECT_EQ(b2.Pixel(2 * g.FrameLeft, y), Black) << "left edge, row " << y;
        EXPECT_EQ(b2.Pixel(2 * g.FrameLeft + 1, y), Black) << "left edge, row " << y;
        EXPECT_EQ(b2.Pixel(2 * g.FrameLeft + 2, y) == Black, false) << "only two wide, row " << y;
    }
    // The tick at x = 0.5 (a whole column at 1x): two columns, 2 x TickLength rows.
    const int tick = int(g.XToPixel(0.5));
    const int tickLength = g.FrameWidth / 130;
    for (int y = 2 * (g.FrameBottom + 1); y < 2 * (g.FrameBottom + 1 + tickLength); ++y) {
        EXPECT_EQ(b2.Pixel(2 * tick, y), Black) << "tick, row " << y;
        EXPECT_EQ(b2.Pixel(2 * tick + 1, y), Black) << "tick, row " << y;
    }
    // The grid line at x = 0.5: eight device pixels on, eight off from its first point.
    for (int y = 2 * (g.FrameTop + 1); y < 2 * (g.FrameTop + 1) + 64; ++y) {
        const bool on = (y - 2 * (g.FrameTop + 1)) % 16 < 8;
        const TColor32 pixel = b2.Pixel(2 * tick, y);
        bool crossing = IsCurveInk(pixel);
        for (double v = g.YMin + 2.5; v <= g.YMax; v += 2.5)
            crossing |= std::abs(y - 2 * g.YToPixel(v)) < 3; // a horizontal grid line
        if (crossing)
            continue;
        EXPECT_EQ(pixel, on ? Grid : White) << "grid, row " << y;
    }
    // Both curves pass through the azeotrope at twice its 1x place (within a device pixel).
    const int ax = int(std::lround(2 * g.XToPixel(0.11)));
    const int ay = int(std::lround(2 * g.YToPixel(78.2)));
    bool through = false;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            through |= IsCurveInk(b2.Pixel(ax + dx, ay + dy));
    EXPECT_TRUE(through);
    // The "0,5" label: at least 1.7 times as tall in device pixels as at 1x.
    const int labelTop = g.FrameBottom + tickLength + 2;
    const int rows1 = InkedRows(b1, tick - 8, tick + 9, labelTop, b1.Image().height());
    const int rows2 =
        InkedRows(b2, 2 * tick - 16, 2 * tick + 18, 2 * labelTop, b2.Image().height());
    EXPECT_GE(rows2 * 10, rows1 * 17) << rows1 << " rows at 1x, " << rows2 << " at 2x";
}

// At a fractional ratio the lines are round(r) device pixels wide and stand within one device
// pixel of the 1x geometry times r.
TEST(DiagramAtRatio1Point5, WithinOneDevicePixel)
{
    const RunDiagram run(1.5);
    const TBitmap32& b = run.diagram.Bitmap();
    const TGraph& g = run.diagram.Graph();
    ASSERT_EQ(b.Image().size(), QSize(891, 534));
    const int bottom = int(std::floor(1.5 * g.FrameBottom));
    for (int x = int(1.5 * (g.FrameLeft + 2)); x < int(1.5 * g.FrameRight); x += 5) {
        EXPECT_EQ(b.Pixel(x, bottom), Black) << "column " << x;
        EXPECT_EQ(b.Pixel(x, bottom + 1), Black) << "two rows at 1.5, column " << x;
        EXPECT_NE(b.Pixel(x, bottom - 1), Black) << "column " << x;
    }
}
