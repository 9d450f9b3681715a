// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The measured points in a diagram: a small circle each, filled for a boiling point (x, T),
// open for a dew point (y, T), drawn over the curves in one colour of their own. Only markers
// inside the frame are drawn; the axes never stretch for them.

#include "diagram/Graph.h"
#include "measured/Comparison.h"

#include <vector>

QT_BEGIN_NAMESPACE
class QPainter;
class QPointF;
QT_END_NAMESPACE

namespace velmarin {

//! Purple: reads on white, and is neither the window's cyan nor the documents' blue and red.
constexpr unsigned MarkerColour = 0xFF7B1FA2u;
constexpr double MarkerRadius = 3.5; //!< [px]

//! The ranges of the graph's frame, where markers are drawn.
TFrameRange FrameRange(const TGraph& graph);

//! Draws the markers inside the frame of `graph` (in the graph's pixels).
void PaintMarkers(QPainter& painter, const TGraph& graph, const std::vector<TMarker>& markers);

//! One marker's symbol centred at `centre`, for the plot and the legend alike.
void PaintMarkerSymbol(QPainter& painter, const QPointF& centre, bool open);

} // namespace velmarin
