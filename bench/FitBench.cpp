// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceMixtures.h"
#include "measured/Calibration.h"
#include "measured/Consistency.h"
#include "measured/VanLaarFit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

using namespace velmarin;

namespace {

//! 199 points of a mixture with an azeotrope at x(2) = 0,15 (78,0 °C), measured against the
//! minimum azeotrope's mask: x(2) = 0,005 … 0,995, with a small deterministic scatter. With
//! `vapourOnly` each point keeps only y and T: a dew point.
TMeasuredPoints Points(bool vapourOnly)
{
    const TInputData other{78.3, 100, 38.6, 40.7, 0.85, 0.15, 78.0, 1000};
    TSimulationState state;
    TMixtureModel m = DeriveMixtureModel(other, state);
    TMeasuredPoints points;
    for (int k = 1; k < 200; ++k) {
        const auto p = BubblePointAt(m, k * 0.005);
        if (!p)
            continue;
        const double scatter = 0.05 * std::sin(k * 1.7);
        points.push_back({vapourOnly ? std::nullopt : std::optional<double>(p->x), p->y,
                          p->T + scatter, std::nullopt});
    }
    return points;
}

void FitOfPoints(benchmark::State& s, bool vapourOnly)
{
    const TMeasuredPoints points = Points(vapourOnly);
    for (auto _ : s) {
        TVanLaarFit fit = FitVanLaar(points, testing::MinimumAzeotrope);
        if (!fit.ok)
            s.SkipWithError("no fit");
        benchmark::DoNotOptimize(fit);
    }
    s.counters["points"] = double(points.size());
}

//! The fit with 199 points with x and y, and with the same points with y alone, side by side.
void FitWithXAndY(benchmark::State& s)
{
    FitOfPoints(s, false);
}
BENCHMARK(FitWithXAndY)->Unit(benchmark::kMillisecond);

void FitWithYAlone(benchmark::State& s)
{
    FitOfPoints(s, true);
}
BENCHMARK(FitWithYAlone)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

//! The calibration the Kalibrierung dialog fits anew with every change: 1000 standards (the
//! most it holds) by volume, a cubic; and what the Messwerte table does with 10 000 points
//! given by n_D when the curve changes.
void CalibrationOfTheMostStandards(benchmark::State& s)
{
    std::vector<TStandard> standards;
    for (int k = 0; k < MaxCalibrationStandards; ++k) {
        const double v2 = 10.0 * k / (MaxCalibrationStandards - 1);
        standards.push_back({TStandardAmount::Volumes, 10 - v2, v2,
                             1.3614 + 0.01 * v2 / 10 - 0.04 * (v2 / 10) * (v2 / 10)});
    }
    for (auto _ : s) {
        TCalibration cal = FitCalibration(standards, {46.069, 18.015, 0.7893, 0.9982}, 3);
        if (!cal.ok)
            s.SkipWithError("no curve");
        benchmark::DoNotOptimize(cal);
    }
}
BENCHMARK(CalibrationOfTheMostStandards)->Unit(benchmark::kMicrosecond);

void ReadingsOfTheMostPoints(benchmark::State& s)
{
    TCalibrationSettings settings;
    for (int k = 0; k <= 10; ++k)
        settings.standards.push_back({TStandardAmount::Volumes, double(10 - k), double(k),
                                      1.3614 + 0.001 * k - 0.0004 * k * k});
    settings.properties = {46.069, 18.015, 0.7893, 0.9982};
    TMeasuredPoints points(MaxMeasuredPoints);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].T = 80;
        points[i].nLiquid = 1.3614 - 0.02 * double(i) / double(points.size());
    }
    for (auto _ : s) {
        TMeasuredPoints read = points;
        benchmark::DoNotOptimize(TakeReadings(read, settings));
    }
}
BENCHMARK(ReadingsOfTheMostPoints)->Unit(benchmark::kMillisecond);

//! The consistency tests of the most points a table holds, with x, y and T on the minimum
//! azeotrope's model (MaxMeasuredPoints of them, x(2) from 0,0001 to 0,9999), without a fit.
void ConsistencyOfTheMostPoints(benchmark::State& s)
{
    TSimulationState state;
    const TMixtureModel m = DeriveMixtureModel(testing::MinimumAzeotrope, state);
    TMeasuredPoints points;
    for (int i = 0; i < MaxMeasuredPoints; ++i)
        if (const auto p = BubblePointAt(m, 0.0001 + 0.9998 * double(i) / MaxMeasuredPoints))
            points.push_back({p->x, p->y, p->T, std::nullopt});
    for (auto _ : s) {
        const TConsistency c = TestConsistency(points, testing::MinimumAzeotrope, std::nullopt);
        if (!c.fredenslund.Applies())
            s.SkipWithError("Fredenslund did not apply");
        benchmark::DoNotOptimize(c);
    }
    s.counters["points"] = double(points.size());
}
BENCHMARK(ConsistencyOfTheMostPoints)->Unit(benchmark::kMillisecond);

} // namespace
