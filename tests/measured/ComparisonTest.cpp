// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "diagram/Overlays.h"
#include "measured/Comparison.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"
#include "simulation/Equilibrium.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! The report's precision: six decimals.
constexpr double SixDecimals = 5e-7;

//! The frame of the minimum azeotrope's diagram.
constexpr TFrameRange MinimumFrame{0, 1, 77.5, 100};

} // namespace

// Points taken from a run's rows lie on the model: no deviation at the report's precision,
// as boiling points (x, y, T) and as dew points (y, T) alike.
TEST(Comparison, PointsOnTheModelDeviateByNothing)
{
    for (const TInputData& mixture : {MinimumAzeotrope, MaximumAzeotrope}) {
        const TPointTable rows = Swept(mixture).Points;
        TMeasuredPoints points;
        for (const TSimPoint& r : rows) {
            points.push_back({r.x, r.y, r.T, std::nullopt});
            points.push_back({std::nullopt, r.y, r.T, mixture.P0});
        }
        const TComparison c = CompareWithModel(points, mixture, {0, 1, -300, 1e4});
        ASSERT_EQ(c.rows.size(), points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(c.rows[i].dT);
            EXPECT_LT(std::fabs(*c.rows[i].dT), SixDecimals);
            if (points[i].x) {
                ASSERT_TRUE(c.rows[i].dy);
                EXPECT_LT(std::fabs(*c.rows[i].dy), SixDecimals);
            } else {
                EXPECT_FALSE(c.rows[i].dy);
            }
        }
        EXPECT_EQ(c.summary.compared, int(points.size()));
        EXPECT_LT(c.summary.rmsDT, SixDecimals);
    }
}

// Shifted by a known amount, a point deviates by exactly that amount.
TEST(Comparison, ShiftedPointsDeviateByTheShift)
{
    const TPointTable rows = Swept(MinimumAzeotrope).Points;
    for (int i : {5, 11, 37, 80, 99}) {
        const TSimPoint& r = rows[std::size_t(i)];
        SCOPED_TRACE(i);
        const TComparison c = CompareWithModel(
            {{r.x, r.y - 0.02, r.T + 0.75, std::nullopt}, {std::nullopt, r.y, r.T - 1.5, 1000}},
            MinimumAzeotrope, MinimumFrame);
        EXPECT_NEAR(*c.rows[0].dT, 0.75, 1e-9);
        EXPECT_NEAR(*c.rows[0].dy, -0.02, 1e-9);
        EXPECT_NEAR(*c.rows[1].dT, -1.5, 1e-9);
    }
}

// The model at compositions between the rows: the bubble point solved there, the dew point of
// its vapour back at the same liquid.
TEST(Equilibrium, BubbleAndDewPointsBetweenTheRowsAgree)
{
    for (const TInputData& mixture : {MinimumAzeotrope, MaximumAzeotrope}) {
        TSimulationState state;
        const TMixtureModel m = DeriveMixtureModel(mixture, state);
        for (double x : {0.0, 0.005, 0.0731, 0.11, 0.4567, 0.66, 0.999, 1.0}) {
            SCOPED_TRACE(x);
            const auto bubble = BubblePointAt(m, x);
            ASSERT_TRUE(bubble);
            const std::vector<TEquilibrium> dew = DewPointsAt(m, bubble->y);
            EXPECT_TRUE(std::any_of(dew.begin(), dew.end(), [&](const TEquilibrium& d) {
                return std::fabs(d.T - bubble->T) < 1e-9 && std::fabs(d.x - x) < 1e-9;
            }));
        }
    }
}

// 1/T0 = 1/T − R ln(p0/p) / Hv with Hv = 0,8 · 38,6 + 0,2 · 40,7 = 39,02 kJ/mol, T = 350,15 K,
// p = 950 mbar, p0 = 1000 mbar, worked out with 40 digits: T0 = 78,34518972488 °C.
TEST(Comparison, PressureCorrectionByClausiusClapeyron)
{
    const TMeasuredPoint point{0.2, std::nullopt, 77, 950};
    EXPECT_NEAR(*TemperatureAtP0(point, MinimumAzeotrope), 78.34518972488, 1e-9);
    // Only y known: its composition weighs the enthalpies.
    EXPECT_NEAR(*TemperatureAtP0({std::nullopt, 0.2, 77, 950}, MinimumAzeotrope),
                78.34518972488, 1e-9);
    // At p0, or without p, the measured temperature stands exactly.
    EXPECT_EQ(*TemperatureAtP0({0.2, std::nullopt, 77.123, 1000}, MinimumAzeotrope), 77.123);
    EXPECT_EQ(*TemperatureAtP0({0.2, std::nullopt, 77.123, std::nullopt}, MinimumAzeotrope),
              77.123);
    // A pressure so low that no temperature at p0 follows.
    EXPECT_FALSE(TemperatureAtP0({0.2, std::nullopt, 500, 0.0001}, MinimumAzeotrope));
}

TEST(Comparison, SummaryOfTheDeviations)
{
    const TPointTable rows = Swept(MinimumAzeotrope).Points;
    const TSimPoint& a = rows[20];
    const TSimPoint& b = rows[50];
    const TSimPoint& c = rows[90];
    const TComparison result = CompareWithModel({{a.x, a.y + 0.03, a.T + 1, std::nullopt},
                                                 {b.x, std::nullopt, b.T - 2, std::nullopt},
                                                 {c.x, c.y - 0.04, c.T + 2, std::nullopt}},
                                                MinimumAzeotrope, {0, 1, -300, 1e4});
    const TComparisonSummary& s = result.summary;
    EXPECT_EQ(s.points, 3);
    EXPECT_EQ(s.compared, 3);
    EXPECT_NEAR(s.meanAbsDT, 5.0 / 3, 1e-9);
    EXPECT_NEAR(s.maxAbsDT, 2, 1e-9);
    EXPECT_NEAR(s.rmsDT, std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(*s.rmsDy, std::sqrt((0.03 * 0.03 + 0.04 * 0.04) / 2), 1e-9);
    const LocaleScope german("de_DE");
    EXPECT_EQ(MeasuredSummaryText(s),
              QStringLiteral("3 Messpunkte · |ΔT| im Mittel 1,67 K, höchstens 2,00 K · "
                             "RMS ΔT 1,73 K · RMS Δy 0,035"));
    EXPECT_EQ(MeasuredSpokenSummary(s),
              QStringLiteral("3 Messpunkte, mittlere quadratische Abweichung der Temperatur "
                             "1,73 K."));
}

// Every deviation below the model: the largest |ΔT| is the largest in size, 3 K, not the
// largest signed value; the mean and the RMS count sizes too.
TEST(Comparison, LargestDeviationWhenAllAreNegative)
{
    const TPointTable rows = Swept(MinimumAzeotrope).Points;
    const TComparison result = CompareWithModel({{rows[20].x, std::nullopt, rows[20].T - 0.5, std::nullopt},
                                                 {rows[50].x, std::nullopt, rows[50].T - 3, std::nullopt},
                                                 {rows[90].x, std::nullopt, rows[90].T - 1, std::nullopt}},
                                                MinimumAzeotrope, {0, 1, -300, 1e4});
    const TComparisonSummary& s = result.summary;
    EXPECT_NEAR(*result.rows[1].dT, -3, 1e-9);
    EXPECT_NEAR(s.maxAbsDT, 3, 1e-9);
    EXPECT_NEAR(s.meanAbsDT, 1.5, 1e-9);
    EXPECT_NEAR(s.rmsDT, std::sqrt((0.25 + 9 + 1) / 3), 1e-9);
    const LocaleScope german("de_DE");
    EXPECT_EQ(MeasuredSummaryText(s),
              QStringLiteral("3 Messpunkte · |ΔT| im Mittel 1,50 K, höchstens 3,00 K · "
                             "RMS ΔT 1,85 K"));
}

// A point with x and y measured at 800 mbar (data/at-800-mbar.txt, on the model there), its
// T and y shifted by known amounts: ΔT and Δy are those amounts — the vapour is compared at the
// point's own pressure, not at p0 (where the model's y at that x differs by 0,003 … 0,02).
TEST(Comparison, XAndYMeasuredAwayFromP0)
{
    const TMeasuredPoints onModel =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/at-800-mbar.txt"));
    const struct
    {
        std::size_t row;
        double dT, dy;
    } shifts[] = {{0, 0.4, 0.002}, {1, -0.7, -0.01}, {3, 1.2, 0.005}};
    for (const auto& shift : shifts) {
        SCOPED_TRACE(shift.row);
        TMeasuredPoint p = onModel[shift.row];
        ASSERT_TRUE(p.x && p.y && p.p);
        EXPECT_EQ(*p.p, 800);
        p.T += shift.dT;
        p.y = *p.y + shift.dy;
        const TComparison c = CompareWithModel({p}, MinimumAzeotrope, MinimumFrame);
        ASSERT_TRUE(c.rows[0].dT && c.rows[0].dy);
        EXPECT_NEAR(*c.rows[0].dT, shift.dT, 1e-4);
        EXPECT_NEAR(*c.rows[0].dy, shift.dy, 1e-6);
    }
}

// Where the model has no bubble point, or a point lies outside the frame, the point says so;
// it is neither dropped nor counted as a deviation of 0.
TEST(Comparison, UnsolvedAndOutsidePointsSaySo)
{
    const TMeasuredPoints failing = {{0.03, std::nullopt, 90, std::nullopt},
                                     {0.5, std::nullopt, 90, std::nullopt}};
    TSimulationState state;
    const TMixtureModel m = DeriveMixtureModel(FailingMixture, state);
    ASSERT_FALSE(BubblePointAt(m, 0.03)); // no start brings Newton's method to a bubble point
    const TComparison f = CompareWithModel(failing, FailingMixture, {0, 1, 60, 110});
    EXPECT_TRUE(f.rows[0].unsolved);
    EXPECT_FALSE(f.rows[0].dT);
    EXPECT_EQ(PointNote(f.rows[0].NoteFacts()), QStringLiteral("Modell nicht lösbar"));
    EXPECT_EQ(f.summary.unsolved, 1);
    EXPECT_EQ(f.summary.compared, 1);
    // The summary is over the compared points alone.
    EXPECT_DOUBLE_EQ(f.summary.rmsDT, std::fabs(*f.rows[1].dT));
    EXPECT_DOUBLE_EQ(f.summary.meanAbsDT, std::fabs(*f.rows[1].dT));

    const TComparison o = CompareWithModel(
        {{0.5, std::nullopt, 120, std::nullopt}, {0.5, 0.4, 80, std::nullopt},
         {std::nullopt, 0.2, 77, std::nullopt}},
        MinimumAzeotrope, MinimumFrame);
    EXPECT_TRUE(o.rows[0].outside);
    EXPECT_TRUE(o.rows[0].dT); // still compared
    EXPECT_EQ(PointNote(o.rows[0].NoteFacts()), QStringLiteral("außerhalb"));
    EXPECT_FALSE(o.rows[1].outside);
    EXPECT_TRUE(o.rows[2].outside);
    EXPECT_EQ(o.summary.outside, 2);
    // Markers: each measured composition once, at T(p0), the dew point open.
    const std::vector<TMarker> markers = Markers(
        {{0.5, 0.4, 80, std::nullopt}, {std::nullopt, 0.2, 77, 950}}, o);
    ASSERT_EQ(markers.size(), 3u);
    EXPECT_FALSE(markers[0].dew);
    EXPECT_TRUE(markers[1].dew);
    EXPECT_EQ(markers[1].composition, 0.4);
}

// Without measured points the report and the curve data gain nothing; with them the report's
// section follows its 122 lines.
TEST(MeasuredOutlets, ReportSectionAndDataBlocks)
{
    const LocaleScope german("de_DE");
    EXPECT_TRUE(MeasuredReportLines({}, {}).isEmpty());
    EXPECT_TRUE(MeasuredCsvBlock({}, {}).isEmpty());
    EXPECT_TRUE(MeasuredDatBlock({}, {}).isEmpty());

    const TMeasuredPoints points = {{0.5, 0.4, 80.5, std::nullopt},
                                    {std::nullopt, 0.2, 77, 950}};
    const TComparison c = CompareWithModel(points, MinimumAzeotrope, MinimumFrame);
    const QStringList lines = MeasuredReportLines(points, c);
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[0], QString());
    EXPECT_EQ(lines[1], QStringLiteral("——————— Messwerte ———————"));
    EXPECT_EQ(lines[3], QStringLiteral("x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT [K]\tdy [-]\t"
                                       "Hinweis"));
    EXPECT_EQ(lines[5], QStringLiteral("0,5\t0,4\t80,5\t\t80,500000\t") +
                            QString::number(*c.rows[0].dT, 'f', 6).replace(u'.', u',') +
                            u'\t' + QString::number(*c.rows[0].dy, 'f', 6).replace(u'.', u',') +
                            u'\t');
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("\t0,2\t77\t950\t78,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Messpunkte\t2")));

    const QString csv = QString::fromUtf8(MeasuredCsvBlock(points, c));
    EXPECT_TRUE(csv.startsWith(QStringLiteral("\r\nMesswerte x(2) flüssig;y(2) Dampf;T [°C];")));
    EXPECT_EQ(csv.count(QStringLiteral("\r\n")), 4);
    const QByteArray dat = MeasuredDatBlock(points, c);
    EXPECT_TRUE(dat.startsWith("\n\n# Messwerte"));
    EXPECT_TRUE(dat.contains("\nnan\t0.2\t77\t950\t78."));
    EXPECT_TRUE(dat.contains("\n0.5\t0.4\t80.5\t1000\t80.500000\t"));
}

// Each point is compared with the model at its own pressure. data/at-800-mbar.txt holds points
// the model gives at 800 mbar, worked out in 60-digit decimal arithmetic by
// data/at_800_mbar.py: they deviate by nothing, as boiling points and as dew points, though
// their temperatures lie 5 K below the 1000-mbar lines.
TEST(Comparison, EachPointAtItsOwnPressure)
{
    const TMeasuredPoints points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/at-800-mbar.txt"));
    ASSERT_EQ(points.size(), 7u);
    const TComparison c = CompareWithModel(points, MinimumAzeotrope, MinimumFrame);
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(c.rows[i].dT);
        EXPECT_LT(std::fabs(*c.rows[i].dT), 1e-4);
        if (points[i].x) {
            ASSERT_TRUE(c.rows[i].dy);
            EXPECT_LT(std::fabs(*c.rows[i].dy), 1e-6);
        }
        // The marker's temperature is brought to p0: above the measured one.
        ASSERT_TRUE(c.rows[i].TAtP0);
        EXPECT_GT(*c.rows[i].TAtP0, points[i].T + 4);
    }
    // The fit to these points gives the coefficients of the model they came from.
    TSimulationState state;
    const TMixtureModel m = DeriveMixtureModel(MinimumAzeotrope, state);
    const TVanLaarFit fit = FitVanLaar(points, MinimumAzeotrope);
    ASSERT_TRUE(fit.ok) << fit.message.German().toStdString();
    EXPECT_NEAR(fit.A12, double(m.A12), 1e-6);
    EXPECT_NEAR(fit.A21, double(m.A21), 1e-6);
    EXPECT_LT(fit.rmsDTAfter, 1e-6);
}

// Where the vapour's composition turns back (the minimum azeotrope's mixture: y(x) has a
// maximum of 0,4736328 at x = 0,8249 and a minimum of 0,4735114 at x = 0,8538, found by a scan
// of 100 001 bubble points), one vapour has three dew points, also just below the maximum,
// between the nodes of the dew line's scan and the turn's extreme.
TEST(Equilibrium, ThreeDewPointsWhereTheVapourTurnsBack)
{
    TSimulationState state;
    const TMixtureModel m = DeriveMixtureModel(MinimumAzeotrope, state);
    for (double y : {0.47357, 0.4736325, 0.4735118}) {
        SCOPED_TRACE(y);
        const std::vector<TEquilibrium> dew = DewPointsAt(m, y);
        ASSERT_EQ(dew.size(), 3u);
        EXPECT_LT(dew[0].x, 0.8250);
        EXPECT_GT(dew[1].x, 0.8249);
        EXPECT_LT(dew[1].x, 0.8539);
        EXPECT_GT(dew[2].x, 0.8538);
        for (const TEquilibrium& d : dew) {
            const auto bubble = BubblePointAt(m, d.x);
            ASSERT_TRUE(bubble);
            EXPECT_NEAR(bubble->y, y, 1e-12);
            EXPECT_NEAR(bubble->T, d.T, 1e-9);
        }
    }
}

// Perry's ethanol-water points against the ideal mixture of the help's mask (Raoult's law with
// the model's vapour-pressure laws): the RMS values of tests/simulation/ideal_reference.py
// (50 digits). A point at its own pressure is compared with the ideal mixture there: the
// reference's bubble point at 800 mbar gives ΔT = 0.
TEST(IdealComparison, PerrysPointsAgainstRaoultsLaw)
{
    const TInputData mask{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    const TIdealComparison perry = CompareWithIdeal(
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv")), mask);
    EXPECT_EQ(perry.compared, 15);
    EXPECT_NEAR(perry.rmsDT, 8.11561979625903, 1e-9);
    ASSERT_TRUE(perry.rmsDy);
    EXPECT_NEAR(*perry.rmsDy, 0.142166176592616, 1e-12);

    const TMeasuredPoints at800{{0.5, 0.309060321645859, 80.9890038155967, 800.0, true},
                                {std::nullopt, 0.309060321645859, 80.9890038155967, 800.0, true}};
    const TIdealComparison exact = CompareWithIdeal(at800, MinimumAzeotrope);
    EXPECT_EQ(exact.compared, 2);
    EXPECT_NEAR(exact.rmsDT, 0, 1e-9) << "a boiling and a dew point";
    EXPECT_NEAR(*exact.rmsDy, 0, 1e-12);
}
