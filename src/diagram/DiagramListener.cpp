// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/DiagramListener.h"

#include "diagram/Diagram.h"

namespace velmarin {

// Carries a run's callbacks through to one diagram, which it holds by reference and which must
// outlive it. DrawAxes has to come first, because StartPen and PlotPoint read the geometry it lays
// out, and StartPen sets the pen from which the first segments start. Each PlotPoint then moves
// that pen on. Updates are counted as they open, so that the destructor can close the ones still
// pending.
TDiagramListener::TDiagramListener(TDiagram& diagram, std::function<void()> show,
                                   std::function<bool(double x)> onPointFailed, bool draw)
    : diagram_(diagram), show_(std::move(show)), onPointFailed_(std::move(onPointFailed)),
      draw_(draw)
{
}

bool TDiagramListener::OnPointFailed(double x)
{
    return onPointFailed_ ? onPointFailed_(x) : true;
}

TDiagramListener::~TDiagramListener()
{
    while (openUpdates_ > 0)
        EndUpdate();
}

void TDiagramListener::BeginUpdate()
{
    diagram_.Bitmap().BeginUpdate();
    ++openUpdates_;
}

void TDiagramListener::Show()
{
    if (show_)
        show_();
}

void TDiagramListener::DrawAxes(double xMin, double xMax, double yMin, double yMax)
{
    if (draw_)
        diagram_.DrawAxes(xMin, xMax, yMin, yMax);
    else
        diagram_.LayOut(xMin, xMax, yMin, yMax);
}

void TDiagramListener::StartPen(double t1)
{
    penY_ = diagram_.Graph().YToPixel(t1);
    // Both curves leave the y axis at the row of t1, so they share their first point.
    penLiquidX_ = penVapourX_ = float(diagram_.Graph().FrameLeft);
}

void TDiagramListener::PlotPoint(double t, double x, double y)
{
    if (!draw_)
        return;
    const TGraph& g = diagram_.Graph();
    TBitmap32& b = diagram_.Bitmap();
    const float liquidX = g.XToPixel(x);
    const float row = g.YToPixel(t);
    b.LineFSClipped(penLiquidX_, penY_, liquidX, row, Palette::Curve);
    penLiquidX_ = liquidX;
    const float vapourX = g.XToPixel(y);
    b.LineFSClipped(penVapourX_, penY_, vapourX, row, Palette::Curve);
    penVapourX_ = vapourX;
    // Both segments start from the old row, so penY_ may move only after the second is drawn.
    penY_ = row;
}

void TDiagramListener::EndUpdate()
{
    // A surplus call must not end an update of the bitmap that this listener did not open.
    if (openUpdates_ == 0)
        return;
    --openUpdates_;
    diagram_.Bitmap().EndUpdate();
}

} // namespace velmarin
