// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Bitmap32.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace velmarin;

namespace {
constexpr TColor32 White = 0xFFFFFFFF;
constexpr TColor32 Black = 0xFF000000;

//! A white bitmap and a map of the pixels that are no longer white.
struct RasterFixture : ::testing::Test
{
    TBitmap32 bitmap;
    void SetUp() override
    {
        bitmap.SetSize(40, 30);
        bitmap.Clear(White);
    }
    std::map<std::pair<int, int>, TColor32> Changed() const
    {
        std::map<std::pair<int, int>, TColor32> changed;
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x)
                if (bitmap.Pixel(x, y) != White)
                    changed[{x, y}] = bitmap.Pixel(x, y);
        return changed;
    }
};

TColor32 Grey(int level)
{
    return 0xFF000000u | TColor32(level) << 16 | TColor32(level) << 8 | TColor32(level);
}
} // namespace

// Samples at 10.5, 11.5 ... 19.5 on row 20; each half covers two columns, the end point
// 20.5 is not drawn. Pixels 11 to 19 get two half blends, 10 and 20 one each.
TEST_F(RasterFixture, AntiAliasedLineSampleGeometry)
{
    bitmap.LineFS(10.5f, 20.0f, 20.5f, 20.0f, Black);
    std::map<std::pair<int, int>, TColor32> expected;
    expected[{10, 20}] = Grey(128);
    for (int x = 11; x <= 19; ++x)
        expected[{x, 20}] = Grey(64);
    expected[{20, 20}] = Grey(128);
    EXPECT_EQ(Changed(), expected);
}

// 2.5 pixels long: two whole samples and a last one at half strength; nothing at 12.5.
TEST_F(RasterFixture, LeftoverFractionScalesTheLastSample)
{
    bitmap.LineFS(10.0f, 5.0f, 12.5f, 5.0f, Black);
    std::map<std::pair<int, int>, TColor32> expected{
        {{10, 5}, Black}, {{11, 5}, Black}, {{12, 5}, Grey(128)}};
    EXPECT_EQ(Changed(), expected);
}

TEST_F(RasterFixture, VerticalSampleBetweenTwoColumns)
{
    bitmap.LineFS(5.25f, 2.0f, 5.25f, 4.0f, Black);
    // weights 0.75 and 0.25 on rows 2 and 3
    std::map<std::pair<int, int>, TColor32> expected{
        {{5, 2}, Grey(64)}, {{6, 2}, Grey(191)}, {{5, 3}, Grey(64)}, {{6, 3}, Grey(191)}};
    EXPECT_EQ(Changed(), expected);
}

TEST_F(RasterFixture, StippledLineStartsWithFourPatternSamples)
{
    const TColor32 grey = 0xFFBFBFBF;
    bitmap.SetStipple({grey, grey, grey, grey, 0, 0, 0, 0});
    bitmap.ResetStippleCounter();
    bitmap.LineFSP(3.0f, 0.0f, 3.0f, 20.0f);
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(bitmap.Pixel(3, y), (y % 8) < 4 ? grey : White) << "row " << y;
    EXPECT_EQ(bitmap.Pixel(3, 20), White) << "end point";

    // Without a reset the counter goes on where the last line stopped (20 samples: entry 4).
    bitmap.LineFSP(7.0f, 0.0f, 7.0f, 8.0f);
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(bitmap.Pixel(7, y), y < 4 ? White : grey) << "row " << y;
}

TEST_F(RasterFixture, SolidLinesIncludeBothEndsAndStayInTheBitmap)
{
    bitmap.HorzLine(-5, 3, 2, Black);
    bitmap.VertLine(39, 27, 35, Black);
    bitmap.HorzLine(0, 30, 10, Black); // a row below the bitmap
    std::map<std::pair<int, int>, TColor32> expected{{{0, 3}, Black},   {{1, 3}, Black},
                                                     {{2, 3}, Black},   {{39, 27}, Black},
                                                     {{39, 28}, Black}, {{39, 29}, Black}};
    EXPECT_EQ(Changed(), expected);
}

TEST_F(RasterFixture, ClippingKeepsEverythingInside)
{
    bitmap.SetClipRect(10, 5, 20, 15); // columns 10..19, rows 5..14
    EXPECT_EQ(bitmap.ClipRect(), QRect(QPoint(10, 5), QPoint(19, 14)));
    bitmap.LineFSClipped(-100.0f, -50.0f, 300.0f, 150.0f, Black);
    bitmap.LineFSClipped(0.0f, 10.3f, 39.0f, 10.3f, Black);
    bitmap.RenderText(0, 0, QStringLiteral("MMMMMMMM"), Black);
    const auto changed = Changed();
    EXPECT_FALSE(changed.empty());
    for (const auto& [pixel, color] : changed)
        EXPECT_TRUE(bitmap.ClipRect().contains(pixel.first, pixel.second))
            << pixel.first << "," << pixel.second;

    bitmap.Clear(Black);
    EXPECT_EQ(bitmap.Pixel(10, 5), Black);
    EXPECT_EQ(bitmap.Pixel(9, 5), White);
    EXPECT_EQ(bitmap.Pixel(20, 14), White);

    // The clip rectangle is cut to the bitmap; an unclipped line leaving it writes nothing
    // outside (and does not crash).
    bitmap.SetClipRect(-10, -10, 100, 100);
    EXPECT_EQ(bitmap.ClipRect(), QRect(0, 0, 40, 30));
    bitmap.LineFS(-1000.0f, -1000.0f, 1000.0f, 1000.0f, Black);
    EXPECT_NE(bitmap.Pixel(29, 29), White);
}

// A line of a billion pixels (a wild point far outside the diagram) is drawn in no time, with
// the samples a short line would have put inside the clip rectangle.
TEST_F(RasterFixture, HugeLinesCostOnlyTheirVisiblePart)
{
    bitmap.SetClipRect(10, 5, 20, 15);
    bitmap.LineFSClipped(-1e9f, 12.0f, 1e9f, 12.0f, Black);
    for (int x = 10; x < 20; ++x)
        EXPECT_EQ(bitmap.Pixel(x, 12), Black) << x;
    EXPECT_EQ(bitmap.Pixel(9, 12), White);

    const TColor32 grey = 0xFFBFBFBF;
    bitmap.SetClipRect(0, 0, 40, 30);
    bitmap.SetStipple({grey, grey, grey, grey, 0, 0, 0, 0});
    bitmap.ResetStippleCounter();
    // starts 1 << 20 samples (a multiple of 8) left of the bitmap: column 0 is entry 0
    bitmap.LineFSP(-1048576.0f, 20.0f, 40.0f, 20.0f);
    for (int x = 0; x < 40; ++x)
        EXPECT_EQ(bitmap.Pixel(x, 20), x % 8 < 4 ? grey : White) << x;
}

// A line that starts so far away that adding one to a sample index no longer changes it (past
// 2^53 samples) still ends, and what reaches the rectangle is drawn. Such lines come from a
// run's wild temperatures near absolute zero (once an endless loop).
TEST_F(RasterFixture, LinesBeyondTheDoublesWholeNumbersEnd)
{
    // So far out the samples' positions are 128 pixels apart: the few that land inside are
    // drawn on the line's row or column, nothing else.
    bitmap.SetClipRect(0, 0, 40, 30);
    bitmap.LineFSClipped(8.6e17f, 10.0f, -8.6e17f, 10.0f, Black);
    bitmap.LineFSClipped(20.0f, 8.6e17f, 20.0f, 5.0f, Black);
    for (const auto& [pixel, colour] : Changed())
        EXPECT_TRUE(pixel.second == 10 || pixel.first == 20)
            << pixel.first << ", " << pixel.second;
}

TEST(Raster, UpdateBracketHoldsBackChangeNotifications)
{
    TBitmap32 bitmap;
    bitmap.SetSize(10, 10);
    int notified = 0;
    bitmap.SetChangeHandler([&] { ++notified; });
    bitmap.Clear(White);
    EXPECT_EQ(notified, 1);
    bitmap.BeginUpdate();
    bitmap.BeginUpdate();
    bitmap.HorzLine(0, 0, 9, Black);
    bitmap.LineFS(0, 0, 9, 9, Black);
    bitmap.EndUpdate();
    EXPECT_EQ(notified, 1);
    bitmap.EndUpdate();
    EXPECT_EQ(notified, 2);
    EXPECT_EQ(bitmap.UpdateCount(), 0);
}
