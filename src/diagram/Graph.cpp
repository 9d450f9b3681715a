#include "diagram/Graph.h"

#include "diagram/MyMath.h"
#include "report/NumberTexts.h"
#include "simulation/FloatingPoint.h"

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {
using Ext = long double;
}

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

TAxisSteps ScaleGraph(TGraph& g, double xMin, double xMax, double yMin, double yMax,
                      int bitmapWidth, int bitmapHeight,
                      const std::function<int(const QString&)>& textWidth)
{
    TAxisSteps steps;
    steps.XStep = TickStep(9, xMin, xMax);
    steps.YStep = TickStep(5, yMin, yMax);

    g.XMin = RoundToStep(rmDown, true, xMin, steps.XStep);
    g.XMax = RoundToStep(rmUp, true, xMax, steps.XStep);
    g.YMin = RoundToStep(rmDown, true, yMin, steps.YStep);
    g.YMax = RoundToStep(rmUp, true, yMax, steps.YStep);

    const int widest = std::max({textWidth(GeneralNumberText(g.YMin)),
                                 textWidth(GeneralNumberText(g.YMax)), textWidth(g.YTitle)});
    g.FrameLeft = widest + 7;
    g.FrameBottom = bitmapHeight - 26;
    g.FrameTop = bitmapHeight - g.FrameBottom - 11;
    // The frame's width is a whole multiple of 10 pixels.
    const double room = RoundToStep(rmUp, false, bitmapWidth - 2 * g.FrameLeft - 2, 10);
    g.FrameRight = int(std::nearbyint(g.FrameLeft + room));
    g.FrameHeight = g.FrameBottom - g.FrameTop + 1;
    g.FrameWidth = g.FrameRight - g.FrameLeft + 1;
    g.XScale = double(Ext(g.FrameWidth - 1) / (Ext(g.XMax) - g.XMin));
    g.YScale = double(Ext(g.FrameHeight - 32) / (Ext(g.YMax) - g.YMin));
    return steps;
}

} // namespace velmarin
