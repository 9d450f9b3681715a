// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceMixtures.h"
#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Overlays.h"
#include "diagram/PngFile.h"
#include "diagram/Views.h"
#include "simulation/Sweep.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <vector>

using namespace velmarin;

namespace {

//! Remembers the curve points of a run so that the drawing can be timed alone.
struct PointRecorder : SweepListener
{
    std::vector<TSimPoint> plotted;
    void PlotPoint(double t, double x, double y) override { plotted.push_back({t, x, y}); }
};

//! DrawAxes and the PlotPoint calls of the minimum azeotrope's run, at the device pixel ratio
//! given as the benchmark's argument.
void DrawAxesAndCurves(benchmark::State& s)
{
    PointRecorder recorder;
    TSimulationState state;
    RunSweep(testing::MinimumAzeotrope, state, recorder);
    TDiagram diagram;
    SetUpWindowDiagram(diagram, double(s.range(0)));
    for (auto _ : s) {
        TDiagramListener listener(diagram);
        listener.BeginUpdate();
        listener.DrawAxes(0, 1, 78.2, 100);
        listener.StartPen(78.3);
        for (const TSimPoint& p : recorder.plotted)
            listener.PlotPoint(p.T, p.x, p.y);
        listener.EndUpdate();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DrawAxesAndCurves)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

//! The window's diagram of the minimum azeotrope at the scale given as the argument, drawn once.
QImage WindowDiagramImage(int scale)
{
    TSimulationState state;
    TDiagram diagram;
    SetUpWindowDiagram(diagram, scale);
    TDiagramListener listener(diagram);
    RunSweep(testing::MinimumAzeotrope, state, listener);
    return diagram.Bitmap().Image();
}

//! The picture as PNG bytes: the program's own writer against Qt's general one (what the
//! program used before), on the same image.
void PngOwnWriter(benchmark::State& s)
{
    const QImage image = WindowDiagramImage(int(s.range(0)));
    std::size_t bytes = 0;
    for (auto _ : s)
        bytes = std::size_t(PngFile(image, DotsPerMetre(int(s.range(0)))).size());
    s.counters["bytes"] = double(bytes);
}
BENCHMARK(PngOwnWriter)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void PngQtWriter(benchmark::State& s)
{
    const QImage image = WindowDiagramImage(int(s.range(0)));
    std::size_t bytes = 0;
    for (auto _ : s) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        bytes = std::size_t(out.size());
    }
    s.counters["bytes"] = double(bytes);
}
BENCHMARK(PngQtWriter)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

//! A repaint of the window's diagram under 10 000 measured points at the device pixel ratio
//! given as the argument. Markers: the picture with its markers painted anew, as every repaint
//! did before the picture was kept (and as it still is once when the points change). Kept: the
//! repaint now, which copies the kept picture.
struct RepaintFixture
{
    TSimulationState state;
    TDiagram diagram;
    TDiagramExtras extras;
    QSize pixels;
    qreal ratio;
    explicit RepaintFixture(int scale) : ratio(scale)
    {
        SetUpWindowDiagram(diagram, scale);
        TDiagramListener listener(diagram);
        RunSweep(testing::MinimumAzeotrope, state, listener);
        for (int i = 0; i < 10000; ++i) {
            const double x = 0.02 + 0.96 * i / 10000;
            extras.Markers.push_back({x, 78 + 3 * x, i % 2 == 1, false});
        }
        pixels = QSize(WindowDiagramWidth, WindowDiagramHeight) * scale;
    }
};

void RepaintTenThousandMarkers(benchmark::State& s)
{
    RepaintFixture f(int(s.range(0)));
    TOverlaidPicture picture;
    for (auto _ : s) {
        picture.Invalidate();
        benchmark::DoNotOptimize(picture.Picture(f.diagram.Bitmap().Image(), f.diagram.Graph(),
                                                 f.extras, f.pixels, f.ratio, Qt::white));
    }
}
BENCHMARK(RepaintTenThousandMarkers)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void RepaintTenThousandMarkersKept(benchmark::State& s)
{
    RepaintFixture f(int(s.range(0)));
    TOverlaidPicture picture;
    QImage window(f.pixels, QImage::Format_ARGB32_Premultiplied);
    window.setDevicePixelRatio(f.ratio);
    for (auto _ : s) {
        QPainter painter(&window);
        painter.drawImage(QPoint(0, 0),
                          picture.Picture(f.diagram.Bitmap().Image(), f.diagram.Graph(), f.extras,
                                          f.pixels, f.ratio, Qt::white));
    }
}
BENCHMARK(RepaintTenThousandMarkersKept)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

//! What the window's picture says it draws, made on the window's thread after a run and each
//! view change: the most points a table holds, with x and y, in the γ view (their γ computed).
void DescriptionOfTheMostPoints(benchmark::State& s)
{
    TMeasuredPoints points;
    for (int i = 0; i < MaxMeasuredPoints; ++i) {
        const double x = 0.0001 + 0.9998 * i / MaxMeasuredPoints;
        points.push_back({x, x * 0.8, 80.0, std::nullopt});
    }
    for (auto _ : s)
        benchmark::DoNotOptimize(DrawnText(
            DrawnFacts(TView::Activity, testing::MinimumAzeotrope, points, std::nullopt, true)));
}
BENCHMARK(DescriptionOfTheMostPoints)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
