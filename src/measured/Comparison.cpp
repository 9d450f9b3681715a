// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Comparison.h"

#include "simulation/Equilibrium.h"
#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"

#include <cmath>
#include <exception>

namespace velmarin {

namespace {

// Sets measured points against the run's model and against the ideal mixture, and sums the
// deviations up as mean, maximum and RMS. Each point is compared at its own pressure, through
// models kept by pressure for the run's model; only the marker's temperature is converted to the
// outside pressure. A point with x is held against the boiling line, one with y alone against the
// dew line. Where the model gives no value the deviation stays empty and is left out of the sums.
bool Inside(double v, double low, double high)
{
    return v >= low && v <= high;
}

} // namespace

TPointNoteFacts TPointComparison::NoteFacts() const
{
    return {!TAtP0, unsolved, outside, outlier, leftOut};
}

TModelAtPointPressures::TModelAtPointPressures(const TMixtureModel& modelAtP0) : base_(modelAtP0)
{
}

TModelDeviation TModelAtPointPressures::Deviation(const TMeasuredPoint& point, bool slope)
{
    // Pressures are given in mbar and the models work in Pa, hence the factor 100. The exact value
    // is the key, so only points of identical pressure share a model.
    const double pPa = point.p ? *point.p * 100 : base_.P0Pa;
    auto at = pressures_.find(pPa);
    if (at == pressures_.end())
        at = pressures_.emplace(pPa, TAtPressure{AtPressure(base_, pPa), std::nullopt}).first;
    TAtPressure& model = at->second;
    TModelDeviation d;
    if (point.x) {
        if (const auto bubble = BubblePointAt(model.model, *point.x)) {
            d.dT = point.T - bubble->T;
            if (point.y)
                d.dy = *point.y - bubble->y;
        }
        if (slope) {
            constexpr double h = 1e-6;
            // Clamped to 0 and 1, which makes the difference one-sided at the pure components;
            // dividing by the actual distance keeps it right there.
            const double below = std::max(*point.x - h, 0.0), above = std::min(*point.x + h, 1.0);
            const auto a = BubblePointAt(model.model, below);
            const auto b = BubblePointAt(model.model, above);
            if (a && b && above > below)
                d.slope = (b->T - a->T) / (above - below);
        }
    } else if (point.y) {
        // Made on first need and kept with the pressure's model, so points with x never cost a
        // scan of the dew line.
        if (!model.dew)
            model.dew.emplace(model.model);
        if (const auto dew = model.dew->Nearest(*point.y, point.T))
            d.dT = point.T - dew->T;
    }
    return d;
}

std::optional<double> TemperatureAtP0(const TMeasuredPoint& point, const TInputData& run)
{
    if (!point.p || *point.p == run.P0)
        return point.T;
    const double z = point.x ? *point.x : point.y.value_or(0);
    const double hv = ((1 - z) * run.Hv1 + z * run.Hv2) * 1000; // [J/mol]
    // At 80 °C, 950 mbar and Hv = 40 kJ/mol, brought to 1000 mbar: 1/353.15 − 8.314 · ln(1000/950)
    // / 40000 = 0.002821, which is about 81.3 °C.
    const double inverse =
        1 / (point.T + KelvinOffset) - GasConstant * Log(run.P0 / *point.p) / hv;
    const double t = 1 / inverse - KelvinOffset;
    // An inverse of 0 or less, or a NaN, stands for no real temperature; the point then gets no
    // marker.
    if (!(inverse > 0) || !std::isfinite(t))
        return std::nullopt;
    return t;
}

TComparison CompareWithModel(const TMeasuredPoints& points, const TInputData& run,
                             const TFrameRange& frame, const std::atomic<bool>* cancel)
{
    TComparison result;
    result.p0 = run.P0;
    if (points.empty())
        return result;
    // No model: every point stays uncompared.
    std::optional<TModelAtPointPressures> model;
    if (const auto m = ModelOf(run))
        model.emplace(*m);
    double sumAbs = 0, sumSquares = 0, sumDySquares = 0;
    int dyCount = 0;
    TComparisonSummary& s = result.summary;
    s.points = int(points.size());
    for (const TMeasuredPoint& point : points) {
        // Checked once a point; the flag carries no other data between the threads, so relaxed
        // order is enough. The partial result is dropped with the exception.
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw AnalysisCancelled();
        TPointComparison row;
        row.leftOut = !point.used;
        if (model) {
            const TModelDeviation d = model->Deviation(point);
            row.dT = d.dT;
            row.dy = d.dy;
        }
        row.unsolved = !row.dT;
        row.TAtP0 = TemperatureAtP0(point, run);
        // A point with x and y has two markers at the same temperature, and one of them beyond the
        // frame is enough to flag the row. Without a temperature at p0 the flag stays false.
        if (row.TAtP0)
            for (const std::optional<double>& c : {point.x, point.y})
                if (c && !(Inside(*c, frame.xMin, frame.xMax) &&
                           Inside(*row.TAtP0, frame.tMin, frame.tMax)))
                    row.outside = true;
        if (row.dT) {
            ++s.compared;
            sumAbs += std::fabs(*row.dT);
            sumSquares += *row.dT * *row.dT;
            s.maxAbsDT = std::max(s.maxAbsDT, std::fabs(*row.dT));
        }
        // Counted apart from ΔT, because only points with both x and y have a Δy; its RMS stays
        // unset where there are none.
        if (row.dy) {
            ++dyCount;
            sumDySquares += *row.dy * *row.dy;
        }
        s.unsolved += row.unsolved;
        s.outside += row.outside;
        result.rows.push_back(row);
    }
    if (s.compared > 0) {
        s.meanAbsDT = sumAbs / s.compared;
        s.rmsDT = std::sqrt(sumSquares / s.compared);
    }
    if (dyCount > 0)
        s.rmsDy = std::sqrt(sumDySquares / dyCount);
    return result;
}

// Follows the same rules as the comparison with the model but keeps only the sums, no rows.
// Without a model or points it returns 0 compared, which callers have to check before they use the
// RMS.
TIdealComparison CompareWithIdeal(const TMeasuredPoints& points, const TInputData& run,
                                  const std::atomic<bool>* cancel)
{
    TIdealComparison result;
    const auto model = ModelOf(run);
    if (!model || points.empty())
        return result;
    double sumSquares = 0, sumDySquares = 0;
    int dyCount = 0;
    for (const TMeasuredPoint& point : points) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            throw AnalysisCancelled();
        // A point without a pressure was measured at the run's own, so the model is used as it is.
        const TMixtureModel at = point.p ? AtPressure(*model, *point.p * 100) : *model;
        std::optional<double> dT, dy;
        if (point.x) {
            if (const auto bubble = IdealBubblePointAt(at, *point.x)) {
                dT = point.T - bubble->T;
                if (point.y)
                    dy = *point.y - bubble->y;
            }
        } else if (point.y) {
            if (const auto dew = IdealDewPointAt(at, *point.y))
                dT = point.T - dew->T;
        }
        if (dT) {
            ++result.compared;
            sumSquares += *dT * *dT;
        }
        if (dy) {
            ++dyCount;
            sumDySquares += *dy * *dy;
        }
    }
    if (result.compared > 0)
        result.rmsDT = std::sqrt(sumSquares / result.compared);
    if (dyCount > 0)
        result.rmsDy = std::sqrt(sumDySquares / dyCount);
    return result;
}

} // namespace velmarin
