// SPDX-License-Identifier: GPL-3.0-or-later
#include "DecimalText.h"
#include "ExpectThrow.h"
#include "ReferenceMixtures.h"

#include "simulation/FloatingPoint.h"
#include "simulation/MixtureModel.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! Writes every call as one line of text and answers failed points from a script.
class RecordingListener : public SweepListener
{
public:
    std::vector<std::string> calls;
    std::vector<bool> answers; // answer k for the k-th failed point; go on beyond the list
    std::vector<double> failedAt;

    void BeginUpdate() override { calls.push_back("BeginUpdate"); }
    void Show() override { calls.push_back("Show"); }
    void DrawAxes(double xMin, double xMax, double yMin, double yMax) override
    {
        calls.push_back("DrawAxes " + Text(xMin) + " " + Text(xMax) + " " + Text(yMin) + " " +
                        Text(yMax));
    }
    void StartPen(double t1) override { calls.push_back("StartPen " + Text(t1)); }
    void PlotPoint(double t, double x, double y) override
    {
        calls.push_back("PlotPoint " + Text(t) + " " + Text(x) + " " + Text(y));
    }
    void EndUpdate() override { calls.push_back("EndUpdate"); }
    bool OnPointFailed(double x) override
    {
        calls.push_back("OnPointFailed " + Text(x));
        failedAt.push_back(x);
        const std::size_t k = failedAt.size() - 1;
        return k < answers.size() ? answers[k] : true;
    }

    static std::string Text(double v) { return Fifteen(v); }
};

TSimulationState RunMixture(const TInputData& in, SweepListener& listener,
                            TSweepSummary* summary = nullptr)
{
    TSimulationState state;
    const TSweepSummary s = RunSweep(in, state, listener);
    if (summary)
        *summary = s;
    return state;
}

TSimulationState RunMixture(const TInputData& in)
{
    SweepListener quiet;
    return RunMixture(in, quiet);
}

struct RowCase
{
    const char* name;
    TInputData input;
    int row;
    const char* temperature; // six decimals, as the report prints them
    const char* y;
};

// Rows of the reference mixtures: the azeotrope rows are the azeotrope itself; the others
// are the program's results to the six decimals of the report (row 50 of the minimum
// azeotrope about 79.4 degrees with y about 0.39, row 99 about 92.3 with 0.75, row 50 of
// the maximum one about 63.6 with 0.45).
const RowCase RowCases[] = {
    {"minimum, middle", MinimumAzeotrope, 50, "79.440704", "0.389980"},
    {"minimum, near component 2", MinimumAzeotrope, 99, "92.257840", "0.750452"},
    {"minimum, azeotrope row", MinimumAzeotrope, 11, "78.200000", "0.110000"},
    {"maximum, middle", MaximumAzeotrope, 50, "63.617168", "0.445231"},
    {"maximum, azeotrope row", MaximumAzeotrope, 66, "64.400000", "0.660000"},
    // X2az 0.35 never equals 35 * 0.01: the row is solved onto the azeotrope instead.
    {"minimum, X2az 0.35 solved",
     {78.3, 100, 38.6, 40.7, 0.65, 0.35, 78.2, 1000},
     35,
     "78.200000",
     "0.350000"},
};

} // namespace

TEST(Sweep, ReferenceRows)
{
    for (const auto& c : RowCases) {
        const TSimulationState state = RunMixture(c.input);
        const TSimPoint& p = state.Points[c.row];
        EXPECT_EQ(Six(p.T), c.temperature) << c.name;
        EXPECT_EQ(Six(p.y), c.y) << c.name;
        EXPECT_EQ(p.x, c.row * 0.01) << c.name;
    }
}

TEST(Sweep, EndRowsAndTheMinimumCaseConvergesQuickly)
{
    RecordingListener listener;
    TSweepSummary summary;
    const TSimulationState state = RunMixture(MinimumAzeotrope, listener, &summary);
    EXPECT_EQ(summary.FailedPoints, 0);
    EXPECT_FALSE(summary.Stopped);
    EXPECT_GE(summary.MostNewtonSteps, 1);
    EXPECT_LE(summary.MostNewtonSteps, 4);
    EXPECT_EQ(state.Points[0].x, 0.0);
    EXPECT_EQ(state.Points[0].y, 0.0);
    EXPECT_EQ(state.Points[100].x, 1.0);
    EXPECT_EQ(state.Points[100].y, 1.0);
    EXPECT_EQ(Six(state.Points[0].T), "78.300000");
    EXPECT_EQ(Six(state.Points[100].T), "100.000000");
    // The rows beside the azeotrope lie less than 0.001 K above it.
    for (int row : {10, 12}) {
        EXPECT_GT(state.Points[row].T, 78.2) << row;
        EXPECT_LT(state.Points[row].T, 78.201) << row;
    }
}

// Row 0 is the kelvin value less 273.15, not the entered number.
TEST(Sweep, EndRowsAreKelvinRoundTrips)
{
    TInputData in = MinimumAzeotrope;
    in.T1 = 0.001;
    const TSimulationState state = RunMixture(in);
    EXPECT_EQ(state.Points[0].T, double((long double)(0.001 + 273.15) - 273.15));
    EXPECT_NE(state.Points[0].T, 0.001);
}

// Every solved row satisfies the bubble-point condition, and the vapour fractions of both
// components add up to one.
TEST(Sweep, SolvedRowsSatisfyTheBubblePointCondition)
{
    // Besides the references, mixtures whose predictions cross the azeotrope temperature and
    // start from the midpoint instead.
    for (const TInputData& in : {MinimumAzeotrope, MaximumAzeotrope,
                                 TInputData{78.3, 100, 38.6, 40.7, 0.65, 0.35, 78.2, 1000},
                                 TInputData{60, 90, 30, 45, 0.5, 0.5, 55, 1013}}) {
        TSimulationState state = RunMixture(in);
        const TMixtureModel m = DeriveMixtureModel(in, state);
        for (int i = 1; i < 100; ++i) {
            const TSimPoint& p = state.Points[i];
            const long double t = p.T + 273.15L;
            const TActivityCoefficients g = ActivityCoefficients(m, p.x);
            const long double part1 = (1 - p.x) * g.Gamma1 * m.a1 * std::exp(m.b1 / t);
            const long double part2 = p.x * g.Gamma2 * m.a2 * std::exp(m.b2 / t);
            EXPECT_NEAR(double((part1 + part2) / m.P0Pa), 1.0, 1e-9) << "row " << i;
            EXPECT_NEAR(double(part2 / m.P0Pa), p.y, 1e-8) << "row " << i;
        }
    }
}

TEST(Sweep, OutsidePressureCancelsOutOfTheTable)
{
    const TSimulationState reference = RunMixture(MinimumAzeotrope);
    for (double p0 : {1.0, 500.0, 1e6}) {
        TInputData in = MinimumAzeotrope;
        in.P0 = p0;
        const TSimulationState state = RunMixture(in);
        for (int i = 0; i <= 100; ++i) {
            EXPECT_NEAR(state.Points[i].T, reference.Points[i].T, 1e-7) << p0 << " row " << i;
            EXPECT_NEAR(state.Points[i].y, reference.Points[i].y, 1e-9) << p0 << " row " << i;
        }
    }
}

TEST(Sweep, ListenerSeesTheCallsInOrder)
{
    RecordingListener listener;
    RunMixture(MinimumAzeotrope, listener);
    const auto& calls = listener.calls;
    ASSERT_EQ(calls.size(), 4u + 99u + 2u);
    EXPECT_EQ(calls[0], "BeginUpdate");
    EXPECT_EQ(calls[1], "Show");
    // lowest and highest of T1K, T2K and TazK, each less 273.15
    EXPECT_EQ(calls[2],
              "DrawAxes 0 1 " + RecordingListener::Text(78.2 + 273.15 - 273.15L) + " 100");
    EXPECT_EQ(calls[3], "StartPen " + RecordingListener::Text(78.3 + 273.15 - 273.15L));
    EXPECT_EQ(calls[4 + 10], "PlotPoint 78.2 0.11 0.11"); // azeotrope, i = 11
    EXPECT_EQ(calls[4 + 99], "PlotPoint 100 1 1");
    EXPECT_EQ(calls[4 + 100], "EndUpdate");

    const TSimulationState state = RunMixture(MinimumAzeotrope);
    for (int i = 1; i < 100; ++i) {
        const TSimPoint& p = state.Points[i];
        EXPECT_EQ(calls[3 + i], "PlotPoint " + RecordingListener::Text(p.T) + " " +
                                    RecordingListener::Text(p.x) + " " +
                                    RecordingListener::Text(p.y))
            << "row " << i;
    }
}

namespace {
//! A table whose rows all hold a value no run writes.
TSimulationState Marked()
{
    TSimulationState state;
    for (auto& p : state.Points)
        p = {-1, -1, -1};
    state.A12 = 7;
    state.A21 = 8;
    return state;
}
} // namespace

TEST(Sweep, FailedPointsGoOnWhenIgnored)
{
    RecordingListener listener;
    TSimulationState state = Marked();
    const TSweepSummary summary = RunSweep(FailingMixture, state, listener);
    ASSERT_GT(summary.FailedPoints, 0) << "the mixture must fail somewhere";
    EXPECT_FALSE(summary.Stopped);
    EXPECT_EQ(std::size_t(summary.FailedPoints), listener.failedAt.size());
    int failedRows = 0;
    for (int i = 0; i <= 100; ++i) {
        const TSimPoint& p = state.Points[i];
        EXPECT_NE(p.T, -1) << "row " << i << " not written";
        if (p.T == 0 && p.y == 0) {
            ++failedRows;
            EXPECT_EQ(p.x, i * 0.01);
        }
    }
    EXPECT_EQ(failedRows, summary.FailedPoints);
    // Failed points are not plotted: 99 inner points less the failed ones, plus component 2.
    int plots = 0;
    for (const auto& call : listener.calls)
        plots += call.rfind("PlotPoint", 0) == 0;
    EXPECT_EQ(plots, 99 - summary.FailedPoints + 1);
    EXPECT_EQ(listener.calls.back(), "EndUpdate");
}

// After a stop, the rows the sweep did not reach read as failed points: a previous mixture's
// values would stand under this run's inputs as if computed.
TEST(Sweep, StopAtAFailedPointMarksLaterRowsFailedAndStillClosesTheCurves)
{
    RecordingListener listener;
    listener.answers = {false};
    TSimulationState state = Marked();
    const TSweepSummary summary = RunSweep(FailingMixture, state, listener);
    ASSERT_EQ(listener.failedAt.size(), 1u);
    EXPECT_TRUE(summary.Stopped);
    const int stoppedAt = int(std::lround(listener.failedAt[0] / 0.01));
    EXPECT_EQ(state.Points[stoppedAt].T, 0.0);
    for (int i = stoppedAt + 1; i < 100; ++i) {
        EXPECT_EQ(state.Points[i].T, 0.0) << "row " << i;
        EXPECT_EQ(state.Points[i].x, i * 0.01) << "row " << i;
        EXPECT_EQ(state.Points[i].y, 0.0) << "row " << i;
    }
    EXPECT_EQ(state.Points[100].x, 1.0);
    ASSERT_GE(listener.calls.size(), 3u);
    EXPECT_EQ(listener.calls[listener.calls.size() - 3],
              "OnPointFailed " + RecordingListener::Text(listener.failedAt[0]));
    EXPECT_EQ(listener.calls[listener.calls.size() - 2], "PlotPoint 100 1 1");
    EXPECT_EQ(listener.calls.back(), "EndUpdate");
}

TEST(Sweep, DerivationFailureLeavesNoRowOfThePreviousRunAndCallsNoListener)
{
    RecordingListener listener;
    TSimulationState state = Marked();
    TInputData in = MinimumAzeotrope;
    in.Hv1 = 99999;
    EXPECT_THROW_MSG(RunSweep(in, state, listener), FloatingPointError, "Floating point overflow");
    EXPECT_TRUE(listener.calls.empty());
    for (int i = 0; i < PointCount; ++i) {
        EXPECT_EQ(state.Points[i].T, 0.0) << "row " << i;
        EXPECT_EQ(state.Points[i].x, i * 0.01) << "row " << i;
        EXPECT_EQ(state.Points[i].y, 0.0) << "row " << i;
    }
    EXPECT_EQ(state.A12, 7);
    EXPECT_EQ(state.A21, 8);
}

// The bubble-point solver on its own: its temperature put back into the bubble-point condition
// gives the outside pressure; and it gives up, failing the point, when its steps run out.
TEST(BubblePoint, SolvedTemperatureMeetsTheConditionAndTheStepLimitHolds)
{
    TSimulationState state;
    const TMixtureModel m = DeriveMixtureModel(MinimumAzeotrope, state);
    const double x = 0.5;
    ClearFloatingPointFlags();
    const TBubblePoint solved = SolveBubblePoint(m, x, m.T1K);
    EXPECT_GE(solved.Steps, 1);
    EXPECT_LE(solved.Steps, 6);
    const TActivityCoefficients g = ActivityCoefficients(m, x);
    const long double pressure = (1 - x) * g.Gamma1 * m.a1 * std::exp(m.b1 / solved.T) +
                                 x * g.Gamma2 * m.a2 * std::exp(m.b2 / solved.T);
    EXPECT_NEAR(double(pressure / m.P0Pa), 1.0, 1e-9);
    EXPECT_EQ(Six(solved.T - 273.15L), "79.440704") << "row 50 of the sweep";

    // Fewer steps than it needs: the point fails instead of standing on an unfinished value.
    EXPECT_THROW(SolveBubblePoint(m, x, m.T1K, solved.Steps - 1), NoConvergence);
    ClearFloatingPointFlags();
    EXPECT_NO_THROW(SolveBubblePoint(m, x, m.T1K, solved.Steps));
    // A start at absolute zero divides by zero at once.
    ClearFloatingPointFlags();
    EXPECT_THROW_MSG(SolveBubblePoint(m, x, 0.0L), FloatingPointError,
                     "Floating point division by zero");
}

// A failure at the last inner point (x = 0.99) answered with "&Ignore" ends the sweep as usual:
// the row is marked failed and the curves are still closed to component 2.
TEST(Sweep, AFailureAtTheLastInnerPointEndsTheSweepNormally)
{
    // The azeotrope between the components, component 2 boiling far above: x = 0.96 ... 0.99
    // cannot be computed, four points in a row.
    const TInputData late{70, 200, 38.6, 40.7, 0.3, 0.7, 95, 1000};
    RecordingListener listener;
    TSimulationState state = RunMixture(late, listener);
    ASSERT_FALSE(listener.failedAt.empty());
    EXPECT_EQ(listener.failedAt.back(), 99 * 0.01);
    for (int i = 96; i <= 99; ++i) {
        EXPECT_EQ(state.Points[i].T, 0.0) << "row " << i;
        EXPECT_EQ(state.Points[i].y, 0.0) << "row " << i;
    }
    const std::size_t n = listener.calls.size();
    ASSERT_GE(n, 3u);
    EXPECT_EQ(listener.calls[n - 3], "OnPointFailed 0.99");
    EXPECT_EQ(listener.calls[n - 2], "PlotPoint 200 1 1");
    EXPECT_EQ(listener.calls[n - 1], "EndUpdate");
    EXPECT_EQ(Six(state.Points[100].T), "200.000000");
}

// Near absolute zero Newton's steps shrink with T² and stop far from any root. Such a point
// satisfies nothing and is failed, never reported with y = 1,8·10^17. Where a root lies within
// the solver's tolerance of 1e-6 K, though, the point stands even where the function is so
// steep that the partial pressures miss p0 by far more than 1e-9: rows 55 to 57 of this
// mixture lie within 4·10^-7 K of the roots that 60-digit bisection finds (-273,137435816,
// -273,142634414 and -273,146583683 °C; tests/simulation/reference_rows.py's model), and the
// vapour's fraction at them is 1 within that tolerance (1,000978 at row 57).
TEST(Sweep, PointsThatSatisfyNoBubblePointConditionAreFailed)
{
    const TInputData cold{-272.49, -265.29, 0.033, 0.0072, 0.164, 0.836, -270.7, 0.0005};
    RecordingListener listener;
    TSweepSummary summary;
    const TSimulationState state = RunMixture(cold, listener, &summary);
    // The row the solver of an earlier version returned at 58: y = 1.797669628362836e17.
    EXPECT_EQ(state.Points[58].T, 0.0);
    EXPECT_EQ(state.Points[58].y, 0.0);
    EXPECT_NE(std::find(listener.failedAt.begin(), listener.failedAt.end(), 58 * 0.01),
              listener.failedAt.end());
    const struct
    {
        int row;
        double root; // [°C], by bisection
    } genuine[] = {{55, -273.137435816}, {56, -273.142634414}, {57, -273.146583683}};
    for (const auto& g : genuine) {
        SCOPED_TRACE(g.row);
        EXPECT_NEAR(state.Points[g.row].T, g.root, 1e-6);
        EXPECT_GT(state.Points[g.row].y, 0.999);
        EXPECT_LT(state.Points[g.row].y, 1.001);
    }
    EXPECT_EQ(int(listener.failedAt.size()), summary.FailedPoints);

    // Every row that stands lies within the physical bounds, y up to the tolerance's margin.
    for (int i = 1; i < 100; ++i) {
        const TSimPoint& p = state.Points[i];
        if (p.T == 0 && p.y == 0)
            continue;
        SCOPED_TRACE(i);
        EXPECT_GE(p.y, 0.0);
        EXPECT_LE(p.y, 1.001);
        EXPECT_GT(p.T, -273.15);
    }
}

namespace {
// Mixtures beyond the two references: the fraction 0.35, which i * 0.01 never hits; a half and
// half azeotrope, which the sweep meets exactly; a low pressure.
const TInputData X2az035{78.3, 100, 38.6, 40.7, 0.65, 0.35, 78.2, 1000};
const TInputData HalfAndHalf{60, 90, 30, 45, 0.5, 0.5, 55, 1013};
const TInputData LowPressure{20, 45, 25, 32, 0.7, 0.3, 15, 100};
// Azeotropes between the boiling points, whose sweeps reach roots near a few kelvin.
const TInputData SteepA{57.1, 71.5, 39.3, 46.5, 0.48, 0.52, 70.0, 1000};
const TInputData SteepB{45.1, 110.2, 43.4, 40.1, 0.85, 0.15, 84.5, 1000};
const TInputData SteepC{32.1, 85.7, 27.1, 42.9, 0.75, 0.25, 58.4, 1000};
const TInputData SteepD{92.7, 83.7, 26.4, 40.0, 0.46, 0.54, 89.5, 1000};
const TInputData SteepE{43.0, 101.8, 39.3, 38.9, 0.43, 0.57, 64.6, 1000};
} // namespace

// Rows worked out independently of the program: tests/simulation/reference_rows.py evaluates
// the model's formulas in 60-digit decimal arithmetic and finds each bubble point by bisection
// (no Newton, no predictor, no extended precision); its output stands here unchanged. A row
// reads y and T with the report's six decimals.
TEST(Sweep, RowsAgreeWithAnIndependentHighPrecisionSolution)
{
    const struct
    {
        const char* mixture;
        const TInputData& in;
        int row;
        const char* y;
        const char* t;
    } rows[] = {
        {"minimum", MinimumAzeotrope, 1, "0.010618", "78.282684"},
        {"minimum", MinimumAzeotrope, 5, "0.051829", "78.229825"},
        {"minimum", MinimumAzeotrope, 10, "0.100601", "78.200831"},
        {"minimum", MinimumAzeotrope, 25, "0.229721", "78.363705"},
        {"minimum", MinimumAzeotrope, 34, "0.295365", "78.641479"},
        {"minimum", MinimumAzeotrope, 36, "0.308761", "78.721079"},
        {"minimum", MinimumAzeotrope, 50, "0.389980", "79.440704"},
        {"minimum", MinimumAzeotrope, 75, "0.469868", "80.880673"},
        {"minimum", MinimumAzeotrope, 90, "0.476802", "81.134411"},
        {"minimum", MinimumAzeotrope, 99, "0.750452", "92.257840"},
        {"maximum", MaximumAzeotrope, 1, "0.004962", "56.258506"},
        {"maximum", MaximumAzeotrope, 5, "0.026116", "56.901667"},
        {"maximum", MaximumAzeotrope, 10, "0.055709", "57.722371"},
        {"maximum", MaximumAzeotrope, 25, "0.168591", "60.212487"},
        {"maximum", MaximumAzeotrope, 34, "0.255667", "61.624219"},
        {"maximum", MaximumAzeotrope, 36, "0.277048", "61.917522"},
        {"maximum", MaximumAzeotrope, 50, "0.445231", "63.617168"},
        {"maximum", MaximumAzeotrope, 75, "0.775717", "64.135749"},
        {"maximum", MaximumAzeotrope, 90, "0.931699", "62.639908"},
        {"maximum", MaximumAzeotrope, 99, "0.994521", "61.348683"},
        {"x2az_0.35", X2az035, 1, "0.010177", "78.295211"},
        {"x2az_0.35", X2az035, 5, "0.050790", "78.276884"},
        {"x2az_0.35", X2az035, 10, "0.101341", "78.256014"},
        {"x2az_0.35", X2az035, 25, "0.251434", "78.210535"},
        {"x2az_0.35", X2az035, 34, "0.340206", "78.200118"},
        {"x2az_0.35", X2az035, 36, "0.359779", "78.200121"},
        {"x2az_0.35", X2az035, 50, "0.494828", "78.233809"},
        {"x2az_0.35", X2az035, 75, "0.718150", "78.613824"},
        {"x2az_0.35", X2az035, 90, "0.769295", "78.798431"},
        {"x2az_0.35", X2az035, 99, "0.000000", "-107.751926"},
        {"half", HalfAndHalf, 1, "0.017837", "59.755069"},
        {"half", HalfAndHalf, 5, "0.083958", "58.867245"},
        {"half", HalfAndHalf, 10, "0.156747", "57.934903"},
        {"half", HalfAndHalf, 25, "0.327950", "56.030192"},
        {"half", HalfAndHalf, 34, "0.405097", "55.391499"},
        {"half", HalfAndHalf, 36, "0.419978", "55.293594"},
        {"half", HalfAndHalf, 50, "0.500000", "55.000000"},
        {"half", HalfAndHalf, 75, "0.429671", "53.148898"},
        {"half", HalfAndHalf, 90, "0.017742", "6.585683"},
        {"half", HalfAndHalf, 99, "0.000000", "-107.024997"},
        {"low_pressure", LowPressure, 1, "0.031060", "19.381824"},
        {"low_pressure", LowPressure, 5, "0.124807", "17.551186"},
        {"low_pressure", LowPressure, 10, "0.198710", "16.216093"},
        {"low_pressure", LowPressure, 25, "0.291156", "15.026265"},
        {"low_pressure", LowPressure, 34, "0.302425", "15.004020"},
        {"low_pressure", LowPressure, 36, "0.302363", "15.003514"},
        {"low_pressure", LowPressure, 50, "0.284833", "14.685749"},
        {"low_pressure", LowPressure, 75, "0.228366", "12.155626"},
        {"low_pressure", LowPressure, 90, "0.256167", "14.299009"},
        {"low_pressure", LowPressure, 99, "0.710296", "36.491850"},
        // Roots near a few kelvin, where the function is so steep that Newton's last step
        // leaves a relative residual of 1e-9 … 1e-7: they stand.
        {"steep_a", SteepA, 14, "1.000000", "-267.285670"},
        {"steep_b", SteepB, 1, "1.000000", "-267.022515"},
        {"steep_b", SteepB, 2, "1.000000", "-268.389746"},
        {"steep_c", SteepC, 13, "1.000000", "-268.444062"},
        {"steep_d", SteepD, 80, "0.000000", "-266.226996"},
        {"steep_d", SteepD, 81, "0.000000", "-217.808419"},
        {"steep_d", SteepD, 82, "0.000000", "-148.459102"},
        {"steep_e", SteepE, 72, "1.000000", "-268.266380"},
        {"failing", FailingMixture, 4, "1.000000", "-266.727139"},
        {"failing", FailingMixture, 7, "1.000000", "-98.065477"},
    };
    const char* last = "";
    TSimulationState state;
    for (const auto& r : rows) {
        if (std::string(last) != r.mixture) {
            state = RunMixture(r.in);
            last = r.mixture;
        }
        const TSimPoint& p = state.Points[r.row];
        EXPECT_EQ(Six(p.y), r.y) << r.mixture << " row " << r.row;
        EXPECT_EQ(Six(p.T), r.t) << r.mixture << " row " << r.row;
    }
}

// The mixture whose points partly fail: exactly these, no more and no fewer. Rows 4 and 7 are
// roots within the solver's tolerance (see the rows above); rows 5, 8 and 9 start from them,
// as the sweep starts every point from the last one solved, and overflow.
TEST(Sweep, TheFailingMixtureFailsAtExactlyTheseCompositions)
{
    RecordingListener listener;
    TSweepSummary summary;
    RunMixture(FailingMixture, listener, &summary);
    EXPECT_EQ(listener.failedAt,
              std::vector<double>({3 * 0.01, 5 * 0.01, 6 * 0.01, 8 * 0.01, 9 * 0.01}));
    EXPECT_EQ(summary.FailedPoints, 5);
}

// The exponential the bubble-point test takes from the last Newton step: against expl itself,
// where the series stands in for it, within what rounding the exponents b/t0 and b/t costs
// either way (|b/t| units of the last bit) and a few bits more; exactly the exponential where
// the step is too large for the series.
TEST(BubblePoint, TheExponentialAfterAStepIsTheExponential)
{
    const struct
    {
        const char* name;
        long double b, t0, t;
        bool series;
    } cases[] = {
        {"ethanol near its boiling point, a last step of 3e-7 K", -4642.7L, 351.45L,
         351.45L - 3e-7L, true},
        {"water, the step upwards", -4895.2L, 373.15L, 373.15L + 8e-7L, true},
        {"no step", -4642.7L, 351.45L, 351.45L, true},
        {"a large enthalpy at 50 K", -1.2e4L, 50.0L, 50.0L - 2e-9L, true},
        {"a step of a kelvin", -4642.7L, 352.0L, 351.0L, false},
        {"near absolute zero", -4642.7L, 1e-3L, 1e-3L + 1e-9L, false},
    };
    for (const auto& c : cases) {
        const long double exact = std::exp(c.b / c.t);
        const long double after = ExpAfterStep(std::exp(c.b / c.t0), c.b, c.t0, c.t);
        if (c.series)
            EXPECT_LE(std::fabs(after / exact - 1), (std::fabs(c.b / c.t) + 4) * LDBL_EPSILON)
                << c.name;
        else
            EXPECT_EQ(after, exact) << c.name;
    }
}
