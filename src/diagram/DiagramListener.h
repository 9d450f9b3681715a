// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/Sweep.h"

#include <functional>

namespace velmarin {

class TDiagram;

//! Connects the sweep to a diagram: the update bracket, showing the canvas, the axes and the
//! two curves. Holds the pen of one run. After a failed point it asks `onPointFailed` with the
//! point's x whether to go on (without one, it goes on).
class TDiagramListener : public SweepListener
{
public:
    //! With `draw` false only the frame is laid out, where drawing could fail: a run then has
    //! the report and the outcome a drawing run has, at a fraction of the cost.
    explicit TDiagramListener(TDiagram& diagram, std::function<void()> show = {},
                              std::function<bool(double x)> onPointFailed = {}, bool draw = true);
    //! Closes an update the run left open: a run that ends in an error never reaches its
    //! EndUpdate, and the canvas would otherwise never be told of a change again.
    ~TDiagramListener() override;

    void BeginUpdate() override;
    void Show() override;
    void DrawAxes(double xMin, double xMax, double yMin, double yMax) override;
    void StartPen(double t1) override;
    //! Next segment of the boiling line (to x) and the dew line (to y), in cyan, clipped.
    void PlotPoint(double t, double x, double y) override;
    void EndUpdate() override;
    bool OnPointFailed(double x) override;

private:
    TDiagram& diagram_;
    std::function<void()> show_;
    std::function<bool(double)> onPointFailed_;
    bool draw_ = true;
    int openUpdates_ = 0;
    float penY_ = 0;       //!< row of the last plotted point
    float penLiquidX_ = 0; //!< column of its boiling-line end
    float penVapourX_ = 0; //!< column of its dew-line end
};

} // namespace velmarin
