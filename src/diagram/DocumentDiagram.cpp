// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/DocumentDiagram.h"

#include "diagram/Diagram.h"
#include "diagram/Overlays.h"
#include "diagram/Plot.h"
#include "texts/NumberTexts.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmarin {

namespace {

constexpr int CaptionBand = 24; // [px] below the window's diagram
constexpr double KelvinOffset = 273.15;

//! The temperature range of a run, exactly as the sweep hands it to the axes: through kelvin.
std::pair<double, double> TemperatureRange(const TInputData& in)
{
    using Ext = long double;
    const double t1 = in.T1 + KelvinOffset, t2 = in.T2 + KelvinOffset, taz = in.Taz + KelvinOffset;
    const Ext lowest = std::fmin(std::fmin(t1, t2), taz);
    const Ext highest = std::fmax(std::fmax(t1, t2), taz);
    return {double(lowest - KelvinOffset), double(highest - KelvinOffset)};
}

} // namespace

QSize DocumentDiagramSize()
{
    return {WindowDiagramWidth, WindowDiagramHeight + CaptionBand};
}

int DotsPerMetre(int scale)
{
    return int(std::lround(96.0 * scale / 0.0254));
}

namespace {

TAxisSteps LayOutPlot(TGraph& g, const TPlot& plot, const QFontMetrics& metrics)
{
    g.XTitle = plot.xTitle;
    g.YTitle = plot.yTitle;
    // The window's scaling, so that frame, ticks and labels stand where the window has them.
    return ScaleGraph(g, plot.xMin, plot.xMax, plot.yMin, plot.yMax, WindowDiagramWidth,
                      WindowDiagramHeight,
                      [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

} // namespace

TGraph PlotGraph(const TPlot& plot)
{
    TGraph g;
    LayOutPlot(g, plot, QFontMetrics(DiagramFont()));
    return g;
}

void PaintPlot(QPainter& p, const TPlot& plot, bool withCaption)
{
    const QFont font = DiagramFont();
    const QFontMetrics metrics(font);
    TGraph g;
    const TAxisSteps steps = LayOutPlot(g, plot, metrics);
    const int tick = g.FrameWidth / 130;
    const int gap = g.FrameWidth / 52;

    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(QPoint(0, 0), withCaption ? DocumentDiagramSize()
                                               : QSize(WindowDiagramWidth, WindowDiagramHeight)),
               Qt::white);
    p.setFont(font);
    const QColor ink(Qt::black);
    const QPen frame(ink, 1);
    // Lines on pixel centres, as the raster has them.
    auto at = [](double v) { return v + 0.5; };
    auto text = [&](double x, double y, const QString& s) {
        p.setPen(ink);
        p.drawText(QPointF(x, y + metrics.ascent()), s);
    };

    QPen grid(QColor(0xBF, 0xBF, 0xBF), 1);
    grid.setDashPattern({4, 4});
    using Ext = long double;
    // Where ticks crowd (a range of millions of steps), a label is drawn only where it clears
    // the one before it: a document holds a handful of labels, not one per tick.
    double clearOf = -HUGE_VAL;
    const long long xStride = TickStride(steps.XStep * g.XScale);
    for (long long i = 0;; i += xStride) {
        const double v = double(i * Ext(steps.XStep) + g.XMin);
        if (xStride > 1 && v > g.XMax)
            break;
        const double x = g.XToPixel(v);
        p.setPen(frame);
        p.drawLine(QPointF(at(x), g.FrameBottom + 1), QPointF(at(x), g.FrameBottom + tick + 1));
        if (v > g.XMin && g.FrameRight > x) {
            p.setPen(grid);
            p.drawLine(QPointF(at(x), g.FrameTop + 1), QPointF(at(x), g.FrameBottom));
        }
        const QString label = GeneralNumberText(v);
        const double left = std::nearbyint(x) - metrics.horizontalAdvance(label) / 2;
        if (xStride == 1 || left >= clearOf) {
            text(left, g.FrameBottom + 2 * tick - 1, label);
            clearOf = left + metrics.horizontalAdvance(label) + gap;
        }
        if (v >= g.XMax)
            break;
    }
    clearOf = HUGE_VAL;
    const long long yStride = TickStride(steps.YStep * g.YScale);
    for (long long i = 0;; i += yStride) {
        const double v = double(i * Ext(steps.YStep) + g.YMin);
        if (yStride > 1 && v > g.YMax)
            break;
        const double y = g.YToPixel(v);
        p.setPen(frame);
        p.drawLine(QPointF(g.FrameLeft - tick, at(y)), QPointF(g.FrameLeft, at(y)));
        if (v > g.YMin) {
            p.setPen(grid);
            p.drawLine(QPointF(g.FrameLeft + 1, at(y)), QPointF(g.FrameRight, at(y)));
        }
        const double top = std::nearbyint(y) - 2 * tick;
        if (yStride == 1 || top + metrics.height() <= clearOf) {
            const QString label = GeneralNumberText(v);
            text(g.FrameLeft - gap - metrics.horizontalAdvance(label), top, label);
            clearOf = top;
        }
        if (v >= g.YMax)
            break;
    }
    p.setPen(frame);
    p.drawLine(QPointF(at(g.FrameLeft), at(g.FrameBottom)),
               QPointF(at(g.FrameRight), at(g.FrameBottom)));
    p.drawLine(QPointF(at(g.FrameLeft), at(g.FrameTop)),
               QPointF(at(g.FrameLeft), at(g.FrameBottom)));
    p.drawLine(QPointF(at(g.FrameRight), at(g.FrameTop)),
               QPointF(at(g.FrameRight), at(g.FrameBottom)));
    text(std::min(g.FrameRight + gap, WindowDiagramWidth - metrics.horizontalAdvance(g.XTitle)),
         g.FrameBottom - 2 * tick, g.XTitle);
    text(tick, gap + 2 * tick, g.YTitle);

    // The curves, broken where a point failed: no line to 0 °C.
    p.setClipRect(QRectF(g.FrameLeft + 1, g.FrameTop, g.FrameRight - g.FrameLeft - 1,
                         g.FrameBottom - g.FrameTop));
    for (const TPlotSeries& series : plot.series)
        PaintSeries(p, g, series);
    p.setClipping(false);
    PaintMarkers(p, g, plot.markers);

    // The legend in the headroom above the highest tick, where the axis leaves room; a second
    // row where the first is full.
    enum Symbol
    {
        Line,
        DashedLine,
        FilledMarker,
        OpenMarker
    };
    struct Entry
    {
        QString name;
        unsigned colour;
        Symbol symbol;
    };
    std::vector<Entry> entries;
    for (const TPlotSeries& series : plot.series)
        if (!series.name.isEmpty())
            entries.push_back({series.name, series.colour,
                               series.style == TPlotSeries::Dashed ? DashedLine : Line});
    auto has = [&](bool dew, bool leftOut) {
        return std::any_of(plot.markers.begin(), plot.markers.end(), [&](const TMarker& m) {
            return m.dew == dew && m.leftOut == leftOut;
        });
    };
    if (has(false, false))
        entries.push_back({QStringLiteral("Messwerte Siedelinie"), MarkerColour, FilledMarker});
    if (has(true, false))
        entries.push_back({QStringLiteral("Messwerte Taulinie"), MarkerColour, OpenMarker});
    if (has(false, true) || has(true, true))
        entries.push_back({QStringLiteral("nicht verwendet"), LeftOutMarkerColour,
                           has(false, true) ? FilledMarker : OpenMarker});
    int legendY = g.FrameTop + 6;
    int legendX = g.FrameLeft + 10;
    for (const Entry& e : entries) {
        const int width = 26 + metrics.horizontalAdvance(e.name);
        if (legendX > g.FrameLeft + 10 && legendX + width > g.FrameRight - 10) {
            legendX = g.FrameLeft + 10;
            legendY += metrics.height();
        }
        const double mid = legendY + metrics.ascent() / 2.0 + 1;
        if (e.symbol == Line || e.symbol == DashedLine) {
            p.setPen(e.symbol == Line ? QPen(QColor::fromRgba(e.colour), 2)
                                      : FittedLinePen(QColor::fromRgba(e.colour)));
            p.drawLine(QPointF(legendX, mid), QPointF(legendX + 20, mid));
        } else {
            PaintMarkerSymbol(p, QPointF(legendX + 10, mid), e.symbol == OpenMarker, e.colour);
        }
        text(legendX + 26, legendY, e.name);
        legendX += width + 16;
    }

    // The caption line: what the picture shows, in the locale's form.
    if (withCaption)
        text(g.FrameLeft, WindowDiagramHeight + (CaptionBand - metrics.height()) / 2,
             plot.caption);
    p.restore();
}

TPlot BoilingPlot(const TInputData& in, const TPointTable& points, const TDiagramExtras& extras)
{
    TPlot plot;
    plot.xTitle = QStringLiteral("x (2)");
    plot.yTitle = QStringLiteral("T [°C]");
    std::tie(plot.yMin, plot.yMax) = TemperatureRange(in);
    auto curves = [&plot](const TPointTable& rows, const QString& suffix, TPlotSeries::Style style) {
        plot.series.push_back(RowSeries(rows, &TSimPoint::x, &TSimPoint::T,
                                        QStringLiteral("Siedelinie") + suffix,
                                        DocumentColors::BoilingLine, style));
        plot.series.push_back(RowSeries(rows, &TSimPoint::y, &TSimPoint::T,
                                        QStringLiteral("Taulinie") + suffix,
                                        DocumentColors::DewLine, style));
    };
    curves(points, QString(), TPlotSeries::Solid);
    if (extras.FittedCurves)
        curves(*extras.FittedCurves, QStringLiteral(" (angepasst)"), TPlotSeries::Dashed);
    plot.markers = extras.Markers;
    plot.caption =
        QStringLiteral("T1 = %1 °C, T2 = %2 °C, Azeotrop x(2) = %3 bei %4 °C, p0 = %5 mbar")
            .arg(GeneralNumberText(in.T1), GeneralNumberText(in.T2), GeneralNumberText(in.X2az),
                 GeneralNumberText(in.Taz), GeneralNumberText(in.P0));
    return plot;
}

void PaintDocumentDiagram(QPainter& p, const TInputData& in, const TPointTable& points,
                          const TDiagramExtras& extras)
{
    PaintPlot(p, BoilingPlot(in, points, extras));
}

QImage PlotImage(const TPlot& plot, double ratio, bool caption)
{
    const QSize size = caption ? DocumentDiagramSize() : QSize(WindowDiagramWidth, WindowDiagramHeight);
    QImage image(size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio); // the painter draws in the picture's own pixels
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlot(painter, plot, caption);
    return image;
}

QByteArray PlotPng(const TPlot& plot, int scale, bool caption)
{
    QImage image = PlotImage(plot, scale, caption);
    image.setDotsPerMeterX(DotsPerMetre(scale));
    image.setDotsPerMeterY(DotsPerMetre(scale));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray PlotSvg(const TPlot& plot)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(DocumentDiagramSize());
    svg.setViewBox(QRect(QPoint(0, 0), DocumentDiagramSize()));
    svg.setResolution(96);
    svg.setTitle(plot.title);
    svg.setDescription(plot.caption);
    {
        QPainter painter(&svg);
        PaintPlot(painter, plot);
    }
    return bytes;
}

QByteArray PlotPdf(const TPlot& plot)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setTitle(plot.title);
    pdf.setCreator(QStringLiteral("Velmarin"));
    pdf.setResolution(96);
    const QSize size = DocumentDiagramSize();
    pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 25.4 / 96, QPageSize::Millimeter),
                                  QPageLayout::Portrait, QMarginsF()));
    {
        QPainter painter(&pdf);
        // The page is the picture: its pixels mapped onto the page's device pixels.
        const double s = double(painter.device()->width()) / size.width();
        painter.scale(s, s);
        PaintPlot(painter, plot);
    }
    return bytes;
}

QImage DocumentDiagramImage(const TInputData& inputs, const TPointTable& points, double ratio,
                            const TDiagramExtras& extras)
{
    return PlotImage(BoilingPlot(inputs, points, extras), ratio);
}

QByteArray DocumentDiagramPng(const TInputData& inputs, const TPointTable& points, int scale,
                              const TDiagramExtras& extras)
{
    return PlotPng(BoilingPlot(inputs, points, extras), scale);
}

QByteArray DocumentDiagramSvg(const TInputData& inputs, const TPointTable& points,
                              const TDiagramExtras& extras)
{
    return PlotSvg(BoilingPlot(inputs, points, extras));
}

QByteArray DocumentDiagramPdf(const TInputData& inputs, const TPointTable& points,
                              const TDiagramExtras& extras)
{
    return PlotPdf(BoilingPlot(inputs, points, extras));
}

} // namespace velmarin
