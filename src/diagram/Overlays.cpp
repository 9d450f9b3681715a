// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Overlays.h"

#include <QPainter>
#include <QPainterPath>

namespace velmarin {

TFrameRange FrameRange(const TGraph& g)
{
    return {g.XMin, g.XMax, g.YMin, g.YMax};
}

void PaintMarkerSymbol(QPainter& p, const QPointF& centre, bool open)
{
    const QColor colour = QColor::fromRgba(MarkerColour);
    p.setPen(QPen(colour, 1.5));
    // Open markers keep the curve beneath them visible but cover the grid.
    p.setBrush(open ? QBrush(Qt::white) : QBrush(colour));
    p.drawEllipse(centre, MarkerRadius, MarkerRadius);
}

void PaintMarkers(QPainter& p, const TGraph& g, const std::vector<TMarker>& markers)
{
    const TFrameRange frame = FrameRange(g);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Pixel centres, as the raster's lines lie.
    for (const TMarker& m : markers) {
        if (!(m.composition >= frame.xMin && m.composition <= frame.xMax && m.T >= frame.tMin &&
              m.T <= frame.tMax))
            continue;
        PaintMarkerSymbol(p, QPointF(g.XToPixel(m.composition) + 0.5, g.YToPixel(m.T) + 0.5),
                          m.dew);
    }
    p.restore();
}

QPen FittedLinePen(const QColor& colour)
{
    QPen pen(colour, 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({4, 3}); // in pen widths: 6 px drawn, 4.5 px left out
    return pen;
}

void PaintFittedCurves(QPainter& p, const TGraph& g, const TPointTable& rows,
                       const QColor& boiling, const QColor& dew)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipRect(QRectF(g.FrameLeft + 1, g.FrameTop, g.FrameRight - g.FrameLeft - 1,
                         g.FrameBottom - g.FrameTop));
    for (const bool isDew : {false, true}) {
        QPainterPath path;
        bool drawing = false;
        for (const TSimPoint& r : rows) {
            if (r.T == 0 && r.y == 0) { // a failed row: a gap
                drawing = false;
                continue;
            }
            const QPointF q(g.XToPixel(isDew ? r.y : r.x) + 0.5, g.YToPixel(r.T) + 0.5);
            if (drawing)
                path.lineTo(q);
            else
                path.moveTo(q);
            drawing = true;
        }
        p.setPen(FittedLinePen(isDew ? dew : boiling));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

void PaintWindowOverlays(QPainter& p, const TGraph& g, const TDiagramExtras& extras)
{
    if (extras.FittedCurves)
        PaintFittedCurves(p, g, *extras.FittedCurves, QColor::fromRgba(WindowFittedColour),
                          QColor::fromRgba(WindowFittedColour));
    PaintMarkers(p, g, extras.Markers);
}

} // namespace velmarin
