// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/Views.h"

#include "diagram/DocumentDiagram.h"
#include "simulation/Equilibrium.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"
#include "texts/PictureTexts.h"
#include "texts/SpokenTexts.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace velmarin {

namespace {

QString Coefficients(const TSimulationState& run)
{
    return CoefficientsCaption(FixedNumberText(run.A12, 6), FixedNumberText(run.A21, 6));
}

//! The guide at zero that deviations stand about.
TPlotSeries ZeroLine()
{
    TPlotSeries zero;
    zero.colour = Palette::Guide;
    zero.style = TPlotSeries::Guide;
    zero.points = {{0, 0}, {1, 0}};
    return zero;
}

} // namespace

QString ViewCaption(TView view)
{
    const TPictureWords& words = PictureWords();
    switch (view) {
    case TView::Equilibrium:
        return words.equilibriumTitle;
    case TView::Activity:
        return words.activityTitle;
    case TView::DayPressure:
        return words.dayPressureTitle;
    case TView::LgActivity:
        return words.lgActivityTitle;
    case TView::Boiling: break;
    }
    return words.boilingTitle;
}

const char* ViewKey(TView view)
{
    switch (view) {
    case TView::Equilibrium: return "xy";
    case TView::Activity: return "gamma";
    case TView::DayPressure:
        return "txy-tag";
    case TView::LgActivity:
        return "lggamma";
    case TView::Boiling: break;
    }
    return "txy";
}

TPlot ViewPlot(TView view, const TInputData& in, const TSimulationState& run,
               const TDiagramExtras& extras)
{
    if (view == TView::Boiling)
        return BoilingPlot(in, run.Points, extras);
    const TPictureWords& words = PictureWords();
    if (view == TView::DayPressure) {
        // The model's lines where the day's pressure puts them, the points where they were
        // measured: nothing brought to p0. Without a day's pressure, the mask's.
        TInputData day = in;
        day.P0 = extras.DayPressure.value_or(in.P0);
        TDiagramExtras measured;
        measured.Markers = extras.MeasuredMarkers;
        if (extras.IdealCurves) // at the pressure this view draws
            measured.IdealCurves = IdealRows(in, day.P0);
        TPlot plot = BoilingPlot(day, DayPressureRows(in, extras), measured);
        plot.title = ViewCaption(view);
        // The temperature axis spans the lines and the points at that pressure.
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (const TPlotSeries& s : plot.series)
            for (const QPointF& p : s.points)
                if (std::isfinite(p.y())) {
                    low = std::min(low, p.y());
                    high = std::max(high, p.y());
                }
        for (const TMarker& m : plot.markers) {
            low = std::min(low, m.T);
            high = std::max(high, m.T);
        }
        if (low < high) {
            plot.yMin = std::floor(low);
            plot.yMax = std::ceil(high);
        }
        plot.caption = DayPressureCaption(GeneralNumberText(day.P0), GeneralNumberText(in.P0),
                                          extras.DayPressure.has_value());
        return plot;
    }
    TPlot plot;
    plot.title = ViewCaption(view);
    plot.xTitle = words.compositionAxis;
    if (view == TView::Equilibrium) {
        plot.yTitle = words.vapourAxis;
        TPlotSeries diagonal;
        diagonal.colour = Palette::Guide;
        diagonal.style = TPlotSeries::Guide;
        diagonal.points = {{0, 0}, {1, 1}};
        // With a fitted curve beside it, each says which coefficients it uses.
        plot.series = {diagonal,
                       RowSeries(run.Points, &TSimPoint::x, &TSimPoint::y,
                                 extras.FittedCurves ? words.equilibriumCurve + words.ofAzeotrope
                                                     : words.equilibriumCurve,
                                 Palette::BoilingLine, TPlotSeries::Solid)};
        if (extras.FittedCurves)
            plot.series.push_back(RowSeries(*extras.FittedCurves, &TSimPoint::x, &TSimPoint::y,
                                            words.equilibriumCurve + words.ofFit,
                                            Palette::BoilingLine, TPlotSeries::Dashed));
        if (extras.IdealCurves)
            plot.series.push_back(RowSeries(*extras.IdealCurves, &TSimPoint::x, &TSimPoint::y,
                                            words.equilibriumCurve + words.ofIdeal,
                                            Palette::BoilingLine, TPlotSeries::Dotted));
        plot.markers = PairMarkers(extras.Pairs);
        plot.filledMarkers = words.measuredPairs;
        plot.caption = EquilibriumCaption(GeneralNumberText(in.X2az));
        return plot;
    }
    // γ, or its logarithm: the van Laar form itself, finite near a pole.
    const bool lg = view == TView::LgActivity;
    plot.yTitle = lg ? words.lgActivityAxis : words.activityAxis;
    const bool fitted = extras.Fitted.has_value();
    plot.yMin = HUGE_VAL;
    plot.yMax = -HUGE_VAL;
    // γ1 and γ2 of one pair of coefficients, solid or dashed; `ranged`: the axis spans them.
    auto curves = [&](const std::vector<TActivityRow>& rows, const QString& suffix,
                      TPlotSeries::Style style, bool ranged) {
        TPlotSeries g1, g2;
        const QString lgOf = lg ? QStringLiteral("lg ") : QString();
        g1.name = lgOf + words.gamma1 + suffix;
        g1.colour = Palette::BoilingLine;
        g2.name = lgOf + words.gamma2 + suffix;
        g2.colour = Palette::DewLine;
        g1.style = g2.style = style;
        for (const TActivityRow& r : rows) {
            const double v1 = lg ? r.lgGamma1 : r.gamma1, v2 = lg ? r.lgGamma2 : r.gamma2;
            g1.points.push_back({r.x, v1});
            g2.points.push_back({r.x, v2});
            if (ranged && std::isfinite(v1) && std::isfinite(v2)) {
                plot.yMin = std::min({plot.yMin, v1, v2});
                plot.yMax = std::max({plot.yMax, v1, v2});
            }
        }
        plot.series.push_back(g1);
        plot.series.push_back(g2);
    };
    curves(ActivityRows(in), fitted ? words.ofAzeotrope : QString(), TPlotSeries::Solid, true);
    if (fitted) {
        // Coefficients of opposite signs have a pole between the ends: the axis does not
        // follow it.
        const TCoefficients& f = *extras.Fitted;
        curves(ActivityRows(f.A12, f.A21), words.ofFit, TPlotSeries::Dashed,
               (f.A12 >= 0) == (f.A21 >= 0));
    }
    if (!(plot.yMin <= plot.yMax) || !std::isfinite(plot.yMax) || plot.yMin == plot.yMax) {
        plot.yMin = lg ? -1 : 0;
        plot.yMax = std::isfinite(plot.yMax) && plot.yMax > 0 ? plot.yMax * 2 : lg ? 1 : 2;
    }
    if (lg) {
        // lg γ = 0 is the ideal mixture: the line every curve is read against.
        plot.series.insert(plot.series.begin(), ZeroLine());
        plot.yMin = std::min(plot.yMin, 0.0);
        plot.yMax = std::max(plot.yMax, 0.0);
    }
    if (extras.IdealCurves) {
        // The ideal mixture: γ1 = γ2 = 1 throughout.
        TPlotSeries ideal;
        ideal.name = lg ? words.lgGammaIdeal : words.gammaIdeal;
        ideal.colour = Palette::Guide;
        ideal.style = TPlotSeries::Dotted;
        ideal.points = {{0, lg ? 0.0 : 1.0}, {1, lg ? 0.0 : 1.0}};
        plot.series.push_back(ideal);
        plot.yMin = std::min(plot.yMin, lg ? 0.0 : 1.0);
    }
    plot.markers = GammaMarkers(extras.Pairs);
    if (lg)
        for (TMarker& m : plot.markers)
            m.T = m.T > 0 ? std::log10(m.T) : qQNaN();
    // A measured γ below the curves (a γ2 of 0,981 where the model's is above 1) is drawn: the
    // axis reaches down to it, never below zero. Upwards it follows the curves alone, so that
    // one wild point cannot squeeze them flat.
    for (const TMarker& m : plot.markers)
        if (std::isfinite(m.T) && (lg || m.T >= 0) && m.T < plot.yMin)
            plot.yMin = m.T;
    plot.filledMarkers = lg ? words.lgGamma1Measured : words.gamma1Measured;
    plot.openMarkers = lg ? words.lgGamma2Measured : words.gamma2Measured;
    // Both pairs in one line of the picture's width: four decimals (the data files hold six).
    plot.caption =
        fitted ? BothCoefficientsCaption(FixedNumberText(run.A12, 4), FixedNumberText(run.A21, 4),
                                         FixedNumberText(extras.Fitted->A12, 4),
                                         FixedNumberText(extras.Fitted->A21, 4))
               : Coefficients(run);
    return plot;
}

TPointTable DayPressureRows(const TInputData& in, const TDiagramExtras& extras)
{
    return RowsAtPressure(in, extras.DayPressure.value_or(in.P0));
}

TPlot CalibrationPlot(const TCalibration& cal, const std::vector<double>& nD)
{
    const TPictureWords& words = PictureWords();
    TPlot plot;
    plot.title = words.calibrationTitle;
    plot.xTitle = words.compositionAxis;
    plot.yTitle = words.refractiveAxis;
    TPlotSeries curve;
    curve.name = words.calibrationCurve;
    curve.colour = Palette::BoilingLine;
    plot.yMin = HUGE_VAL;
    plot.yMax = -HUGE_VAL;
    for (int i = 0; i < PointCount; ++i) {
        const double x = GridComposition(i);
        const double n = cal.Value(x);
        curve.points.push_back({x, n});
        plot.yMin = std::min(plot.yMin, n);
        plot.yMax = std::max(plot.yMax, n);
    }
    plot.series = {curve};
    for (std::size_t i = 0; i < cal.x.size() && i < nD.size(); ++i) {
        plot.markers.push_back({cal.x[i], nD[i], false, false});
        plot.yMin = std::min(plot.yMin, nD[i]);
        plot.yMax = std::max(plot.yMax, nD[i]);
    }
    if (!(plot.yMax > plot.yMin)) { // a flat line: a span to scale by
        plot.yMin -= 0.001;
        plot.yMax += 0.001;
    }
    plot.filledMarkers = words.standards;
    plot.caption =
        CalibrationCaption(cal.degree, int(cal.x.size()), FixedNumberText(cal.residualSD, 6));
    return plot;
}

TPlot StandardDeviationPlot(const TCalibration& cal)
{
    const TPictureWords& words = PictureWords();
    TPlot plot;
    plot.title = words.standardDeviationsTitle;
    plot.xTitle = words.compositionAxis;
    plot.yTitle = words.refractiveDeviationAxis;
    plot.series = {ZeroLine()};
    constexpr double Unit = 1e-4;
    double largest = 0;
    for (std::size_t i = 0; i < cal.x.size() && i < cal.residuals.size(); ++i) {
        plot.markers.push_back({cal.x[i], cal.residuals[i] / Unit, false, false});
        largest = std::max(largest, std::fabs(cal.residuals[i] / Unit));
    }
    // A unit of the refractometer's last decimal at least.
    const double half = std::max(largest * 1.1, 1.0);
    plot.yMin = -half;
    plot.yMax = half;
    plot.filledMarkers = words.standards;
    plot.caption = StandardDeviationsCaption();
    return plot;
}

TPlot DeviationPlot(const TMeasuredPoints& points, const TComparison& comparison,
                    const std::vector<TModelDeviation>* fitted)
{
    const TPictureWords& words = PictureWords();
    TPlot plot;
    plot.title = words.deviationsTitle;
    plot.xTitle = words.compositionAxis;
    plot.yTitle = words.deviationAxis;
    plot.series = {ZeroLine()};
    double largest = 0;
    for (std::size_t i = 0; i < points.size() && i < comparison.rows.size(); ++i) {
        const TMeasuredPoint& p = points[i];
        const double at = p.x ? *p.x : *p.y;
        auto mark = [&](const std::optional<double>& dT, bool open) {
            if (!dT || !std::isfinite(*dT))
                return;
            plot.markers.push_back({at, *dT, open, !p.used});
            largest = std::max(largest, std::fabs(*dT));
        };
        mark(comparison.rows[i].dT, false);
        if (fitted && i < fitted->size())
            mark((*fitted)[i].dT, true);
    }
    // A tenth of a kelvin at least: the scale of a thermometer's reading.
    const double half = std::max(largest * 1.1, 0.1);
    plot.yMin = -half;
    plot.yMax = half;
    plot.filledMarkers = fitted ? words.deviation + words.ofAzeotrope : words.deviation;
    plot.openMarkers = words.deviation + words.ofFit;
    plot.caption = DeviationsCaption();
    return plot;
}

QString RunGapsSentence(const TPointTable& points, bool stopped)
{
    // After a stop the rows the sweep never reached read as failed: from the stop to x = 0.99.
    int stopRow = int(points.size()) - 1;
    if (stopped)
        while (stopRow > 1 && IsFailedPoint(points[std::size_t(stopRow - 1)]))
            --stopRow;
    TGapFacts facts;
    for (int i = 0; i < stopRow; ++i)
        if (IsFailedPoint(points[std::size_t(i)])) {
            ++facts.count;
            if (facts.failed.size() < 5)
                facts.failed << GeneralNumberText(points[std::size_t(i)].x);
        }
    if (stopped)
        facts.stoppedAt = GeneralNumberText(points[std::size_t(stopRow)].x);
    return GapsSentence(facts);
}

TDrawnFacts DrawnFacts(TView view, const TInputData& inputs, const TMeasuredPoints& points,
                       const std::optional<TVanLaarFit>& fit, bool ideal)
{
    TDrawnFacts facts;
    facts.gamma = ShowsActivity(view);
    std::vector<double> xs;
    if (view == TView::Boiling || view == TView::DayPressure) {
        for (const TMeasuredPoint& p : points)
            if (p.x || p.y)
                xs.push_back(p.x ? *p.x : *p.y);
    } else {
        for (const TPointActivity& a : PointActivities(points, inputs))
            if (!facts.gamma || (a.gamma1 && a.gamma2))
                xs.push_back(a.x);
    }
    facts.points = int(xs.size());
    if (!xs.empty()) {
        const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
        facts.from = GeneralNumberText(*low);
        facts.to = GeneralNumberText(*high);
    }
    // The view at the day's pressure draws no fitted lines.
    if (fit && fit->ok && view != TView::DayPressure) {
        facts.fittedA12 = FixedNumberText(fit->A12, 4);
        facts.fittedA21 = FixedNumberText(fit->A21, 4);
        // Decadic van Laar: lg γ1 = A12 at pure component 2, lg γ2 = A21 at pure 1.
        facts.fittedGamma1End = FixedNumberText(std::pow(10.0L, (long double)fit->A12), 3);
        facts.fittedGamma2End = FixedNumberText(std::pow(10.0L, (long double)fit->A21), 3);
    }
    facts.ideal = ideal;
    return facts;
}

QString ViewDescription(TView view, const TInputData& in, const TSimulationState& run, bool stopped,
                        std::optional<double> dayPressure)
{
    const QString gaps = RunGapsSentence(run.Points, stopped);
    if (view == TView::DayPressure)
        return DayPressureDescription(GeneralNumberText(dayPressure.value_or(in.P0)),
                                      GeneralNumberText(in.P0), dayPressure.has_value());
    if (view == TView::Equilibrium) {
        // Only a curve drawn on both sides of the azeotrope is said to cross the diagonal there.
        const int below = std::clamp(int(std::floor(in.X2az / CompositionStep)), 0, PointCount - 2);
        const bool drawn = !IsFailedPoint(run.Points[std::size_t(below)]) &&
                           !IsFailedPoint(run.Points[std::size_t(below + 1)]);
        return EquilibriumDescription(GeneralNumberText(in.X2az), drawn, gaps);
    }
    const std::vector<TActivityRow> rows = ActivityRows(in);
    if (rows.empty())
        return ActivityDescription({}, {}, {}, {}, gaps);
    return ActivityDescription(FixedNumberText(run.A12, 4), FixedNumberText(run.A21, 4),
                               FixedNumberText(rows.back().gamma1, 3),
                               FixedNumberText(rows.front().gamma2, 3), gaps);
}

} // namespace velmarin
