// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Plot.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace velmarin {

TPlotSeries RowSeries(const TPointTable& rows, double TSimPoint::*x, double TSimPoint::*y,
                      const QString& name, unsigned colour, TPlotSeries::Style style)
{
    TPlotSeries s;
    s.name = name;
    s.colour = colour;
    s.style = style;
    for (const TSimPoint& r : rows)
        s.points.push_back(IsFailedPoint(r) ? QPointF(qQNaN(), qQNaN()) : QPointF(r.*x, r.*y));
    return s;
}

void PaintSeries(QPainter& p, const TGraph& g, const TPlotSeries& series)
{
    // Lines on pixel centres, as the raster has them.
    QPainterPath path;
    bool drawing = false;
    for (const QPointF& point : series.points) {
        if (std::isnan(point.x()) || std::isnan(point.y())) {
            drawing = false;
            continue;
        }
        const QPointF q(g.XToPixel(point.x()) + 0.5, g.YToPixel(point.y()) + 0.5);
        if (drawing)
            path.lineTo(q);
        else
            path.moveTo(q);
        drawing = true;
    }
    const QColor colour = QColor::fromRgba(series.colour);
    p.setPen(series.style == TPlotSeries::Solid
                 ? QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
             : series.style == TPlotSeries::Dashed ? FittedLinePen(colour)
                                                   : QPen(colour, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

} // namespace velmarin
