// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/Diagram.h"
#include "measured/Comparison.h"

#include <QByteArray>

namespace velmarin {

//! The window's diagram, drawn off-screen by the same code: every run draws it, as the
//! window's run does, and `--png` writes it.
class BatchDiagram
{
public:
    //! At `scale` times the window's size, 1 to 4.
    explicit BatchDiagram(int scale = 1);
    TDiagram& Diagram() { return diagram_; }
    //! The picture as PNG bytes, the measured points' markers drawn over it.
    QByteArray Png(const std::vector<TMarker>& markers = {}) const;

private:
    TDiagram diagram_;
};

} // namespace velmarin
