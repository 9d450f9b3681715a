// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diagram/Diagram.h"
#include "diagram/Overlays.h"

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
    //! The picture as PNG bytes, with the measured points and fitted lines over it.
    QByteArray Png(const TDiagramExtras& extras = {}) const;

private:
    TDiagram diagram_;
};

} // namespace velmarin
