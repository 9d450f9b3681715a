// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A diagram for documents in general terms: two axis titles, the data's ranges (widened to
// whole ticks by the window's scaling), curves, markers, a legend and a caption line. The
// boiling diagram and the other views of a run are such plots; one painter draws them all, in
// the window's frame, ticks, grid and labels.

#include "diagram/Graph.h"
#include "diagram/Overlays.h"
#include "simulation/SimulationTypes.h"

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <atomic>
#include <vector>

QT_BEGIN_NAMESPACE
class QPainter;
QT_END_NAMESPACE

namespace velmarin {

struct TPlotSeries
{
    enum Style
    {
        Solid,  //!< a curve of the run
        Dashed, //!< a curve of fitted coefficients
        Guide,  //!< a thin grey line to read against (the x-y diagram's diagonal)
        Dotted  //!< a curve of the ideal mixture (Raoult's law)
    };
    QString name; //!< the legend's entry; empty: none
    unsigned colour = Palette::Ink;
    Style style = Solid;
    std::vector<QPointF> points; //!< in data units; a NaN breaks the line
};

struct TPlot
{
    QString title = QStringLiteral("Siedediagramm"); //!< the picture's title in SVG and PDF
    QString xTitle, yTitle;
    double xMin = 0, xMax = 1, yMin = 0, yMax = 1; //!< the data's ranges
    std::vector<TPlotSeries> series;
    std::vector<TMarker> markers; //!< (composition, T) read as (x, y) of the plot
    //! The legend's names of the filled and the open markers.
    QString filledMarkers = QStringLiteral("Messwerte Siedelinie");
    QString openMarkers = QStringLiteral("Messwerte Taulinie");
    QString caption;
};

//! The picture's size in pixels at 96 dpi: the window's diagram and a caption band below it.
QSize DocumentDiagramSize();

//! A curve through a run's rows: (r.*x, r.*y) of each row, broken at failed rows.
TPlotSeries RowSeries(const TPointTable& rows, double TSimPoint::*x, double TSimPoint::*y,
                      const QString& name, unsigned colour, TPlotSeries::Style style);

//! Draws one series in the graph's pixels (the caller clips to the frame).
void PaintSeries(QPainter& painter, const TGraph& graph, const TPlotSeries& series);

//! The plot's frame and scaling, as the window lays a diagram of these ranges out.
TGraph PlotGraph(const TPlot& plot);

//! Paints the legend of the plot's named series and its markers alone, on a white box at the
//! top left inside the frame of `graph`: over a picture drawn otherwise (the window's).
void PaintLegend(QPainter& painter, const TGraph& graph, const TPlot& plot);
//! The box PaintLegend draws; empty where the plot names nothing.
QRect LegendRect(const TGraph& graph, const TPlot& plot);

//! Paints the plot in the coordinates of DocumentDiagramSize(); without the caption band when
//! `caption` is false (the window shows the diagram alone).
void PaintPlot(QPainter& painter, const TPlot& plot, bool caption = true,
               const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
