// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Graph.h"

#include "diagram/MyMath.h"
#include "texts/NumberTexts.h"
#include "simulation/FloatingPoint.h"

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {
using Ext = long double;

// The frame's layout in the bitmap [px].
constexpr int LabelMargin = 7;         //!< from the widest y label (or title) to the y axis
constexpr int BottomMargin = 26;       //!< below the x axis, for ticks and labels
constexpr int TopMargin = 11;          //!< the top edge lies BitmapHeight - FrameBottom - 11
constexpr int FrameWidthStep = 10;     //!< the frame's width is a multiple of it
constexpr int RightMarginExtra = 2;    //!< the right margin beyond FrameLeft, before rounding
constexpr int HeadroomAboveTicks = 31; //!< rows between the top edge and the highest tick

// The tick steps' search: more than this many intervals on each axis.
constexpr int XIntervals = 9;
constexpr int YIntervals = 5;
} // namespace

float TGraph::XToPixel(double x) const
{
    return float((Ext(x) - XMin) * XScale + FrameLeft);
}

float TGraph::YToPixel(double y) const
{
    return float(FrameBottom - (Ext(y) - YMin) * YScale);
}

double TickStep(int n, double min, double max)
{
    int e = DecimalExponent(min > max ? min : max);
    if (e == NoExponent)
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    ClearFloatingPointFlags();
    // With Max <= Min no candidate passes; the step shrinks until it is 0 as a double and the
    // quotient then raises the invalid operation (0 / 0) or the division by zero.
    for (;;) {
        --e;
        const Ext power = std::pow(10.0L, e);
        for (int factor : {100, 50, 25, 20}) {
            const double step = double(power * factor);
            const Ext intervals = Checked((Ext(max) - min) / step);
            if (n < intervals)
                return step;
        }
    }
}

long long TickStride(double pixelsPerStep)
{
    if (pixelsPerStep >= 1)
        return 1;
    // A step of no width at all (or not a number) leaves one tick: the first.
    if (!(pixelsPerStep > 1e-15))
        return 1LL << 50;
    return (long long)(std::ceil(1 / pixelsPerStep));
}

TAxisSteps ScaleGraph(TGraph& g, double xMin, double xMax, double yMin, double yMax,
                      int bitmapWidth, int bitmapHeight,
                      const std::function<int(const QString&)>& textWidth)
{
    TAxisSteps steps;
    steps.XStep = TickStep(XIntervals, xMin, xMax);
    steps.YStep = TickStep(YIntervals, yMin, yMax);

    g.XMin = RoundToStep(rmDown, true, xMin, steps.XStep);
    g.XMax = RoundToStep(rmUp, true, xMax, steps.XStep);
    g.YMin = RoundToStep(rmDown, true, yMin, steps.YStep);
    g.YMax = RoundToStep(rmUp, true, yMax, steps.YStep);

    const int widest = std::max({textWidth(GeneralNumberText(g.YMin)),
                                 textWidth(GeneralNumberText(g.YMax)), textWidth(g.YTitle)});
    g.FrameLeft = widest + LabelMargin;
    g.FrameBottom = bitmapHeight - BottomMargin;
    g.FrameTop = bitmapHeight - g.FrameBottom - TopMargin;
    const double room =
        RoundToStep(rmUp, false, bitmapWidth - 2 * g.FrameLeft - RightMarginExtra, FrameWidthStep);
    g.FrameRight = int(std::nearbyint(g.FrameLeft + room));
    g.FrameHeight = g.FrameBottom - g.FrameTop + 1;
    g.FrameWidth = g.FrameRight - g.FrameLeft + 1;
    g.XScale = double(Ext(g.FrameWidth - 1) / (Ext(g.XMax) - g.XMin));
    // YMax lies HeadroomAboveTicks rows below the top edge.
    g.YScale = double(Ext(g.FrameHeight - 1 - HeadroomAboveTicks) / (Ext(g.YMax) - g.YMin));
    return steps;
}

} // namespace velmarin
