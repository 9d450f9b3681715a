// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Plot.h"

#include "diagram/Diagram.h"
#include "texts/NumberTexts.h"
#include "texts/PictureTexts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace velmarin {

namespace {

// PaintPlot centres the caption in this band: a text 14 px high starts (24 - 14) / 2 = 5 px below
// the diagram.
constexpr int CaptionBand = 24; // [px] below the window's diagram

//! Lines on pixel centres, as the window's raster has them.
double Centre(double pixel)
{
    // A line one pixel wide drawn at 100 would spread over two pixels when antialiased; at 100.5
    // it covers exactly the pixel from 100 to 101.
    return pixel + 0.5;
}

// Fills `g` and returns the tick steps. Both PlotGraph and PaintPlot go through here with the same
// font, so a graph asked for separately matches the painted picture.
TAxisSteps LayOutPlot(TGraph& g, const TPlot& plot, const QFontMetrics& metrics)
{
    g.XTitle = plot.xTitle;
    g.YTitle = plot.yTitle;
    // The window's scaling, so that frame, ticks and labels stand where the window has them.
    return ScaleGraph(g, plot.xMin, plot.xMax, plot.yMin, plot.yMax, WindowDiagramWidth,
                      WindowDiagramHeight,
                      [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

//! A text with its top-left corner at (x, y), in black.
void PaintText(QPainter& p, const QFontMetrics& metrics, double x, double y, const QString& s)
{
    p.setPen(Qt::black);
    // drawText expects the baseline, which lies one ascent below the top of the text.
    p.drawText(QPointF(x, y + metrics.ascent()), s);
}

//! Frame, ticks, dashed grid, tick labels and axis titles, where the window draws them.
void PaintAxes(QPainter& p, const TGraph& g, const TAxisSteps& steps, const QFontMetrics& metrics)
{
    const int tick = TickLength(g);
    const int gap = LabelGap(g);
    const QPen frame(Qt::black, 1);
    QPen grid(QColor::fromRgba(Palette::Grid), 1);
    // Dash lengths count in pen widths: at width 1, four pixels on and four off.
    grid.setDashPattern({4, 4});
    // Where ticks crowd (a range of millions of steps), a label is drawn only where it clears
    // the one before it: a document holds a handful of labels, not one per tick.
    double clearOf = -HUGE_VAL;
    const long long xStride = TickStride(steps.XStep * g.XScale);
    ForEachTick(steps.XStep, g.XMin, g.XMax, xStride, [&](double v) {
        const double x = g.XToPixel(v);
        p.setPen(frame);
        p.drawLine(QPointF(Centre(x), g.FrameBottom + 1),
                   QPointF(Centre(x), g.FrameBottom + tick + 1));
        // No grid line at the left end or on the right edge, where the frame's own lines go.
        if (v > g.XMin && g.FrameRight > x) {
            p.setPen(grid);
            p.drawLine(QPointF(Centre(x), g.FrameTop + 1), QPointF(Centre(x), g.FrameBottom));
        }
        const QString label = GeneralNumberText(v);
        // Centred under the tick on whole pixels: a tick at 200.3 and a label 25 px wide give 200
        // - 12 = 188.
        const double left = std::nearbyint(x) - metrics.horizontalAdvance(label) / 2;
        // With a stride of 1 each label is drawn without the test; only thinned ticks have to keep
        // clear of their neighbour.
        if (xStride == 1 || left >= clearOf) {
            PaintText(p, metrics, left, g.FrameBottom + 2 * tick - 1, label);
            clearOf = left + metrics.horizontalAdvance(label) + gap;
        }
    });
    // On the y axis pixel values fall as the numbers rise, so the test runs the other way:
    // `clearOf` holds the top of the last label drawn, and the next must end above it. With that
    // top at 300 and a text height of 14, the next label's top may be 286 at most.
    clearOf = HUGE_VAL;
    const long long yStride = TickStride(steps.YStep * g.YScale);
    ForEachTick(steps.YStep, g.YMin, g.YMax, yStride, [&](double v) {
        const double y = g.YToPixel(v);
        p.setPen(frame);
        p.drawLine(QPointF(g.FrameLeft - tick, Centre(y)), QPointF(g.FrameLeft, Centre(y)));
        if (v > g.YMin) {
            p.setPen(grid);
            p.drawLine(QPointF(g.FrameLeft + 1, Centre(y)), QPointF(g.FrameRight, Centre(y)));
        }
        const double top = std::nearbyint(y) - 2 * tick;
        if (yStride == 1 || top + metrics.height() <= clearOf) {
            const QString label = GeneralNumberText(v);
            PaintText(p, metrics, g.FrameLeft - gap - metrics.horizontalAdvance(label), top, label);
            clearOf = top;
        }
    });
    // Drawn after the grid so that the frame lies over the ends of its lines. There are three
    // sides, bottom, left and right; the top stays open.
    p.setPen(frame);
    p.drawLine(QPointF(Centre(g.FrameLeft), Centre(g.FrameBottom)),
               QPointF(Centre(g.FrameRight), Centre(g.FrameBottom)));
    p.drawLine(QPointF(Centre(g.FrameLeft), Centre(g.FrameTop)),
               QPointF(Centre(g.FrameLeft), Centre(g.FrameBottom)));
    p.drawLine(QPointF(Centre(g.FrameRight), Centre(g.FrameTop)),
               QPointF(Centre(g.FrameRight), Centre(g.FrameBottom)));
    // The title stands to the right of the frame, but moves left as far as needed to end within
    // the diagram's width.
    PaintText(p, metrics,
              std::min(g.FrameRight + gap, WindowDiagramWidth - metrics.horizontalAdvance(g.XTitle)),
              g.FrameBottom - 2 * tick, g.XTitle);
    PaintText(p, metrics, tick, gap + 2 * tick, g.YTitle);
}

//! One entry of the legend: a line, a dashed line or a marker's symbol, then its name.
struct TLegendEntry
{
    enum Symbol
    {
        Line,
        DashedLine,
        DottedLine,
        FilledMarker,
        OpenMarker
    };
    QString name;
    unsigned colour;
    Symbol symbol;
};

// Series come first, in the plot's order, then the markers. A series without a name gets no entry,
// and a kind of marker only where the plot holds one. A named guide line is shown as a plain line.
std::vector<TLegendEntry> LegendEntries(const TPlot& plot)
{
    std::vector<TLegendEntry> entries;
    for (const TPlotSeries& series : plot.series)
        if (!series.name.isEmpty())
            entries.push_back({series.name, series.colour,
                               series.style == TPlotSeries::Dashed   ? TLegendEntry::DashedLine
                               : series.style == TPlotSeries::Dotted ? TLegendEntry::DottedLine
                                                                     : TLegendEntry::Line});
    // The two flags must both match: `dew` tells open markers from filled ones, `leftOut` the grey
    // ones from those in the fit.
    auto has = [&](bool dew, bool leftOut) {
        return std::any_of(plot.markers.begin(), plot.markers.end(), [&](const TMarker& m) {
            return m.dew == dew && m.leftOut == leftOut;
        });
    };
    if (has(false, false))
        entries.push_back({plot.filledMarkers, Palette::Marker, TLegendEntry::FilledMarker});
    if (has(true, false))
        entries.push_back({plot.openMarkers, Palette::Marker, TLegendEntry::OpenMarker});
    // Points left out share one entry, whichever line they belong to; its symbol is open only if
    // no filled one is among them.
    if (has(false, true) || has(true, true))
        entries.push_back(
            {PictureWords().leftOut, Palette::LeftOutMarker,
             has(false, true) ? TLegendEntry::FilledMarker : TLegendEntry::OpenMarker});
    return entries;
}

//! The legend in the headroom above the highest tick, where the axis leaves room; a second row
//! where the first is full. `boxed`: on a white box with a grey border, over whatever lies
//! beneath.
//! Where each entry of the legend goes, and the box around them all (empty without entries).
struct TLegendLayout
{
    std::vector<TLegendEntry> entries;
    // Runs parallel to `entries`: each place is the top-left corner of the entry with the same
    // index.
    std::vector<QPoint> places;
    QRect box;
};

// Only measures and paints nothing, so that LegendRect can report the very box that PaintLegendOf
// fills.
TLegendLayout LayOutLegend(const TGraph& g, const TPlot& plot, const QFontMetrics& metrics)
{
    TLegendLayout layout;
    layout.entries = LegendEntries(plot);
    if (layout.entries.empty())
        return layout;
    int legendY = g.FrameTop + 6;
    int legendX = g.FrameLeft + 10;
    int right = legendX;
    for (const TLegendEntry& e : layout.entries) {
        // 26 px are the symbol's 20 and a gap of 6; PaintLegendOf places the name by the same
        // figure, so the two must change together.
        const int width = 26 + metrics.horizontalAdvance(e.name);
        // With the frame from 60 to 500, rows start at 70 and end by 490: an entry 100 px wide due
        // at 400 would reach 500 and goes to the next row. The first condition keeps a row's first
        // entry in place even if it is too wide, as a new row would give it no more room.
        if (legendX > g.FrameLeft + 10 && legendX + width > g.FrameRight - 10) {
            legendX = g.FrameLeft + 10;
            legendY += metrics.height();
        }
        layout.places.emplace_back(legendX, legendY);
        // The widest row decides the box, not the last one.
        right = std::max(right, legendX + width);
        legendX += width + 16;
    }
    layout.box = QRect(QPoint(g.FrameLeft + 5, g.FrameTop + 3),
                       QPoint(right + 4, legendY + metrics.height() + 2));
    return layout;
}

void PaintLegendOf(QPainter& p, const TGraph& g, const TPlot& plot, const QFontMetrics& metrics,
                   bool boxed)
{
    const TLegendLayout layout = LayOutLegend(g, plot, metrics);
    const std::vector<TLegendEntry>& entries = layout.entries;
    const std::vector<QPoint>& places = layout.places;
    if (entries.empty())
        return;
    if (boxed) {
        // Antialiasing is off for the box alone, to keep its thin border sharp; restoring brings
        // back the hints, pen and brush for the symbols.
        p.save();
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor::fromRgba(Palette::Grid));
        p.setBrush(Qt::white);
        p.drawRect(layout.box);
        p.restore();
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TLegendEntry& e = entries[i];
        const double x = places[i].x(), y = places[i].y();
        // About the middle of the letters: with an ascent of 11 it lies 6.5 px below the top of
        // the row.
        const double mid = y + metrics.ascent() / 2.0 + 1;
        switch (e.symbol) {
        case TLegendEntry::Line:
        case TLegendEntry::DashedLine:
        case TLegendEntry::DottedLine:
            // Dashed and dotted samples use the same pens as PaintSeries, so the legend shows the
            // pattern of the curve itself.
            p.setPen(e.symbol == TLegendEntry::Line ? QPen(QColor::fromRgba(e.colour), 2)
                     : e.symbol == TLegendEntry::DashedLine
                         ? FittedLinePen(QColor::fromRgba(e.colour))
                         : IdealLinePen(QColor::fromRgba(e.colour)));
            p.drawLine(QPointF(x, mid), QPointF(x + 20, mid));
            break;
        case TLegendEntry::FilledMarker:
        case TLegendEntry::OpenMarker:
            // Centred on the 20 px that a line sample takes, so markers and lines align in a
            // column.
            PaintMarkerSymbol(p, QPointF(x + 10, mid), e.symbol == TLegendEntry::OpenMarker,
                              e.colour);
            break;
        }
        PaintText(p, metrics, x + 26, y, e.name);
    }
}

} // namespace

QSize DocumentDiagramSize()
{
    return {WindowDiagramWidth, WindowDiagramHeight + CaptionBand};
}

TPlotSeries RowSeries(const TPointTable& rows, double TSimPoint::*x, double TSimPoint::*y,
                      const QString& name, unsigned colour, TPlotSeries::Style style)
{
    TPlotSeries s;
    s.name = name;
    s.colour = colour;
    s.style = style;
    // A failed row stays in the list as a NaN instead of being skipped; without it PaintSeries
    // would join its neighbours by a straight line. The member pointers choose which two values of
    // the row are plotted.
    for (const TSimPoint& r : rows)
        s.points.push_back(IsFailedPoint(r) ? QPointF(qQNaN(), qQNaN()) : QPointF(r.*x, r.*y));
    return s;
}

void PaintSeries(QPainter& p, const TGraph& g, const TPlotSeries& series)
{
    // One path holds the whole series. After a gap the next point begins a new part: A, B, NaN, C,
    // D gives the lines A-B and C-D. A single point between two gaps gives no line.
    QPainterPath path;
    bool drawing = false;
    for (const QPointF& point : series.points) {
        // Infinite values break the line as NaN does, and neither reaches the path.
        if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
            drawing = false;
            continue;
        }
        const QPointF q(Centre(g.XToPixel(point.x())), Centre(g.YToPixel(point.y())));
        if (drawing)
            path.lineTo(q);
        else
            path.moveTo(q);
        drawing = true;
    }
    const QColor colour = QColor::fromRgba(series.colour);
    switch (series.style) {
    case TPlotSeries::Solid:
        p.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        break;
    case TPlotSeries::Dashed:
        p.setPen(FittedLinePen(colour));
        break;
    case TPlotSeries::Guide:
        p.setPen(QPen(colour, 1));
        break;
    case TPlotSeries::Dotted:
        p.setPen(IdealLinePen(colour));
        break;
    }
    // drawPath also fills with the painter's current brush, so a brush left set by the caller
    // would fill the area under the curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

TGraph PlotGraph(const TPlot& plot)
{
    TGraph g;
    // The tick steps are not needed here; only the frame and scaling go to the caller.
    LayOutPlot(g, plot, QFontMetrics(DiagramFont()));
    return g;
}

// Paints from the back to the front: ground, axes, curves, markers, legend, caption. `cancel` is
// handed to PaintMarkers alone; the other steps run to their end.
void PaintPlot(QPainter& p, const TPlot& plot, bool withCaption, const std::atomic<bool>* cancel)
{
    const QFont font = DiagramFont();
    const QFontMetrics metrics(font);
    TGraph g;
    const TAxisSteps steps = LayOutPlot(g, plot, metrics);

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), withCaption ? DocumentDiagramSize()
                                               : QSize(WindowDiagramWidth, WindowDiagramHeight)),
               Qt::white);
    // Must be the font that `metrics` was made from, as all label places are computed from those
    // widths and heights.
    p.setFont(font);
    PaintAxes(p, g, steps, metrics);

    // The curves, broken where a point failed: no line to 0 °C.
    p.setClipRect(QRectF(g.FrameLeft + 1, g.FrameTop, g.FrameRight - g.FrameLeft - 1,
                         g.FrameBottom - g.FrameTop));
    for (const TPlotSeries& series : plot.series)
        PaintSeries(p, g, series);
    // From here on painting is no longer cut at the frame: the caption lies below it and would
    // vanish under the clip.
    p.setClipping(false);
    PaintMarkers(p, g, plot.markers, cancel);
    PaintLegendOf(p, g, plot, metrics, false);

    // The caption line: what the picture shows, in the locale's form.
    if (withCaption)
        PaintText(p, metrics, g.FrameLeft, WindowDiagramHeight + (CaptionBand - metrics.height()) / 2,
                  plot.caption);
    p.restore();
}

// Needs no painter, so a caller can learn the legend's place without drawing it. The font must
// stay the one PaintLegend sets, or box and legend would differ.
QRect LegendRect(const TGraph& g, const TPlot& plot)
{
    return LayOutLegend(g, plot, QFontMetrics(DiagramFont())).box;
}

void PaintLegend(QPainter& p, const TGraph& g, const TPlot& plot)
{
    // The painter belongs to a picture already under way, so its font, hints and pen are put back
    // afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(DiagramFont());
    PaintLegendOf(p, g, plot, QFontMetrics(DiagramFont()), true);
    p.restore();
}

} // namespace velmarin
