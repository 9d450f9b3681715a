// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a diagram shows over the run's curves: the measured points, a small circle each, filled
// for a boiling point (x, T), open for a dew point (y, T), in one colour of their own; and the
// boiling and dew lines of fitted van Laar coefficients, dashed. Only what lies inside the
// frame is drawn; the axes never stretch for it.

#include "diagram/Graph.h"
#include "diagram/Palette.h"
#include "measured/Comparison.h"
#include "measured/PointActivity.h"
#include "simulation/SimulationTypes.h"

#include <QImage>
#include <QPen>

#include <atomic>
#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QColor;
class QPainter;
class QPointF;
QT_END_NAMESPACE

namespace velmarin {

//! A marker of the diagram: a boiling point (x, T) filled, a dew point (y, T) open.
struct TMarker
{
    double composition = 0;
    double T = 0; //!< at p0 [°C]
    bool dew = false;
    bool leftOut = false; //!< not used for the fit: drawn grey
};
std::vector<TMarker> Markers(const TMeasuredPoints& points, const TComparison& comparison);
//! The same at the temperatures as measured, none brought to p0.
std::vector<TMarker> MeasuredMarkers(const TMeasuredPoints& points);
//! The x-y diagram's markers: each point with x and y at (x, y), filled.
std::vector<TMarker> PairMarkers(const std::vector<TPointActivity>& points);
//! The activity coefficients' markers: (x, γ1) filled, (x, γ2) open.
std::vector<TMarker> GammaMarkers(const std::vector<TPointActivity>& points);

//! Van Laar coefficients in decadic form.
struct TCoefficients
{
    double A12 = 0, A21 = 0;
};

//! What a picture shows beside the run's two curves.
struct TDiagramExtras
{
    std::vector<TMarker> Markers; //!< the measured points, at p0
    //! The rows of fitted van Laar coefficients, drawn dashed beside the run's curves.
    std::optional<TPointTable> FittedCurves;
    //! The points with x and y, for the x-y and activity views.
    std::vector<TPointActivity> Pairs;
    //! The fitted coefficients, for the activity view's dashed curves.
    std::optional<TCoefficients> Fitted;
    //! The rows of the ideal mixture (Raoult's law), drawn dotted beside the run's curves in
    //! every view, where the student asks for them.
    std::optional<TPointTable> IdealCurves;
    //! The day's air pressure [mbar], and the points at the temperatures measured there, for
    //! the view at that pressure.
    std::optional<double> DayPressure;
    std::vector<TMarker> MeasuredMarkers;
};

constexpr double MarkerRadius = 3.5; //!< [px]

//! The ranges of the graph's frame, where markers are drawn.
TFrameRange FrameRange(const TGraph& graph);

//! Draws the markers inside the frame of `graph` (in the graph's pixels).
//! `cancel`, when another thread sets it, ends the painting early (thousands of markers take a
//! while at a printer's resolution).
void PaintMarkers(QPainter& painter, const TGraph& graph, const std::vector<TMarker>& markers,
                  const std::atomic<bool>* cancel = nullptr);

//! One marker's symbol centred at `centre`, for the plot and the legend alike.
void PaintMarkerSymbol(QPainter& painter, const QPointF& centre, bool open,
                       unsigned colour = Palette::Marker);

//! The fitted lines' dashes, for the plot and the legend alike.
QPen FittedLinePen(const QColor& colour);
//! The ideal mixture's dots, the same way.
QPen IdealLinePen(const QColor& colour);

//! Over the window's picture (in the window, its PNG): the fitted lines, then the markers,
//! and a legend where there are any.
//! `cancel` as PaintMarkers takes it.
void PaintWindowOverlays(QPainter& painter, const TGraph& graph, const TDiagramExtras& extras,
                         const std::atomic<bool>* cancel = nullptr);

//! The window's picture with its overlays, kept between repaints: thousands of markers are
//! painted once, not at every move of the reading cursor. Painted anew when the bitmap has
//! changed (its cache key), the size or pixel ratio differs, or after Invalidate().
//! Up to this many markers a picture is painted where it is asked for (a few milliseconds);
//! the window paints one with more beside its thread.
constexpr std::size_t MarkersPaintedAtOnce = 1000;

class TOverlaidPicture
{
public:
    //! The extras changed (or the bitmap, where its owner knows it first).
    void Invalidate() { valid_ = false; }
    //! `bitmap` at the top-left corner of `background` filling `pixels` device pixels at
    //! `ratio`, the overlays of `extras` over it, as PaintWindowOverlays paints them.
    const QImage& Picture(const QImage& bitmap, const TGraph& graph, const TDiagramExtras& extras,
                          QSize pixels, qreal ratio, const QColor& background);
    //! The picture kept is that of `bitmap` at this size and ratio, extras unchanged since.
    bool Current(const QImage& bitmap, QSize pixels, qreal ratio) const;
    //! The same picture painted anew, on any thread; `cancel` ends it early (an unfinished
    //! picture, for the caller to drop).
    static QImage Painted(const QImage& bitmap, const TGraph& graph, const TDiagramExtras& extras,
                          QSize pixels, qreal ratio, const QColor& background,
                          const std::atomic<bool>* cancel = nullptr);
    //! Keeps `picture`, painted elsewhere from the bitmap of `bitmapKey`, as the current one.
    void Keep(QImage picture, qint64 bitmapKey);

private:
    QImage picture_;
    bool valid_ = false;
    qint64 bitmapKey_ = 0;
};

struct TPlot;
//! That legend's entries, as a plot without curves: nothing where the extras are empty.
TPlot WindowLegend(const TDiagramExtras& extras);

} // namespace velmarin
