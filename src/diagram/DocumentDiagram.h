// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The diagram of a run as it leaves the window, for lab reports and slides: the window's
// diagram (same frame, ticks, grid, labels, computed by the same scaling) drawn with a painter
// in vector form, with colours that print and read on white, failed points as gaps, a legend
// and a caption line with the inputs. The window's own raster stays as it is.

#include "diagram/Overlays.h"
#include "diagram/Plot.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QSize>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QImage;
class QPainter;
QT_END_NAMESPACE

namespace velmarin {



//! The boiling diagram of a run as a plot: boiling and dew line, fitted lines, measured points.
TPlot BoilingPlot(const TInputData& inputs, const TPointTable& points,
                  const TDiagramExtras& extras = {});

//! A plot as an image of `ratio` times the pixels (with the caption band, or the window's
//! diagram alone), as PNG with its resolution, as SVG, as a one-page PDF.
QImage PlotImage(const TPlot& plot, double ratio, bool caption = true,
                 const std::atomic<bool>* cancel = nullptr);
QByteArray PlotPng(const TPlot& plot, int scale, bool caption = true);
QByteArray PlotSvg(const TPlot& plot);
QByteArray PlotPdf(const TPlot& plot);

//! Dots per metre of a PNG drawn at `scale` times 96 dpi.
int DotsPerMetre(int scale);

} // namespace velmarin
