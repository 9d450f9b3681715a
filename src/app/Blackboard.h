// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/Diagram.h"
#include "diagram/Overlays.h"

#include <QWidget>

#include <vector>

namespace velmarin {

//! The diagram canvas: shows its bitmap unscaled at its top-left corner and owns the graph.
//! Painting only copies the bitmap; drawing goes to the bitmap.
class TBlackboard : public QWidget
{
    Q_OBJECT
public:
    explicit TBlackboard(QWidget* owner = nullptr);

    TDiagram& Diagram() { return diagram_; }
    TBitmap32& Bitmap() { return diagram_.Bitmap(); }
    TGraph& Graph() { return diagram_.Graph(); }

    //! The measured points and fitted lines, drawn over the run's picture; the bitmap itself
    //! stays the run's.
    void SetExtras(TDiagramExtras extras);
    const TDiagramExtras& Extras() const { return extras_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TDiagram diagram_;
    TDiagramExtras extras_;
};

} // namespace velmarin
