// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Overlays.h"

#include "diagram/Diagram.h"
#include "diagram/Plot.h"
#include "texts/PictureTexts.h"

#include <QPainter>

#include <utility>

namespace velmarin {

// Turns measured points into markers and paints them, with the fitted and ideal lines and a
// legend, over a finished diagram. The builders reduce their different inputs to TMarker values,
// which PaintMarkers maps through the graph's scaling. PaintWindowOverlays fixes the stacking:
// ideal lines, fitted lines, markers, then the legend. TOverlaidPicture keeps the composed image,
// so a repaint with nothing changed costs only the check in Current.
std::vector<TMarker> Markers(const TMeasuredPoints& points, const TComparison& comparison)
{
    std::vector<TMarker> markers;
    // Row i of the comparison belongs to point i; the double bound stops at the shorter list.
    for (std::size_t i = 0; i < points.size() && i < comparison.rows.size(); ++i) {
        const std::optional<double>& t = comparison.rows[i].TAtP0;
        // Without a temperature at p0 the point has no height in this diagram and gets no marker.
        // One with both x and y gets two, at the same height.
        if (!t)
            continue;
        const bool leftOut = !points[i].used;
        if (points[i].x)
            markers.push_back({*points[i].x, *t, false, leftOut});
        if (points[i].y)
            markers.push_back({*points[i].y, *t, true, leftOut});
    }
    return markers;
}

std::vector<TMarker> MeasuredMarkers(const TMeasuredPoints& points)
{
    std::vector<TMarker> markers;
    for (const TMeasuredPoint& p : points) {
        if (p.x)
            markers.push_back({*p.x, p.T, false, !p.used});
        if (p.y)
            markers.push_back({*p.y, p.T, true, !p.used});
    }
    return markers;
}

std::vector<TMarker> PairMarkers(const std::vector<TPointActivity>& points)
{
    std::vector<TMarker> markers;
    // TMarker's fields serve as plain coordinates here: composition holds x and T holds y, which
    // is no temperature in this view.
    for (const TPointActivity& a : points)
        markers.push_back({a.x, a.y, false, !a.used});
    return markers;
}

std::vector<TMarker> GammaMarkers(const std::vector<TPointActivity>& points)
{
    std::vector<TMarker> markers;
    for (const TPointActivity& a : points) {
        // The two coefficients are optional independently, so a point gives none, one or two
        // markers. The dew flag only selects the open symbol here.
        if (a.gamma1)
            markers.push_back({a.x, *a.gamma1, false, !a.used});
        if (a.gamma2)
            markers.push_back({a.x, *a.gamma2, true, !a.used});
    }
    return markers;
}

TFrameRange FrameRange(const TGraph& g)
{
    return {g.XMin, g.XMax, g.YMin, g.YMax};
}

void PaintMarkerSymbol(QPainter& p, const QPointF& centre, bool open, unsigned rgba)
{
    const QColor colour = QColor::fromRgba(rgba);
    // The pen is centred on the outline, so a symbol reaches 3.5 + 0.75 = 4.25 px from its centre.
    p.setPen(QPen(colour, 1.5));
    // Open markers keep the curve beneath them visible but cover the grid.
    p.setBrush(open ? QBrush(Qt::white) : QBrush(colour));
    p.drawEllipse(centre, MarkerRadius, MarkerRadius);
}

void PaintMarkers(QPainter& p, const TGraph& g, const std::vector<TMarker>& markers,
                  const std::atomic<bool>* cancel)
{
    const TFrameRange frame = FrameRange(g);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Pixel centres, as the raster's lines lie.
    std::size_t painted = 0;
    for (const TMarker& m : markers) {
        // The flag is read at every 64th marker, counting those outside the frame. Relaxed order
        // is enough because no other data is read on the strength of it. Leaving by break rather
        // than return still reaches the restore below.
        if (cancel && ++painted % 64 == 0 && cancel->load(std::memory_order_relaxed))
            break;
        // The bounds are inclusive. Written as a negated "inside" test, it also skips a NaN
        // coordinate, for which every comparison is false.
        if (!(m.composition >= frame.xMin && m.composition <= frame.xMax && m.T >= frame.tMin &&
              m.T <= frame.tMax))
            continue;
        PaintMarkerSymbol(p, QPointF(g.XToPixel(m.composition) + 0.5, g.YToPixel(m.T) + 0.5), m.dew,
                          m.leftOut ? Palette::LeftOutMarker : Palette::Marker);
    }
    p.restore();
}

QPen FittedLinePen(const QColor& colour)
{
    QPen pen(colour, 1.5, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({4, 3}); // in pen widths: 6 px drawn, 4.5 px left out
    return pen;
}

QPen IdealLinePen(const QColor& colour)
{
    // The round caps make the dots: they add 0.75 px to each end of a dash only 0.15 px long. Flat
    // caps would leave thin slivers.
    QPen pen(colour, 1.5, Qt::CustomDashLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setDashPattern({0.1, 2.5}); // round dots 3,75 px apart
    return pen;
}

void PaintWindowOverlays(QPainter& p, const TGraph& g, const TDiagramExtras& extras,
                         const std::atomic<bool>* cancel)
{
    // The fitted model's lines dashed, the ideal mixture's dotted, over the run's.
    const std::pair<const std::optional<TPointTable>*, TPlotSeries::Style> lines[] = {
        {&extras.IdealCurves, TPlotSeries::Dotted}, {&extras.FittedCurves, TPlotSeries::Dashed}};
    // The pairs hold pointers to the optionals, so no table is copied; hence one dereference to
    // test for a table and two to reach its rows.
    for (const auto& [rows, style] : lines) {
        if (!*rows)
            continue;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Keeps the lines off the frame's left, right and bottom edges: with FrameLeft 40 and
        // FrameRight 560 the columns 41 to 559 remain. The restore lifts the clip again before the
        // markers and the legend are painted.
        p.setClipRect(QRectF(g.FrameLeft + 1, g.FrameTop, g.FrameRight - g.FrameLeft - 1,
                             g.FrameBottom - g.FrameTop));
        // The member pointer picks the line: x gives the boiling line, y the dew line.
        for (double TSimPoint::*composition : {&TSimPoint::x, &TSimPoint::y})
            PaintSeries(p, g,
                        RowSeries(**rows, composition, &TSimPoint::T, QString(),
                                  style == TPlotSeries::Dotted ? Palette::WindowIdeal
                                                               : Palette::WindowFitted,
                                  style));
        p.restore();
    }
    // Only the markers heed the flag; the lines before them and the legend after them are painted
    // even when it is set.
    PaintMarkers(p, g, extras.Markers, cancel);
    PaintLegend(p, g, WindowLegend(extras));
}

TPlot WindowLegend(const TDiagramExtras& extras)
{
    // What the lines and markers over the run's picture are; the picture alone has no legend.
    TPlot legend;
    if (extras.Markers.empty() && !extras.FittedCurves && !extras.IdealCurves)
        return legend;
    legend.markers = extras.Markers;
    const auto entry = [&legend](const QString& name, unsigned colour, TPlotSeries::Style style) {
        TPlotSeries line;
        line.name = name;
        line.colour = colour;
        line.style = style;
        legend.series.push_back(line);
    };
    const TPictureWords& words = PictureWords();
    // The run's own line is named only when other lines need telling apart from it; with markers
    // alone it gets no entry.
    if (extras.FittedCurves || extras.IdealCurves)
        entry(words.windowModel, Palette::Curve, TPlotSeries::Solid);
    if (extras.FittedCurves)
        entry(words.windowFitted, Palette::WindowFitted, TPlotSeries::Dashed);
    if (extras.IdealCurves)
        entry(words.windowIdeal, Palette::WindowIdeal, TPlotSeries::Dotted);
    return legend;
}

bool TOverlaidPicture::Current(const QImage& bitmap, QSize pixels, qreal ratio) const
{
    // The cache key changes when the bitmap's pixels do, so drawing on it outdates the picture
    // without a call. The graph, extras and background are not compared, so a change in them alone
    // needs Invalidate().
    return valid_ && picture_.size() == pixels && picture_.devicePixelRatio() == ratio &&
           bitmapKey_ == bitmap.cacheKey();
}

QImage TOverlaidPicture::Painted(const QImage& bitmap, const TGraph& graph,
                                 const TDiagramExtras& extras, QSize pixels, qreal ratio,
                                 const QColor& background, const std::atomic<bool>* cancel)
{
    // Painted as it would be on the window itself: the bitmap at the top-left corner, the
    // overlays over it, at the window's device pixels.
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // The ratio must be set before the painter starts, so that it works in window pixels while the
    // image holds device pixels.
    picture.setDevicePixelRatio(ratio);
    picture.fill(background);
    QPainter painter(&picture);
    painter.drawImage(QPoint(0, 0), bitmap);
    PaintWindowOverlays(painter, graph, extras, cancel);
    return picture;
}

// The key must be that of the bitmap actually painted from: if the bitmap has changed since,
// Current then fails and the picture is painted again. This also cancels an earlier Invalidate(),
// so a picture made from outdated extras must not be handed in.
void TOverlaidPicture::Keep(QImage picture, qint64 bitmapKey)
{
    picture_ = std::move(picture);
    bitmapKey_ = bitmapKey;
    valid_ = true;
}

const QImage& TOverlaidPicture::Picture(const QImage& bitmap, const TGraph& graph,
                                        const TDiagramExtras& extras, QSize pixels, qreal ratio,
                                        const QColor& background)
{
    // Painted here without a cancel flag, so what is kept is complete. The reference returned is
    // to the member, whose content the next Keep replaces.
    if (!Current(bitmap, pixels, ratio))
        Keep(Painted(bitmap, graph, extras, pixels, ratio, background), bitmap.cacheKey());
    return picture_;
}

} // namespace velmarin
