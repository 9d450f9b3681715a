#include "report/Report.h"
#include "simulation/Sweep.h"

#include <benchmark/benchmark.h>

using namespace velmarin;

namespace {
const TInputData MinimumAzeotrope{78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};

//! Derivation and sweep of the minimum azeotrope, without a diagram.
void DerivationAndSweep(benchmark::State& s)
{
    TSimulationState state;
    SweepListener quiet;
    for (auto _ : s) {
        RunSweep(MinimumAzeotrope, state, quiet);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(DerivationAndSweep)->Unit(benchmark::kMicrosecond);

void BuildReportOfARun(benchmark::State& s)
{
    TSimulationState state;
    SweepListener quiet;
    RunSweep(MinimumAzeotrope, state, quiet);
    TReportTexts texts;
    texts.T1 = "78,3";
    texts.T2 = "100";
    texts.Hv1 = "38,6";
    texts.Hv2 = "40,7";
    texts.X1az = "0,89";
    texts.X2az = "0,11";
    texts.Taz = "78,2";
    texts.P0 = "1000";
    for (auto _ : s) {
        QStringList lines = BuildReport(texts, state.A12, state.A21, state.Points);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BuildReportOfARun)->Unit(benchmark::kMicrosecond);
} // namespace


