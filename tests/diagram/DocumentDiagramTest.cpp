// SPDX-License-Identifier: GPL-3.0-or-later
// The picture for documents against the window's raster: the same frame, ticks and curves,
// read back through the programs users open the files with (rsvg-convert for SVG, pdftoppm for
// PDF), plus what only the picture has: gaps at failed points, the legend's colours, the
// resolution in the PNG file.

#include "LocaleScope.h"
#include "ReferenceMixtures.h"

#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/PdfColours.h"
#include "diagram/PngFile.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

using namespace velmarin;
using velmarin::testing::LocaleScope;
using velmarin::testing::MinimumAzeotrope;

namespace {

//! The window's diagram of a run, for its geometry.
struct WindowRun
{
    TDiagram diagram;
    TSimulationState state;
    explicit WindowRun(const TInputData& in)
    {
        SetUpWindowDiagram(diagram);
        TDiagramListener listener(diagram);
        RunSweep(in, state, listener);
    }
};

bool Dark(QRgb c)
{
    return qRed(c) < 150 && qGreen(c) < 150 && qBlue(c) < 150;
}
bool Bluish(QRgb c)
{
    return qBlue(c) - qRed(c) > 60;
}
bool Reddish(QRgb c)
{
    return qRed(c) - qBlue(c) > 60;
}

//! Some pixel within `radius` of (x, y) passes `test`.
template <class Test> bool Near(const QImage& image, double x, double y, int radius, Test test)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(int(x) + dx, int(y) + dy);
            if (image.rect().contains(p) && test(image.pixel(p)))
                return true;
        }
    return false;
}

//! The frame, the curves through the report's rows and the legend, in `image`, where the
//! window's layout puts them, within `radius` pixels.
void ExpectTheDiagram(const QImage& image, const WindowRun& run, int radius, const char* what)
{
    const TGraph& g = run.diagram.Graph();
    SCOPED_TRACE(what);
    for (double y : {g.FrameTop + 40.0, (g.FrameTop + g.FrameBottom) / 2.0, g.FrameBottom - 5.0}) {
        EXPECT_TRUE(Near(image, g.FrameLeft, y, radius, Dark)) << "left edge at row " << y;
        EXPECT_TRUE(Near(image, g.FrameRight, y, radius, Dark)) << "right edge at row " << y;
    }
    EXPECT_TRUE(Near(image, (g.FrameLeft + g.FrameRight) / 2.0, g.FrameBottom, radius, Dark));
    // Rows where the two lines lie apart (near the pure components and the azeotrope the dew
    // line, drawn last, covers the boiling line).
    for (int row : {40, 50, 65, 80, 95}) {
        const TSimPoint& p = run.state.Points[std::size_t(row)];
        EXPECT_TRUE(Near(image, g.XToPixel(p.x), g.YToPixel(p.T), radius, Bluish))
            << "boiling line at row " << row;
        EXPECT_TRUE(Near(image, g.XToPixel(p.y), g.YToPixel(p.T), radius, Reddish))
            << "dew line at row " << row;
    }
}

QImage Rasterised(const QStringList& command, const QString& output)
{
    QProcess p;
    p.start(command.first(), command.mid(1));
    EXPECT_TRUE(p.waitForFinished(30000)) << command.first().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << command.first().toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return QImage(output);
}

} // namespace

TEST(DocumentDiagram, PaintedLikeTheWindowsDiagramWithLegendAndCaption)
{
    LocaleScope german("de_DE");
    const WindowRun run(MinimumAzeotrope);
    const QImage image = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points), 1);
    ExpectTheDiagram(image, run, 1, "painted");
    // The legend in the headroom: a blue and a red sample left of their names.
    const TGraph& g = run.diagram.Graph();
    bool blue = false, red = false;
    for (int y = g.FrameTop; y < g.FrameTop + 25; ++y)
        for (int x = g.FrameLeft + 5; x < g.FrameLeft + 200; ++x) {
            blue |= Bluish(image.pixel(x, y));
            red |= Reddish(image.pixel(x, y));
        }
    EXPECT_TRUE(blue && red) << "legend";
    // A caption line below the diagram.
    int ink = 0;
    for (int y = WindowDiagramHeight; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += Dark(image.pixel(x, y));
    EXPECT_GT(ink, 200) << "caption";
}

// A failed point leaves a gap in both curves; the window's raster joins across it.
TEST(DocumentDiagram, FailedPointsAreGaps)
{
    TInputData in = MinimumAzeotrope;
    in.T1 = 80;
    in.T2 = 90;
    in.Taz = 79;
    TPointTable points{};
    for (int i = 0; i < PointCount; ++i)
        points[std::size_t(i)] = {80 + 10 * i * 0.01, i * 0.01, std::min(1.0, i * 0.01 + 0.1)};
    points[50] = {0, 0.5, 0};
    const QImage image = PlotImage(BoilingPlot(in, points), 1);
    // Where the line would run through x = 0.5: nothing coloured between the neighbours.
    WindowRun layout(in);
    const TGraph& w = layout.diagram.Graph();
    EXPECT_FALSE(Near(image, w.XToPixel(0.5), w.YToPixel(85), 1, Bluish));
    EXPECT_FALSE(Near(image, w.XToPixel(0.6), w.YToPixel(85), 1, Reddish));
    EXPECT_TRUE(Near(image, w.XToPixel(0.4), w.YToPixel(84), 1, Bluish)) << "the line elsewhere";
    EXPECT_FALSE(Near(image, w.XToPixel(0.5), w.FrameBottom - 2, 2, Bluish)) << "no drop to 0";
}

// The files, opened by the programs users have: rsvg-convert and pdftoppm rasterise them at
// 96 dpi, and frame and curves lie within two pixels of the window's layout.
// The PDF's page names its colours' device spaces itself (Writer's export of a placed PDF
// keeps the drawing but not the page's named colour spaces); what is not a PDF as Qt writes it
// passes unchanged.
TEST(DocumentDiagram, PdfColoursNeedNoNamedColourSpace)
{
    const WindowRun run(MinimumAzeotrope);
    const QByteArray pdf = PlotPdf(BoilingPlot(MinimumAzeotrope, run.state.Points));
    EXPECT_TRUE(pdf.startsWith("%PDF-1.4\n"));
    EXPECT_TRUE(pdf.endsWith("%%EOF\n"));
    EXPECT_EQ(WithDeviceColourSpaces(pdf), pdf) << "nothing left to replace";
    for (const QByteArray& other :
         {QByteArray(), QByteArray("kein PDF"), pdf.left(pdf.size() / 2),
          QByteArray(pdf).replace("startxref\n", "startxref\n9")})
        EXPECT_EQ(WithDeviceColourSpaces(other), other);
}

TEST(DocumentDiagram, SvgAndPdfReadBackByRealClients)
{
    LocaleScope german("de_DE");
#ifdef _WIN32
    GTEST_SKIP() << "rsvg-convert and pdftoppm are Linux programs: under Wine, "
                    "tests/windows reads the Windows programs' files with them";
#endif
    const WindowRun run(MinimumAzeotrope);
    QTemporaryDir dir;
    const QString svg = dir.filePath("d.svg"), pdf = dir.filePath("d.pdf");
    {
        QFile f(svg);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlotSvg(BoilingPlot(MinimumAzeotrope, run.state.Points)));
    }
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlotPdf(BoilingPlot(MinimumAzeotrope, run.state.Points)));
    }
    const QImage fromSvg =
        Rasterised({"rsvg-convert", "-o", dir.filePath("svg.png"), svg}, dir.filePath("svg.png"));
    ASSERT_FALSE(fromSvg.isNull()) << "rsvg-convert (librsvg2-bin) is missing?";
    EXPECT_NEAR(fromSvg.width(), DocumentDiagramSize().width(), 1);
    ExpectTheDiagram(fromSvg, run, 2, "SVG through rsvg-convert");

    const QImage fromPdf =
        Rasterised({"pdftoppm", "-r", "96", "-png", "-singlefile", pdf, dir.filePath("pdf")},
                   dir.filePath("pdf.png"));
    ASSERT_FALSE(fromPdf.isNull()) << "pdftoppm (poppler-utils) is missing?";
    EXPECT_NEAR(fromPdf.width(), DocumentDiagramSize().width(), 1);
    ExpectTheDiagram(fromPdf, run, 2, "PDF through pdftoppm");
}

// Office programs insert a PNG at its resolution: 96 dpi times the scale.
TEST(DocumentDiagram, PngCarriesItsResolution)
{
    const WindowRun run(MinimumAzeotrope);
    for (int scale : {1, 2, 3}) {
        const QImage png = QImage::fromData(
            PlotPng(BoilingPlot(MinimumAzeotrope, run.state.Points), scale), "PNG");
        EXPECT_EQ(png.size(), DocumentDiagramSize() * scale);
        EXPECT_EQ(png.dotsPerMeterX(), DotsPerMetre(scale));
        EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 96.0 * scale, 0.1) << scale;
    }
}

// The program's own PNG writer, read back by libpng (through Qt's reader): every pixel as it
// was, for a picture of odd width with colours in every channel, at 1 × 1 and large; alpha is
// dropped (the pictures are opaque); the resolution in the file.
TEST(DocumentDiagram, OwnPngWriterReadsBackPixelForPixel)
{
    for (const QSize size : {QSize(1, 1), QSize(7, 3), QSize(1999, 301)}) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y) & 0xFF, (y * 11) & 0xFF, (x ^ y) & 0xFF));
        const QByteArray bytes = PngFile(image, 7559);
        EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage back = QImage::fromData(bytes, "PNG");
        ASSERT_EQ(back.size(), size);
        EXPECT_FALSE(back.hasAlphaChannel());
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
                  image.convertToFormat(QImage::Format_RGB32))
            << size.width() << " x " << size.height();
        EXPECT_EQ(back.dotsPerMeterX(), 7559);
        EXPECT_EQ(back.dotsPerMeterY(), 7559);
    }
    EXPECT_TRUE(PngFile(QImage(), 3780).isEmpty());
}

namespace {
bool Purple(QRgb c)
{
    return qRed(c) < 180 && qBlue(c) > qGreen(c) + 40 && qRed(c) > qGreen(c) + 20;
}
} // namespace

// Measured points: filled markers at (x, T), open ones at (y, T), over the curves, named in the
// legend; a point outside the frame is not drawn and the axes do not move for it. The PDF as
// pdftoppm reads it shows them too.
TEST(DocumentDiagram, MeasuredPointsAsMarkers)
{
    LocaleScope german("de_DE");
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    TDiagramExtras extras;
    extras.Markers = {{0.3, 85, false}, {0.6, 90, true}, {0.5, 120, false}};
    const QImage image = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points, extras), 1);
    const QImage plain = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points), 1);
    EXPECT_TRUE(Near(image, g.XToPixel(0.3) + 0.5, g.YToPixel(85) + 0.5, 0, Purple)) << "filled";
    EXPECT_TRUE(Near(image, g.XToPixel(0.6) + 0.5 + 3, g.YToPixel(90) + 0.5, 1, Purple)) << "ring";
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.6) + 0.5), int(g.YToPixel(90) + 0.5)), qRgb(255, 255, 255))
        << "open";
    // Nothing purple above the frame's top (the point at 120 °C), the frame where it was.
    for (int y = 0; y < g.FrameTop; ++y)
        for (int x = g.FrameLeft + 200; x < g.FrameRight; ++x)
            ASSERT_FALSE(Purple(image.pixel(x, y))) << x << "," << y;
    ExpectTheDiagram(image, run, 1, "with markers");
    // The legend names them; without markers it does not.
    const QString svg =
        QString::fromUtf8(PlotSvg(BoilingPlot(MinimumAzeotrope, run.state.Points, extras)));
    EXPECT_TRUE(svg.contains(QStringLiteral("Messwerte Siedelinie")));
    EXPECT_TRUE(svg.contains(QStringLiteral("Messwerte Taulinie")));
    EXPECT_FALSE(QString::fromUtf8(PlotSvg(BoilingPlot(MinimumAzeotrope, run.state.Points)))
                     .contains(QStringLiteral("Messwerte")));
    EXPECT_FALSE(svg.contains(QStringLiteral("(angepasst)")));
    TDiagramExtras fitted = extras;
    fitted.FittedCurves = run.state.Points;
    const QString withFit =
        QString::fromUtf8(PlotSvg(BoilingPlot(MinimumAzeotrope, run.state.Points, fitted)));
    EXPECT_TRUE(withFit.contains(QStringLiteral("Siedelinie (angepasst)")));
    EXPECT_TRUE(withFit.contains(QStringLiteral("Taulinie (angepasst)")));
    int legendPurple = 0;
    for (int y = g.FrameTop; y < g.FrameTop + 25; ++y)
        for (int x = g.FrameLeft; x < g.FrameRight; ++x)
            legendPurple += Purple(image.pixel(x, y)) && !Purple(plain.pixel(x, y));
    EXPECT_GT(legendPurple, 20) << "legend symbols";
#ifdef _WIN32
    return; // pdftoppm is a Linux program (tests/windows reads the Windows files with it)
#endif

    QTemporaryDir dir;
    const QString pdf = dir.filePath("d.pdf");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PlotPdf(BoilingPlot(MinimumAzeotrope, run.state.Points, extras)));
    }
    const QImage fromPdf =
        Rasterised({"pdftoppm", "-r", "96", "-png", "-singlefile", pdf, dir.filePath("pdf")},
                   dir.filePath("pdf.png"));
    ASSERT_FALSE(fromPdf.isNull());
    EXPECT_TRUE(Near(fromPdf, g.XToPixel(0.3) + 0.5, g.YToPixel(85) + 0.5, 1, Purple));
}

// A point left out of the fit stays in the picture, grey (#9E9E9E), and the legend says what
// grey means; the points used stay purple.
TEST(DocumentDiagram, PointsLeftOutAreGrey)
{
    LocaleScope german("de_DE");
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    TDiagramExtras extras;
    extras.Markers = {{0.3, 85, false, false}, {0.7, 88, false, true}};
    const QImage image = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points, extras), 1);
    EXPECT_TRUE(Near(image, g.XToPixel(0.3) + 0.5, g.YToPixel(85) + 0.5, 0, Purple)) << "used";
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.7) + 0.5), int(g.YToPixel(88) + 0.5)),
              qRgb(0x9E, 0x9E, 0x9E))
        << "left out";
    const QString svg =
        QString::fromUtf8(PlotSvg(BoilingPlot(MinimumAzeotrope, run.state.Points, extras)));
    EXPECT_TRUE(svg.contains(QStringLiteral("Messwerte Siedelinie")));
    EXPECT_TRUE(svg.contains(QStringLiteral("nicht verwendet")));
}

namespace {

//! Ink along a line through `rows` (at (r.*composition, r.T + shift) of rows 10 … 90) that
//! passes `test` within a pixel, at points 0,5 px apart: the share of points inked, and the
//! gaps — the times the ink stops for at least 1,5 px and starts again.
struct TInk
{
    double share = 0;
    int gaps = 0;
};

template <class Test>
TInk InkAlong(const QImage& image, const TGraph& g, const TPointTable& rows,
              double TSimPoint::*composition, double shift, Test test)
{
    int samples = 0, inked = 0, gaps = 0, blank = 0;
    for (int i = 10; i < 90; ++i) {
        const TSimPoint& a = rows[std::size_t(i)];
        const TSimPoint& b = rows[std::size_t(i + 1)];
        const QPointF from(g.XToPixel(a.*composition) + 0.5, g.YToPixel(a.T + shift) + 0.5);
        const QPointF to(g.XToPixel(b.*composition) + 0.5, g.YToPixel(b.T + shift) + 0.5);
        const int steps = std::max(1, int(QLineF(from, to).length() * 2));
        for (int k = 0; k < steps; ++k) {
            const QPointF p = from + (to - from) * (double(k) / steps);
            ++samples;
            if (Near(image, p.x(), p.y(), 1, test)) {
                ++inked;
                gaps += inked > 1 && blank >= 3;
                blank = 0;
            } else {
                ++blank;
            }
        }
    }
    return {double(inked) / samples, gaps};
}

//! Fitted lines for the picture: the run's own rows 3 K higher, a table made for the test.
TDiagramExtras ThreeKelvinHigher(const TPointTable& rows)
{
    TPointTable fitted = rows;
    for (TSimPoint& p : fitted)
        p.T += 3;
    TDiagramExtras extras;
    extras.FittedCurves = fitted;
    return extras;
}

bool DarkCyan(QRgb c)
{
    return qRed(c) < 120 && qGreen(c) > 60 && qBlue(c) > 60 && std::abs(qGreen(c) - qBlue(c)) < 40 &&
           qGreen(c) < 200;
}

} // namespace

// The fitted lines, here the run's own rows 3 K higher (a table made for the test, not by the
// fit): both drawn, both dashed — in the window's raster (dark cyan over its cyan curves) and
// in the picture for documents (the run's colours). A solid line would show ink all along.
TEST(DocumentDiagram, FittedLinesAreDashedInTheWindowAndInDocuments)
{
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    const TDiagramExtras extras = ThreeKelvinHigher(run.state.Points);

    QImage window = run.diagram.Bitmap().Image().copy();
    {
        QPainter painter(&window);
        PaintWindowOverlays(painter, g, extras);
    }
    const QImage document = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points, extras), 1);
    for (double TSimPoint::*line : {&TSimPoint::x, &TSimPoint::y}) {
        const bool boiling = line == &TSimPoint::x;
        SCOPED_TRACE(boiling ? "boiling line" : "dew line");
        // A dash of 6 px every 10,5 px: a gap every 10 px along 80 rows; a solid line has none
        // but where another line crosses it.
        const TInk inWindow = InkAlong(window, g, run.state.Points, line, 3, DarkCyan);
        EXPECT_GT(inWindow.share, 0.3) << "drawn in the window";
        EXPECT_GT(inWindow.gaps, 10) << "dashed in the window";
        EXPECT_LT(InkAlong(run.diagram.Bitmap().Image(), g, run.state.Points, line, 3, DarkCyan).share,
                  0.05)
            << "nothing there without the fit";
        const TInk inDocument = boiling ? InkAlong(document, g, run.state.Points, line, 3, Bluish)
                                        : InkAlong(document, g, run.state.Points, line, 3, Reddish);
        EXPECT_GT(inDocument.share, 0.3) << "drawn in the document";
        EXPECT_GT(inDocument.gaps, 10) << "dashed in the document";
        const TInk own = boiling ? InkAlong(document, g, run.state.Points, line, 0, Bluish)
                                 : InkAlong(document, g, run.state.Points, line, 0, Reddish);
        EXPECT_LT(own.gaps, 5) << "the run's own line solid";
    }
}

// The window's picture gains a legend once points or fitted lines are drawn over it — on a white
// box with a grey border at the frame's top left: the model's cyan line, the fitted dark-cyan
// dashes, then the markers — and stays the run's own picture without them.
TEST(DocumentDiagram, TheWindowsLegendExplainsWhatIsDrawnOverTheRun)
{
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    auto painted = [&](const TDiagramExtras& extras) {
        QImage window = run.diagram.Bitmap().Image().copy();
        QPainter painter(&window);
        PaintWindowOverlays(painter, g, extras);
        painter.end();
        return window;
    };
    EXPECT_EQ(painted({}), run.diagram.Bitmap().Image()) << "no legend on the run alone";

    TDiagramExtras extras = ThreeKelvinHigher(run.state.Points);
    extras.Markers = {{0.3, 79, false}};
    const QImage window = painted(extras);
    // The box's left border, grey, from the frame's top down.
    const int borderX = g.FrameLeft + 5;
    EXPECT_EQ(window.pixel(borderX, g.FrameTop + 8), QColor::fromRgba(Palette::Grid).rgb());
    // The first row of entries: the row with the most pure cyan between the box's border and
    // the first entry's text.
    int row = -1, most = 0;
    for (int y = g.FrameTop; y < g.FrameTop + 25; ++y) {
        int cyan = 0;
        for (int x = borderX; x < borderX + 40; ++x)
            cyan += window.pixel(x, y) == qRgb(0, 255, 255);
        if (cyan > most) {
            most = cyan;
            row = y;
        }
    }
    ASSERT_GE(row, 0);
    EXPECT_GE(most, 18) << "the model's line, 20 px";
    int darkCyan = 0, runs = 0;
    bool inRun = false;
    for (int x = borderX + 40; x < g.FrameRight; ++x) {
        const bool ink = DarkCyan(window.pixel(x, row));
        darkCyan += ink;
        runs += ink && !inRun;
        inRun = ink;
    }
    EXPECT_GE(darkCyan, 8) << "the fitted line's symbol";
    EXPECT_GE(runs, 2) << "dashed";
    int purple = 0;
    for (int y = g.FrameTop; y < g.FrameTop + 40; ++y)
        for (int x = borderX; x < g.FrameRight; ++x)
            purple += window.pixel(x, y) == QColor::fromRgba(Palette::Marker).rgb();
    EXPECT_GT(purple, 10) << "the marker's symbol";

    // Markers alone: the box, with no line symbol.
    TDiagramExtras markersOnly;
    markersOnly.Markers = extras.Markers;
    const QImage withMarkers = painted(markersOnly);
    EXPECT_EQ(withMarkers.pixel(borderX, g.FrameTop + 8), QColor::fromRgba(Palette::Grid).rgb());
    int cyan = 0;
    for (int x = borderX; x < borderX + 40; ++x)
        cyan += withMarkers.pixel(x, row) == qRgb(0, 255, 255);
    EXPECT_EQ(cyan, 0);
}

// The legend's line symbols: the run's boiling line solid, the fitted one dashed — the two
// dark-blue symbols of the legend's band, left to right: one unbroken run of ink, then several.
TEST(DocumentDiagram, LegendShowsTheFittedLineDashed)
{
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    const TDiagramExtras extras = ThreeKelvinHigher(run.state.Points);
    const QImage image = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points, extras), 1);
    // The row through the middle of the blue symbols: the one with the most blue in the band.
    int row = -1, most = 0;
    for (int y = g.FrameTop; y < g.FrameTop + 25; ++y) {
        int blue = 0;
        for (int x = g.FrameLeft; x < g.FrameRight; ++x)
            blue += Bluish(image.pixel(x, y));
        if (blue > most) {
            most = blue;
            row = y;
        }
    }
    ASSERT_GE(row, 0);
    // Runs of blue along that row, and where they stand.
    std::vector<std::pair<int, int>> runs;
    for (int x = g.FrameLeft; x < g.FrameRight; ++x)
        if (Bluish(image.pixel(x, row))) {
            if (runs.empty() || runs.back().second < x - 1)
                runs.push_back({x, x});
            else
                runs.back().second = x;
        }
    ASSERT_GE(runs.size(), 3u);
    EXPECT_GE(runs[0].second - runs[0].first, 17) << "the run's line: one stroke of 20 px";
    // The fitted line's symbol: the runs after the first, within 20 px of the second's start.
    int strokes = 0;
    for (std::size_t k = 1; k < runs.size() && runs[k].first < runs[1].first + 21; ++k)
        ++strokes;
    EXPECT_GE(strokes, 2) << "the fitted line's symbol dashed";
}

// The legend's marker symbols: filled for the boiling line's points, open (white inside) for
// the dew line's, left to right in that order in the headroom above the frame's ticks.
TEST(DocumentDiagram, LegendMarkersFilledForBoilingOpenForDew)
{
    LocaleScope german("de_DE");
    const WindowRun run(MinimumAzeotrope);
    const TGraph& g = run.diagram.Graph();
    TDiagramExtras extras;
    extras.Markers = {{0.3, 80, false}, {0.6, 80, true}}; // low in the frame, below the legend
    const QImage image = PlotImage(BoilingPlot(MinimumAzeotrope, run.state.Points, extras), 1);
    // The purple columns of the legend's band, in runs: one run a symbol.
    std::vector<std::pair<int, int>> symbols;
    for (int x = g.FrameLeft; x < g.FrameRight; ++x) {
        bool purple = false;
        for (int y = g.FrameTop; y < g.FrameTop + 25; ++y)
            purple = purple || Purple(image.pixel(x, y));
        if (purple && (symbols.empty() || symbols.back().second < x - 1))
            symbols.push_back({x, x});
        else if (purple)
            symbols.back().second = x;
    }
    ASSERT_EQ(symbols.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const int cx = (symbols[k].first + symbols[k].second) / 2;
        int top = -1, bottom = -1;
        for (int y = g.FrameTop; y < g.FrameTop + 25; ++y)
            if (Purple(image.pixel(cx, y))) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        const QRgb centre = image.pixel(cx, (top + bottom) / 2);
        if (k == 0)
            EXPECT_TRUE(Purple(centre)) << "the boiling line's points: filled";
        else
            EXPECT_EQ(centre, qRgb(255, 255, 255)) << "the dew line's points: open";
    }
}

