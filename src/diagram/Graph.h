// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>

namespace velmarin {

//! The diagram's geometry: where the frame lies in the bitmap, which values each axis shows
//! and how values map to pixels (columns to the right, rows downward from the top-left).
class TGraph
{
public:
    int FrameHeight = 0; //!< FrameBottom - FrameTop + 1 [px]
    int FrameWidth = 0;  //!< FrameRight - FrameLeft + 1 [px]
    QString XTitle;
    int FrameLeft = 0;  //!< column of the y axis, where XMin lies
    int FrameRight = 0; //!< column of the right edge, where XMax lies
    double XScale = 0;  //!< pixels per x unit
    double XMin = 0;
    double XMax = 0;
    QString YTitle;
    int FrameBottom = 0; //!< row of the x axis, where YMin lies
    int FrameTop = 0;    //!< row of the top edge; YMax lies 31 rows below it
    double YScale = 0;   //!< pixels per y unit
    double YMin = 0;
    double YMax = 0;

    //! Pixel column of x: (x - XMin) * XScale + FrameLeft.
    float XToPixel(double x) const;
    //! Pixel row of y: FrameBottom - (y - YMin) * YScale.
    float YToPixel(double y) const;
};

//! The largest of 1, 2, 2.5 and 5 times a power of ten that divides Max - Min into more than
//! N intervals, searched downward from ten times the order of the larger value.
//! Throws FloatingPointError: overflow when the larger value is 0, an invalid operation or a
//! division by zero when Max <= Min.
double TickStep(int n, double min, double max);

//! How many tick steps apart the axis's ticks are drawn: 1, except where a run's range is so
//! many steps wide that ticks would lie closer than a pixel (`pixelsPerStep` below 1) — then
//! just enough steps for each tick to have a pixel of its own, so that drawing an axis takes
//! at most a tick per pixel, not millions.
long long TickStride(double pixelsPerStep);

//! Visits the tick values of one axis: min, then every `stride` steps of `step` (TickStride).
//! The test comes after the visit, so the tick at the maximum is visited; a tick value that
//! lands a little below the maximum gets one more tick beyond it (at a stride of 1).
template <class Visit>
void ForEachTick(double step, double min, double max, long long stride, Visit visit)
{
    using Ext = long double;
    for (long long i = 0;; i += stride) {
        const double v = double(i * Ext(step) + min);
        if (stride > 1 && v > max)
            break;
        visit(v);
        if (v >= max)
            break;
    }
}

//! Ticks and the gap between a label and its axis grow with the frame: one pixel of tick for
//! every 130 pixels of frame width, one pixel of gap for every 52.
constexpr int FrameWidthPerTickPixel = 130;
constexpr int FrameWidthPerGapPixel = 52;
inline int TickLength(const TGraph& graph)
{
    return graph.FrameWidth / FrameWidthPerTickPixel;
}
inline int LabelGap(const TGraph& graph)
{
    return graph.FrameWidth / FrameWidthPerGapPixel;
}

//! The tick steps chosen by ScaleGraph.
struct TAxisSteps
{
    double XStep = 0;
    double YStep = 0;
};

//! The scaling phase of drawing the axes: picks the tick steps, widens both ranges to whole
//! steps and lays out the frame in a bitmap of the given size. `textWidth` measures a text
//! in the bitmap's font. On failure it throws before `graph` is touched.
TAxisSteps ScaleGraph(TGraph& graph, double xMin, double xMax, double yMin, double yMax,
                      int bitmapWidth, int bitmapHeight,
                      const std::function<int(const QString&)>& textWidth);

} // namespace velmarin
