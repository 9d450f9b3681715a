// SPDX-License-Identifier: GPL-3.0-or-later
// sweep-rows: runs the simulation for a fixed set of mixtures and prints every row, standard
// C++ only, so that the same source builds for Linux and for Windows (MinGW-w64) and the two
// builds' results can be compared. A line a row: mixture, i, then y and T with the report's six
// decimals, then y and T in their shortest exact form (which tells a difference in the last
// bit).

#include "simulation/Sweep.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

using namespace velmarin;

namespace {

std::string Text(double v, std::chars_format format, int precision = -1)
{
    char buffer[64];
    const auto r = precision < 0 ? std::to_chars(buffer, buffer + sizeof buffer, v, format)
                                 : std::to_chars(buffer, buffer + sizeof buffer, v, format,
                                                 precision);
    return std::string(buffer, r.ptr);
}

//! T1, T2, Hv1, Hv2, X1az, X2az, Taz, P0: the references, azeotropes at many compositions
//! and pressures, both kinds, and mixtures with failed points.
const TInputData Mixtures[] = {
    {78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000},  {56.1, 61.2, 29.1, 29.2, 0.34, 0.66, 64.4, 1000},
    {78.3, 100, 38.6, 40.7, 0.65, 0.35, 78.2, 1000},  {60, 90, 30, 45, 0.5, 0.5, 55, 1013},
    {20, 45, 25, 32, 0.7, 0.3, 15, 100},              {70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000},
    {64.7, 100, 35.3, 40.7, 0.5, 0.5, 60, 1013},      {80.1, 110.6, 30.7, 33.2, 0.45, 0.55, 78, 1013},
    {56.3, 78.4, 29.1, 38.6, 0.3, 0.7, 72, 1013},     {61.2, 100, 29.2, 40.7, 0.2, 0.8, 107, 1013},
    {-10, 25, 20, 25, 0.6, 0.4, -15, 500},            {150, 200, 45, 50, 0.8, 0.2, 145, 2000},
    {100, 120, 40, 42, 0.25, 0.75, 125, 1013},        {35, 60, 27, 31, 0.55, 0.45, 30, 800},
    {118, 138, 23.7, 36.1, 0.1, 0.9, 140, 1013},      {78.3, 100, 38.6, 40.7, 0.95, 0.05, 78.1, 1013},
    {78.3, 100, 38.6, 40.7, 0.05, 0.95, 77, 1013},    {40, 45, 30, 30, 0.5, 0.5, 38, 1013},
    {40, 45, 30, 30, 0.5, 0.5, 50, 1013},             {0.5, 1.5, 10, 12, 0.4, 0.6, 0.2, 10},
    {200, 300, 60, 70, 0.7, 0.3, 190, 5000},          {25, 26, 30, 31, 0.33, 0.67, 20, 1013},
    {80, 100, 35, 40, 0.123, 0.877, 75, 1013},        {80, 100, 35, 40, 0.6, 0.4, 105, 1013},
};

} // namespace

int main()
{
    int k = 0;
    for (const TInputData& in : Mixtures) {
        ++k;
        TSimulationState state;
        SweepListener goOn; // failed points are stored as failed, the sweep goes on
        try {
            RunSweep(in, state, goOn);
        } catch (const std::exception& e) {
            std::printf("%d error %s\n", k, e.what());
        }
        for (int i = 0; i < PointCount; ++i) {
            const TSimPoint& p = state.Points[std::size_t(i)];
            std::printf("%d %d %s %s %s %s\n", k, i,
                        Text(p.y, std::chars_format::fixed, 6).c_str(),
                        Text(p.T, std::chars_format::fixed, 6).c_str(),
                        Text(p.y, std::chars_format::general).c_str(),
                        Text(p.T, std::chars_format::general).c_str());
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
