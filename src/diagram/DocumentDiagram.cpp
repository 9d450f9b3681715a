// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/DocumentDiagram.h"

#include "diagram/Diagram.h"
#include "diagram/Overlays.h"
#include "diagram/PdfColours.h"
#include "diagram/Plot.h"
#include "diagram/PngFile.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"
#include "texts/PictureTexts.h"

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

//! The temperature range of a run, exactly as the sweep hands it to the axes: through kelvin.
std::pair<double, double> TemperatureRange(const TInputData& in)
{
    using Ext = long double;
    // Storing the sums as double rounds them, while the way back is computed in long double, so a
    // result can differ from the input in its last digits. Taz takes part because an azeotrope can
    // boil below or above both pure components.
    const double t1 = in.T1 + KelvinOffset, t2 = in.T2 + KelvinOffset, taz = in.Taz + KelvinOffset;
    const Ext lowest = std::fmin(std::fmin(t1, t2), taz);
    const Ext highest = std::fmax(std::fmax(t1, t2), taz);
    return {double(lowest - KelvinOffset), double(highest - KelvinOffset)};
}

} // namespace

int DotsPerMetre(int scale)
{
    // Rounded once, after the multiplication: scale 1 gives 3779.53, so 3780, and scale 2 gives
    // 7559.06, so 7559 rather than twice 3780.
    return int(std::lround(96.0 * scale / 0.0254));
}

// Only describes the picture; the Plot functions below draw it. An extra that is not set adds no
// series.
TPlot BoilingPlot(const TInputData& in, const TPointTable& points, const TDiagramExtras& extras)
{
    const TPictureWords& words = PictureWords();
    TPlot plot;
    plot.xTitle = words.compositionAxis;
    plot.yTitle = words.temperatureAxis;
    std::tie(plot.yMin, plot.yMax) = TemperatureRange(in);
    // Each table yields two series over the same temperatures, one against x and one against y.
    // The fitted and ideal lines keep the run's colours, so only the suffix in the name and the
    // line style tell them apart.
    auto curves = [&plot, &words](const TPointTable& rows, const QString& suffix,
                                  TPlotSeries::Style style) {
        plot.series.push_back(RowSeries(rows, &TSimPoint::x, &TSimPoint::T,
                                        words.boilingLine + suffix, Palette::BoilingLine, style));
        plot.series.push_back(RowSeries(rows, &TSimPoint::y, &TSimPoint::T, words.dewLine + suffix,
                                        Palette::DewLine, style));
    };
    curves(points, QString(), TPlotSeries::Solid);
    if (extras.FittedCurves)
        curves(*extras.FittedCurves, words.ofFit, TPlotSeries::Dashed);
    if (extras.IdealCurves)
        curves(*extras.IdealCurves, words.ofIdeal, TPlotSeries::Dotted);
    plot.markers = extras.Markers;
    plot.caption = BoilingCaption(GeneralNumberText(in.T1), GeneralNumberText(in.T2),
                                  GeneralNumberText(in.X2az), GeneralNumberText(in.Taz),
                                  GeneralNumberText(in.P0));
    return plot;
}

QImage PlotImage(const TPlot& plot, double ratio, bool caption, const std::atomic<bool>* cancel)
{
    const QSize size = caption ? DocumentDiagramSize() : QSize(WindowDiagramWidth, WindowDiagramHeight);
    // The product is rounded to whole pixels: the window's 594 x 356 at a ratio of 1.5 becomes 891
    // x 534.
    QImage image(size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio); // the painter draws in the picture's own pixels
    // A new QImage has uninitialised pixels, so the fill must come before any painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPlot(painter, plot, caption, cancel);
    return image;
}

QByteArray PlotPng(const TPlot& plot, int scale, bool caption)
{
    // The same scale sets both the pixel count and the density, so the picture keeps its physical
    // size: scale 2 doubles the pixels and also the dots per metre.
    return PngFile(PlotImage(plot, scale, caption), DotsPerMetre(scale));
}

QByteArray PlotSvg(const TPlot& plot)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(DocumentDiagramSize());
    // With the view box equal to the size, one drawing unit is one pixel at 96 dpi, the unit
    // PaintPlot is given for the images too.
    svg.setViewBox(QRect(QPoint(0, 0), DocumentDiagramSize()));
    svg.setResolution(96);
    svg.setTitle(plot.title);
    svg.setDescription(plot.caption);
    {
        // The block ends the painter before the bytes are returned: QSvgGenerator writes its
        // document to the buffer when painting ends, so returning earlier would lose it.
        QPainter painter(&svg);
        PaintPlot(painter, plot);
    }
    return bytes;
}

QByteArray PlotPdf(const TPlot& plot)
{
    return ProgramPdf(plot.title, 96, [&plot](QPdfWriter& pdf) {
        const QSize size = DocumentDiagramSize();
        // Pixels become millimetres at 96 dpi, so 96 px give 25.4 mm. The layout must be set
        // before the painter starts, because that opens the first page and a later change would
        // apply only to the next one.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size) * 25.4 / 96, QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&pdf);
        // The page is the picture: its pixels mapped onto the page's device pixels.
        const double s = double(painter.device()->width()) / size.width();
        painter.scale(s, s);
        PaintPlot(painter, plot);
    });
}

} // namespace velmarin
