// SPDX-License-Identifier: GPL-3.0-or-later
// Any eight values within the fields' limits: the run ends by a table, failed points or a
// clear error, and drawing the diagram of it stays in the bitmap.

#include "FuzzInput.h"
#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "inputs/InputFields.h"
#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"
#include "simulation/Sweep.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace velmarin;

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "simulation fuzz: %s\n", what);
    std::abort();
}

//! Value k of the field: mostly spread over its whole range, sometimes one of its limits.
double FieldValue(fuzz::FuzzInput& in, const TInputFieldSpec& field)
{
    const std::uint8_t kind = in.Byte();
    if (kind % 16 == 0)
        return field.minValue;
    if (kind % 16 == 1)
        return field.maxValue;
    const double f = in.Fraction();
    if (kind % 2 == 0) // logarithmic over positive ranges, to reach small and large values
        return field.minValue > 0 ? field.minValue * std::pow(field.maxValue / field.minValue, f)
                                  : field.minValue + (field.maxValue - field.minValue) * f * f;
    return field.minValue + (field.maxValue - field.minValue) * f;
}

TDiagram* diagram = nullptr; // lives as long as the process

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept until the process ends: destroying the application in an exit handler crashes.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    diagram = new TDiagram;
    SetUpWindowDiagram(*diagram);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    TInputData input;
    for (const TInputFieldSpec& field : InputFields)
        input.*field.value = FieldValue(in, field);
    if (input.Taz == input.T1 || input.Taz == input.T2)
        return 0; // refused before a run
    const bool stopAtFailure = in.Byte() & 1;

    {
        // The listener closes an update that a run ending in an error left open.
        int failures = 0;
        TDiagramListener listener(*diagram, {}, [&](double) {
            ++failures;
            return !stopAtFailure;
        });
        TSimulationState state;
        try {
            const TSweepSummary summary = RunSweep(input, state, listener);
            if (summary.FailedPoints != failures)
                Fail("failed points and questions disagree");
            if (stopAtFailure && summary.FailedPoints > 1)
                Fail("went on after a stop");
            for (const TSimPoint& p : state.Points) {
                if (!std::isfinite(p.T) || !std::isfinite(p.y))
                    Fail("a row holds a value that is not finite");
                // A row that stands is a bubble point: its temperature above absolute zero and
                // its vapour's mole fraction in 0 ... 1, up to rounding and to what a
                // temperature error of the solver's tolerance (1e-6 K) changes in it,
                // |dy/dT| = y |b2| / T².
                const bool failed = p.T == 0 && p.y == 0;
                const double kelvin = double((long double)p.T + 273.15L);
                const double b2 = input.Hv2 * 1000 / GasConstant;
                const double margin = std::fabs(p.y * b2 / (kelvin * kelvin)) * 1e-6;
                if (!failed && (p.y < 0 || p.y > 1 + margin + 1e-9 || !(p.T > -273.15)))
                    Fail("a row reports a point that is no bubble point");
            }
        } catch (const FloatingPointError&) {
            // a clear error: the run ends, the window reports it
        }
    }
    if (diagram->Bitmap().UpdateCount() != 0)
        Fail("an update bracket stayed open");
    return 0;
}
