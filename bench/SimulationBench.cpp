// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReferenceMixtures.h"
#include "report/Report.h"
#include "simulation/Sweep.h"

#include <benchmark/benchmark.h>

using namespace velmarin;

namespace {
using testing::MinimumAzeotrope;

//! Derivation and sweep of the minimum azeotrope, without a diagram.
void DerivationAndSweep(benchmark::State& s)
{
    // One state serves every iteration, so each run after the first works on the object the run
    // before it left behind.
    TSimulationState state;
    SweepListener quiet;
    for (auto _ : s) {
        RunSweep(MinimumAzeotrope, state, quiet);
        // Keeps the compiler from dropping the run as work whose result nobody reads.
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(DerivationAndSweep)->Unit(benchmark::kMicrosecond);

void BuildReportOfARun(benchmark::State& s)
{
    TSimulationState state;
    SweepListener quiet;
    // The run happens once, ahead of the timed loop, so the figure covers only BuildReport on a
    // finished table of points.
    RunSweep(MinimumAzeotrope, state, quiet);
    const TReportTexts texts = testing::MinimumGermanTexts();
    for (auto _ : s) {
        QStringList lines = BuildReport(texts, state.A12, state.A21, state.Points);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BuildReportOfARun)->Unit(benchmark::kMicrosecond);
} // namespace
