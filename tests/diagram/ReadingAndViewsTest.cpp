// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the diagram at any composition and temperature, and the views beside the boiling
// diagram, against the model solved on its own.

#include "CalibrationExample.h"
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "diagram/Diagram.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Reading.h"
#include "diagram/Views.h"
#include "measured/PointActivity.h"
#include "simulation/MixtureModel.h"
#include "texts/NumberTexts.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <cmath>

using namespace velmarin;
using namespace velmarin::testing;

// The read-out at the sweep's compositions equals the report's rows; the tie line's ends boil
// at the line's temperature; the lever rule balances the cursor's composition — on both sides
// of the azeotrope, for a minimum and a maximum azeotrope.
TEST(Reading, ValuesOfTheModelAndTheLeverRuleOnBothSides)
{
    const LocaleScope german("de_DE");
    for (const TInputData& mixture : {MinimumAzeotrope, MaximumAzeotrope}) {
        const TMixtureModel m = *ModelOf(mixture);
        const TSimulationState run = Swept(mixture);
        for (int i : {5, 30, 50, 80}) {
            const TSimPoint& row = run.Points[std::size_t(i)];
            const double x = i * 0.01;
            SCOPED_TRACE(std::to_string(mixture.X2az) + " at " + std::to_string(x));
            const TReading plain = ReadDiagram(m, x, std::nullopt);
            ASSERT_TRUE(plain.bubble && plain.dewT);
            EXPECT_NEAR(plain.bubble->T, row.T, 1e-9);
            EXPECT_NEAR(plain.bubble->y, row.y, 1e-9);
            // The dew point: a vapour of composition x is in equilibrium with some liquid there.
            bool dewFound = false;
            for (const TEquilibrium& d : DewPointsAt(m, x))
                dewFound |= std::fabs(d.T - *plain.dewT) < 1e-12 && std::fabs(d.y - x) < 1e-9;
            EXPECT_TRUE(dewFound);

            const double T = (plain.bubble->T + *plain.dewT) / 2;
            const TReading r = ReadDiagram(m, x, T);
            ASSERT_TRUE(r.tie && r.liquidShare);
            const auto atLiquid = BubblePointAt(m, r.tie->x);
            ASSERT_TRUE(atLiquid);
            EXPECT_NEAR(atLiquid->T, T, 1e-9) << "the liquid end boils at T";
            EXPECT_NEAR(atLiquid->y, r.tie->y, 1e-12);
            // The tie line on the cursor's side of the azeotrope.
            EXPECT_EQ(r.tie->x < mixture.X2az, x < mixture.X2az);
            // Lever rule: liquid and vapour make up the cursor's composition.
            const double share = *r.liquidShare;
            EXPECT_NEAR(share * r.tie->x + (1 - share) * r.tie->y, x, 1e-12);
            EXPECT_GT(share, 0);
            EXPECT_LT(share, 1);
            EXPECT_TRUE(r.Text().contains(QStringLiteral("Flüssigkeit %1 %").arg(std::lround(share * 100))));
        }
    }
    // Outside the two-phase region there is no tie line, and the read-out says so.
    const TMixtureModel m = *ModelOf(MinimumAzeotrope);
    const TReading cold = ReadDiagram(m, 0.5, 70);
    EXPECT_FALSE(cold.tie);
    EXPECT_EQ(cold.Text().section(u'\n', 1),
              QStringLiteral("T = 70,00 °C · bei x(2) = 0,50 nicht im Zweiphasengebiet"));
    EXPECT_TRUE(ReadDiagram(m, 0.5, std::nullopt)
                    .Text()
                    .startsWith(QStringLiteral("x(2) = 0,50 · Siedepunkt 79,44 °C · y(2) = 0,390")));
}

// Temperatures that differ never read alike: two decimals, more where the two-phase region is
// narrow, four at most.
TEST(Reading, EnoughDecimalsToTellTemperaturesApart)
{
    const LocaleScope german("de_DE");
    const struct
    {
        double bubble, dew;
        std::optional<double> line;
        const char* text;
    } cases[] = {
        {79.44, 80.12, std::nullopt,
         "x(2) = 0,50 · Siedepunkt 79,44 °C · y(2) = 0,390 · Taupunkt 80,12 °C"},
        {79.441, 79.444, std::nullopt,
         "x(2) = 0,50 · Siedepunkt 79,441 °C · y(2) = 0,390 · Taupunkt 79,444 °C"},
        {79.441, 79.449, 79.445,
         "x(2) = 0,50 · Siedepunkt 79,441 °C · y(2) = 0,390 · Taupunkt 79,449 °C\nT = 79,445 °C"},
        {78.20001, 78.20004, std::nullopt,
         "x(2) = 0,50 · Siedepunkt 78,2000 °C · y(2) = 0,390 · Taupunkt 78,2000 °C"},
        {79.4, 79.4, std::nullopt,
         "x(2) = 0,50 · Siedepunkt 79,40 °C · y(2) = 0,390 · Taupunkt 79,40 °C"},
    };
    for (const auto& c : cases) {
        TReading r;
        r.x = 0.5;
        r.bubble = TEquilibrium{c.bubble, 0.5, 0.39};
        r.dewT = c.dew;
        r.T = c.line;
        EXPECT_EQ(r.Text().section(QStringLiteral(" · Flüssigkeit"), 0, 0)
                      .section(QStringLiteral(" · bei"), 0, 0),
                  QString::fromUtf8(c.text));
    }
}

// The x-y curve crosses the diagonal at the azeotrope's composition, within a pixel of the
// picture, and the picture has its ink there.
TEST(Views, TheEquilibriumCurveCrossesTheDiagonalAtTheAzeotrope)
{
    for (const TInputData& mixture : {MinimumAzeotrope, MaximumAzeotrope}) {
        const TSimulationState run = Swept(mixture);
        const TPlot plot = ViewPlot(TView::Equilibrium, mixture, run);
        const TGraph g = PlotGraph(plot);
        EXPECT_EQ(g.YMin, 0);
        EXPECT_EQ(g.YMax, 1);
        // Where y − x changes sign between neighbouring rows (not at the pure components).
        double crossing = -1;
        for (int i = 1; i + 1 < PointCount - 1; ++i) {
            const TSimPoint& a = run.Points[std::size_t(i)];
            const TSimPoint& b = run.Points[std::size_t(i + 1)];
            const double da = a.y - a.x, db = b.y - b.x;
            if (da == 0)
                crossing = a.x;
            else if ((da < 0) != (db < 0) && db != 0)
                crossing = a.x + (b.x - a.x) * da / (da - db);
        }
        SCOPED_TRACE(mixture.X2az);
        EXPECT_LE(std::fabs(g.XToPixel(crossing) - g.XToPixel(mixture.X2az)), 1.0);
        const QImage image = PlotImage(plot, 1, false);
        const QPoint at(int(g.XToPixel(mixture.X2az)), int(g.YToPixel(mixture.X2az)));
        bool blue = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb c = image.pixel(at + QPoint(dx, dy));
                blue |= qBlue(c) - qRed(c) > 60;
            }
        EXPECT_TRUE(blue);
    }
}

// The x-y curve is y over x, not x over y: the minimum azeotrope's liquid of x(2) = 0,5 boils
// to a vapour of y(2) = 0,389980 (tests/simulation/reference_rows.py): ink at (0,5; 0,39), none
// at the mirrored place (0,39; 0,5), far from the curve (which passes x = 0,39 near y = 0,33).
TEST(Views, TheEquilibriumCurveIsYOverX)
{
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TPlot plot = ViewPlot(TView::Equilibrium, MinimumAzeotrope, run);
    ASSERT_EQ(plot.series.size(), 2u);
    EXPECT_EQ(plot.series[1].points[50].x(), 0.5);
    EXPECT_NEAR(plot.series[1].points[50].y(), 0.389980, 5e-7);
    const TGraph g = PlotGraph(plot);
    const QImage image = PlotImage(plot, 1, false);
    auto blueNear = [&](double x, double y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb c = image.pixel(int(g.XToPixel(x)) + dx, int(g.YToPixel(y)) + dy);
                if (qBlue(c) - qRed(c) > 60)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(blueNear(0.5, 0.389980));
    EXPECT_FALSE(blueNear(0.389980, 0.5));
}

// γ1 at x(2) → 1 is 10^A12 and γ2 at x(2) → 0 is 10^A21, as the decadic van Laar form gives them;
// the model approaches those limits. (Coefficients of opposite signs, as the mixture with the
// azeotrope between the boiling points has, make van Laar's form jump: no limit to approach.)
TEST(Views, ActivityCoefficientsReachTheirLimits)
{
    for (const TInputData& mixture : {MinimumAzeotrope, MaximumAzeotrope}) {
        const TSimulationState run = Swept(mixture);
        const std::vector<TActivityRow> rows = ActivityRows(mixture);
        ASSERT_EQ(rows.size(), std::size_t(PointCount));
        SCOPED_TRACE(mixture.X2az);
        EXPECT_DOUBLE_EQ(rows.back().gamma1, std::pow(10.0, double(run.A12)));
        EXPECT_DOUBLE_EQ(rows.front().gamma2, std::pow(10.0, double(run.A21)));
        EXPECT_EQ(rows.front().gamma1, 1);
        EXPECT_EQ(rows.back().gamma2, 1);
        const TMixtureModel m = *ModelOf(mixture);
        EXPECT_NEAR(double(ActivityCoefficients(m, 1 - 1e-7).Gamma1) / rows.back().gamma1, 1, 1e-5);
        EXPECT_NEAR(double(ActivityCoefficients(m, 1e-7).Gamma2) / rows.front().gamma2, 1, 1e-5);
        // At the azeotrope, the model's own activity coefficients.
        const TActivityCoefficients az = ActivityCoefficients(m, mixture.X2az);
        EXPECT_NEAR(std::log10(double(az.Gamma1)), double(m.LgGamma1Az), 1e-9);
    }
}

// The activity view names its curves γ1 (dark blue) and γ2 (red), each through the coefficient
// of its own component, and says their limits aloud: γ1 = 10^A12 = 18,115 for pure component
// 2 and γ2 = 10^A21 = 2,401 for pure component 1 — the minimum azeotrope's coefficients from
// tests/simulation/reference_rows.py's 60-digit model (A12 = 1,258037939…, A21 = 0,380403655…).
TEST(Views, TheActivityViewNamesItsCurvesAndSaysTheirLimits)
{
    const LocaleScope german("de_DE");
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TPlot plot = ViewPlot(TView::Activity, MinimumAzeotrope, run);
    ASSERT_EQ(plot.series.size(), 2u);
    EXPECT_EQ(plot.series[0].name, QStringLiteral("γ1"));
    EXPECT_EQ(plot.series[0].colour, Palette::BoilingLine);
    EXPECT_EQ(plot.series[1].name, QStringLiteral("γ2"));
    EXPECT_EQ(plot.series[1].colour, Palette::DewLine);
    // γ1 rises towards pure component 2, γ2 towards pure component 1.
    EXPECT_NEAR(plot.series[0].points.back().y(), 18.114983358, 1e-6);
    EXPECT_EQ(plot.series[0].points.front().y(), 1);
    EXPECT_NEAR(plot.series[1].points.front().y(), 2.401063553, 1e-6);
    EXPECT_EQ(plot.series[1].points.back().y(), 1);
    EXPECT_EQ(plot.yTitle, QStringLiteral("γ1, γ2 [-]"));
    const QString svg = QString::fromUtf8(PlotSvg(plot));
    EXPECT_TRUE(svg.contains(QStringLiteral(">γ1<")) && svg.contains(QStringLiteral(">γ2<")))
        << "the legend names both";
    EXPECT_EQ(ViewDescription(TView::Activity, MinimumAzeotrope, run),
              QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2 über dem Molenbruch der "
                             "Komponente 2, nach van Laar mit A12 = 1,2580 und A21 = 0,3804. "
                             "Gamma 1 erreicht 18,115 bei reiner Komponente 2, gamma 2 2,401 bei "
                             "reiner Komponente 1."));
}

// With the student's points and a fit the activity view shows each point's own γ1 (filled) and
// γ2 (open) at its pixel, the fitted curves dashed and named, and both pairs of coefficients in
// the caption; the x title stands right of the frame inside the picture. The point
// (0,834; 0,491; 84,1 °C) of Perry's ethanol-water data has γ1 = 2,474410 and γ2 = 1,055546
// (tests/measured/data/perry_gamma.py, 60 digits).
TEST(Views, TheActivityViewShowsThePointsOwnCoefficientsAndTheFit)
{
    const LocaleScope german("de_DE");
    const TInputData ethanolWater{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    const TSimulationState run = Swept(ethanolWater);
    TDiagramExtras extras;
    extras.Pairs = PointActivities({{0.834, 0.491, 84.1, std::nullopt, true}}, ethanolWater);
    extras.Fitted = TCoefficients{0.7478, 0.3971};
    const TPlot plot = ViewPlot(TView::Activity, ethanolWater, run, extras);
    QStringList names;
    for (const TPlotSeries& s : plot.series)
        names << s.name;
    EXPECT_EQ(names, (QStringList{"γ1 (Azeotrop)", "γ2 (Azeotrop)", "γ1 (angepasst)",
                                  "γ2 (angepasst)"}));
    EXPECT_EQ(plot.series[2].style, TPlotSeries::Dashed);
    EXPECT_NEAR(plot.series[2].points.back().y(), std::pow(10.0, 0.7478), 1e-9);
    EXPECT_EQ(plot.caption, QStringLiteral("Azeotrop: A12 = ") +
                                FixedNumberText(run.A12, 4) + QStringLiteral(", A21 = ") +
                                FixedNumberText(run.A21, 4) +
                                QStringLiteral("; angepasst: A12 = 0,7478, A21 = 0,3971"));
    ASSERT_EQ(plot.markers.size(), 2u);
    EXPECT_NEAR(plot.markers[0].T, 2.474410, 5e-7);
    EXPECT_FALSE(plot.markers[0].dew);
    EXPECT_NEAR(plot.markers[1].T, 1.055546, 5e-7);
    EXPECT_TRUE(plot.markers[1].dew);

    const TGraph g = PlotGraph(plot);
    const QImage image = PlotImage(plot, 1, false);
    // The filled marker's centre is purple, the open one's white inside a purple ring.
    auto at = [&](double x, double y) {
        return image.pixel(int(g.XToPixel(x) + 0.5), int(g.YToPixel(y) + 0.5));
    };
    EXPECT_EQ(at(0.834, 2.474410), QColor::fromRgba(Palette::Marker).rgb());
    EXPECT_EQ(at(0.834, 1.055546), qRgb(255, 255, 255));
    const QRgb ring =
        image.pixel(int(g.XToPixel(0.834) + 0.5) + 3, int(g.YToPixel(1.055546) + 0.5));
    EXPECT_TRUE(qRed(ring) > qGreen(ring) + 40 && qBlue(ring) > qGreen(ring) + 40)
        << std::hex << ring;
    const QFontMetrics metrics(DiagramFont());
    EXPECT_LE(g.FrameRight + LabelGap(g) + metrics.horizontalAdvance(plot.xTitle),
              WindowDiagramWidth)
        << "the x title right of the frame";
    EXPECT_LE(g.FrameLeft + metrics.horizontalAdvance(plot.caption), WindowDiagramWidth)
        << "the caption whole in the picture: " << plot.caption.toStdString();
    // SVG writes a Greek letter as a text run of its own.
    const QString svg = QString::fromUtf8(PlotSvg(plot));
    EXPECT_EQ(svg.count(QStringLiteral(">aus Messwerten<")), 2);
    EXPECT_EQ(svg.count(QStringLiteral(">angepasst)<")), 2);
}

// The x-y view draws each measured pair (x, y) as a filled marker at its pixel, and names it.
TEST(Views, TheEquilibriumViewShowsTheMeasuredPairs)
{
    const LocaleScope german("de_DE");
    const TSimulationState run = Swept(MinimumAzeotrope);
    TDiagramExtras extras;
    extras.Pairs = PointActivities({{0.6, 0.45, 80, std::nullopt, true},
                                    {std::nullopt, 0.3, 79, std::nullopt, true},
                                    {0.2, 0.25, 79, std::nullopt, false}},
                                   MinimumAzeotrope);
    const TPlot plot = ViewPlot(TView::Equilibrium, MinimumAzeotrope, run, extras);
    ASSERT_EQ(plot.markers.size(), 2u) << "the point with y alone has no pair";
    const TGraph g = PlotGraph(plot);
    const QImage image = PlotImage(plot, 1, false);
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.6) + 0.5), int(g.YToPixel(0.45) + 0.5)),
              QColor::fromRgba(Palette::Marker).rgb());
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.2) + 0.5), int(g.YToPixel(0.25) + 0.5)),
              QColor::fromRgba(Palette::LeftOutMarker).rgb())
        << "a point left out of the fit in grey";
    const QString svg = QString::fromUtf8(PlotSvg(plot));
    EXPECT_TRUE(svg.contains(QStringLiteral(">Messwerte (x, y)<")));
    EXPECT_TRUE(svg.contains(QStringLiteral(">nicht verwendet<")));
    EXPECT_EQ(plot.series[1].name, QStringLiteral("Gleichgewichtskurve"));
    // With a fitted curve, the legend names the coefficients of each.
    extras.FittedCurves = run.Points;
    const TPlot fitted = ViewPlot(TView::Equilibrium, MinimumAzeotrope, run, extras);
    ASSERT_EQ(fitted.series.size(), 3u);
    EXPECT_EQ(fitted.series[1].name, QStringLiteral("Gleichgewichtskurve (Azeotrop)"));
    EXPECT_EQ(fitted.series[2].name, QStringLiteral("Gleichgewichtskurve (angepasst)"));
    EXPECT_EQ(fitted.series[2].style, TPlotSeries::Dashed);
}

// The deviation plot: each point's ΔT over its x(2) (its y(2) where it has only y), filled with
// the run's coefficients and open with the fitted ones, grey where not used; a point without a
// ΔT has no marker; the axis symmetric about zero around the largest |ΔT|.
TEST(Views, TheDeviationPlotShowsEachPointBeforeAndAfterTheFit)
{
    const LocaleScope german("de_DE");
    const TMeasuredPoints points{{0.2, 0.3, 80, std::nullopt, true},
                                 {std::nullopt, 0.7, 79, std::nullopt, true},
                                 {0.5, std::nullopt, 78, 900.0, false},
                                 {0.9, std::nullopt, 77, std::nullopt, true}};
    TComparison comparison;
    comparison.rows.resize(4);
    comparison.rows[0].dT = 0.4;
    comparison.rows[1].dT = -0.25;
    comparison.rows[2].dT = 1.0;
    comparison.rows[3].unsolved = true; // no ΔT: no marker
    const std::vector<TModelDeviation> fitted{{0.05, std::nullopt},
                                              {-0.1, std::nullopt},
                                              {0.8, std::nullopt},
                                              {std::nullopt, std::nullopt}};
    struct Expected
    {
        double x, dT;
        bool open, grey;
    };
    auto markersAre = [](const TPlot& plot, const std::vector<Expected>& expected) {
        ASSERT_EQ(plot.markers.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(plot.markers[i].composition, expected[i].x);
            EXPECT_EQ(plot.markers[i].T, expected[i].dT);
            EXPECT_EQ(plot.markers[i].dew, expected[i].open);
            EXPECT_EQ(plot.markers[i].leftOut, expected[i].grey);
        }
    };

    const TPlot before = DeviationPlot(points, comparison);
    markersAre(before,
               {{0.2, 0.4, false, false}, {0.7, -0.25, false, false}, {0.5, 1.0, false, true}});
    EXPECT_DOUBLE_EQ(before.yMax, 1.1);
    EXPECT_DOUBLE_EQ(before.yMin, -1.1);
    EXPECT_EQ(before.yTitle, QStringLiteral("ΔT [K]"));
    EXPECT_EQ(before.xTitle, QStringLiteral("x (2)"));

    const TPlot after = DeviationPlot(points, comparison, &fitted);
    markersAre(after, {{0.2, 0.4, false, false},
                       {0.2, 0.05, true, false},
                       {0.7, -0.25, false, false},
                       {0.7, -0.1, true, false},
                       {0.5, 1.0, false, true},
                       {0.5, 0.8, true, true}});
    // The markers where the picture puts them, and the legend naming both.
    const TGraph g = PlotGraph(after);
    const QImage image = PlotImage(after, 1, false);
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.2) + 0.5), int(g.YToPixel(0.4) + 0.5)),
              QColor::fromRgba(Palette::Marker).rgb());
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.5) + 0.5), int(g.YToPixel(1.0) + 0.5)),
              QColor::fromRgba(Palette::LeftOutMarker).rgb());
    EXPECT_EQ(image.pixel(int(g.XToPixel(0.2) + 0.5), int(g.YToPixel(0.05) + 0.5)),
              QColor(Qt::white).rgb())
        << "an open marker's centre";
    // SVG writes the Greek letter as a text run of its own.
    const QString svg = QString::fromUtf8(PlotSvg(after));
    for (const char* name : {">T (Azeotrop)<", ">T (angepasst)<", ">nicht verwendet<", ">T [K]<"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(name))) << name;
    EXPECT_EQ(svg.count(QStringLiteral(">Δ<")), 4) << "the axis, the legend twice, the caption";

    // Small deviations: the axis keeps a tenth of a kelvin either side.
    TComparison close = comparison;
    close.rows = {TPointComparison{}};
    close.rows[0].dT = 0.001;
    const TPlot small = DeviationPlot({points[0]}, close);
    EXPECT_DOUBLE_EQ(small.yMax, 0.1);
    EXPECT_DOUBLE_EQ(small.yMin, -0.1);
}

// The run's gaps in words: the failed points named (five at most, the rest counted), a stop
// said with where the sweep ended; the x-y view says the curve crosses the diagonal only where
// it is drawn on both sides of the azeotrope.
TEST(RunGaps, NamedWhereTheyAre)
{
    const LocaleScope german("de_DE");
    const TSimulationState full = Swept(MinimumAzeotrope);
    struct Case
    {
        const char* name;
        std::vector<int> failedRows;
        bool stopped;
        const char* said;
    } cases[] = {
        {"none", {}, false, ""},
        {"one", {41}, false, "1 Punkt konnte nicht berechnet werden, bei x(2) = 0,41."},
        {"three", {3, 41, 42}, false,
         "3 Punkte konnten nicht berechnet werden, bei x(2) = 0,03, 0,41 und 0,42."},
        {"seven", {1, 2, 3, 4, 5, 6, 7}, false,
         "7 Punkte konnten nicht berechnet werden, bei x(2) = 0,01, 0,02, 0,03, 0,04, 0,05 und "
         "2 weiteren."},
        {"stopped", {30, 31, 32}, true,
         "Die Berechnung wurde bei x(2) = 0,3 abgebrochen; von dort bis x(2) = 0,99 fehlen die "
         "Punkte."},
        {"failed, then stopped", {10, 30}, true,
         "1 Punkt konnte nicht berechnet werden, bei x(2) = 0,1. Die Berechnung wurde bei "
         "x(2) = 0,3 abgebrochen; von dort bis x(2) = 0,99 fehlen die Punkte."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSimulationState run = full;
        for (const int i : c.failedRows)
            run.Points[std::size_t(i)] = {0, run.Points[std::size_t(i)].x, 0};
        if (c.stopped) // the rows the sweep never reached read as failed
            for (int i = c.failedRows.back(); i < 100; ++i)
                run.Points[std::size_t(i)] = {0, run.Points[std::size_t(i)].x, 0};
        EXPECT_EQ(RunGapsSentence(run.Points, c.stopped), QString::fromUtf8(c.said));
    }

    // x(2)az = 0,11: the curve is drawn at 0,11 and 0,12, or not.
    TSimulationState run = full;
    EXPECT_TRUE(ViewDescription(TView::Equilibrium, MinimumAzeotrope, run)
                    .endsWith(QStringLiteral("Die Kurve schneidet die Diagonale beim Azeotrop, "
                                             "x = 0,11.")));
    for (int i = 5; i < 100; ++i)
        run.Points[std::size_t(i)] = {0, run.Points[std::size_t(i)].x, 0};
    const QString stopped = ViewDescription(TView::Equilibrium, MinimumAzeotrope, run, true);
    EXPECT_FALSE(stopped.contains(QStringLiteral("schneidet"))) << stopped.toStdString();
    EXPECT_TRUE(stopped.contains(QStringLiteral("Beim Azeotrop, x = 0,11, fehlen Punkte; dort ist "
                                                "die Kurve nicht gezeichnet. Die Berechnung wurde "
                                                "bei x(2) = 0,05 abgebrochen")))
        << stopped.toStdString();
    EXPECT_TRUE(ViewDescription(TView::Activity, MinimumAzeotrope, run, true)
                    .endsWith(QStringLiteral("Im Siedediagramm: Die Berechnung wurde bei x(2) = "
                                             "0,05 abgebrochen; von dort bis x(2) = 0,99 fehlen "
                                             "die Punkte.")));
}

// The calibration's two pictures: the curve over x(2) = 0 … 1 with the standards as markers at
// their readings, and the standards' deviations in units of the fourth decimal (the worked
// example: tests/measured/data/calibration_reference.py gives the curve's ends, 1,361413 and
// 1,332967, and the largest deviation, 0,000145 at the eighth standard).
TEST(Views, TheCalibrationsPictures)
{
    const LocaleScope german("de_DE");
    const TCalibration cal = FitCalibration(ExampleStandards(), EthanolWaterAt20, 3);
    const std::vector<double>& readings = ExampleReadings;
    ASSERT_TRUE(cal.ok);

    const TPlot curve = CalibrationPlot(cal, readings);
    EXPECT_EQ(curve.title, QStringLiteral("Kalibrierkurve"));
    EXPECT_EQ(curve.yTitle, QStringLiteral("n_D [-]"));
    ASSERT_EQ(curve.series.size(), 1u);
    ASSERT_EQ(curve.series[0].points.size(), 101u);
    EXPECT_NEAR(curve.series[0].points.front().y(), 1.3614128995767022, 1e-12);
    EXPECT_NEAR(curve.series[0].points.back().y(), 1.3329671967944295, 1e-12);
    ASSERT_EQ(curve.markers.size(), 11u);
    EXPECT_EQ(curve.markers[1].T, 1.3651) << "each standard at its reading";
    EXPECT_NEAR(curve.markers[1].composition, 0.26434972985535376, 1e-15);
    EXPECT_EQ(curve.yMin, curve.series[0].points.back().y()) << "the curve's end below 1,3330";
    EXPECT_NEAR(curve.yMax, 1.3658356216792272, 1e-5) << "the curve's top, above every reading";
    EXPECT_EQ(curve.caption,
              QStringLiteral("Polynom vom Grad 3 durch 11 Standards, Reststreuung s = 0,000096"));

    const TPlot deviations = StandardDeviationPlot(cal);
    EXPECT_EQ(deviations.yTitle, QStringLiteral("Δn_D [10⁻⁴]"));
    ASSERT_EQ(deviations.markers.size(), 11u);
    EXPECT_NEAR(deviations.markers[7].T, 1.45, 0.005);
    EXPECT_NEAR(deviations.yMax, 1.1 * deviations.markers[7].T, 1e-12);
    EXPECT_EQ(deviations.yMin, -deviations.yMax);
}

// The boiling diagram at the day's air pressure: the minimum azeotrope's model (its boiling
// points at 1000 mbar) drawn at 800 mbar, where at-800-mbar.txt (60-digit arithmetic) has its
// bubble points; the points at the temperatures measured, none brought to p0; the caption and
// the screen reader say which pressure it is. Without a day's pressure it draws the mask's.
TEST(Views, TheBoilingDiagramAtTheDaysPressure)
{
    const LocaleScope german("de_DE");
    const struct
    {
        double x, y, T;
    } reference[] = {{0.05, 0.051237423452, 72.409891370269},
                     {0.3, 0.264932659261, 72.738681620888},
                     {0.5, 0.387155458128, 73.684427144770},
                     {0.8, 0.470365209625, 75.206366274563},
                     {0.95, 0.512409471380, 77.048862605962}};
    const TPointTable rows = RowsAtPressure(MinimumAzeotrope, 800);
    for (const auto& r : reference) {
        const TSimPoint& row = rows[std::size_t(std::lround(r.x * 100))];
        EXPECT_NEAR(row.T, r.T, 1e-8) << r.x;
        EXPECT_NEAR(row.y, r.y, 1e-10) << r.x;
    }
    TDiagramExtras extras;
    extras.DayPressure = 800;
    TMeasuredPoint point{0.5, std::nullopt, 73.5, std::nullopt, true};
    extras.MeasuredMarkers = MeasuredMarkers({point});
    TSimulationState run;
    const TPlot plot = ViewPlot(TView::DayPressure, MinimumAzeotrope, run, extras);
    EXPECT_EQ(plot.title, QStringLiteral("Siedediagramm beim Luftdruck des Messtags"));
    ASSERT_GE(plot.series.size(), 2u);
    EXPECT_NEAR(plot.series[0].points[50].y(), 73.684427144770, 1e-8) << "the boiling line";
    EXPECT_NEAR(plot.series[1].points[50].x(), 0.387155458128, 1e-10) << "the dew line";
    ASSERT_EQ(plot.markers.size(), 1u);
    EXPECT_EQ(plot.markers[0].T, 73.5) << "as measured";
    EXPECT_LE(plot.yMin, 72.4);
    EXPECT_EQ(plot.caption,
              QStringLiteral(
                  "Modell bei 800 mbar (Messtag), Eingabe bei 1000 mbar; Punkte wie gemessen"));
    EXPECT_EQ(ViewDescription(TView::DayPressure, MinimumAzeotrope, run, false, 800),
              QStringLiteral("Siede- und Taulinie des Modells bei 800 mbar, dem Luftdruck des "
                             "Messtags; die Eingabe gilt bei 1000 mbar, die Messpunkte bei den "
                             "gemessenen Temperaturen, ohne Umrechnung."));
    const TPlot mask = ViewPlot(TView::DayPressure, MinimumAzeotrope, run, {});
    EXPECT_NEAR(mask.series[0].points[0].y(), 78.3, 1e-9) << "the mask's pressure";
    EXPECT_EQ(
        mask.caption,
        QStringLiteral("Ohne Luftdruck des Messtags: Modell bei 1000 mbar; Punkte wie gemessen"));
}

// The ideal mixture beside the model in every view, dotted: the boiling and dew lines at the
// reference's bubble point (tests/simulation/ideal_reference.txt), the x-y view's curve, the
// activity view's γ = 1; the view at the day's pressure draws it at that pressure.
TEST(Views, TheIdealMixtureBesideTheModel)
{
    const LocaleScope german("de_DE");
    TDiagramExtras extras;
    extras.IdealCurves = IdealRows(MinimumAzeotrope);
    TSimulationState run = Swept(MinimumAzeotrope);
    const auto series = [](const TPlot& plot, const QString& name) -> const TPlotSeries* {
        for (const TPlotSeries& s : plot.series)
            if (s.name == name)
                return &s;
        return nullptr;
    };
    const TPlot boiling = ViewPlot(TView::Boiling, MinimumAzeotrope, run, extras);
    const TPlotSeries* bubble = series(boiling, QStringLiteral("Siedelinie ideal (Raoult)"));
    const TPlotSeries* dew = series(boiling, QStringLiteral("Taulinie ideal (Raoult)"));
    ASSERT_TRUE(bubble && dew);
    EXPECT_EQ(bubble->style, TPlotSeries::Dotted);
    EXPECT_NEAR(bubble->points[50].y(), 87.0179485981997, 1e-9);
    EXPECT_NEAR(dew->points[50].x(), 0.311615459905089, 1e-12);
    const TPlot xy = ViewPlot(TView::Equilibrium, MinimumAzeotrope, run, extras);
    const TPlotSeries* curve = series(xy, QStringLiteral("Gleichgewichtskurve ideal (Raoult)"));
    ASSERT_TRUE(curve);
    EXPECT_NEAR(curve->points[50].y(), 0.311615459905089, 1e-12);
    const TPlot gamma = ViewPlot(TView::Activity, MinimumAzeotrope, run, extras);
    const TPlotSeries* one = series(gamma, QStringLiteral("γ ideal (Raoult) = 1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->points.front().y(), 1.0);
    extras.DayPressure = 800;
    const TPlot day = ViewPlot(TView::DayPressure, MinimumAzeotrope, run, extras);
    const TPlotSeries* atDay = series(day, QStringLiteral("Siedelinie ideal (Raoult)"));
    ASSERT_TRUE(atDay);
    EXPECT_NEAR(atDay->points[50].y(), 80.9890038155967, 1e-9) << "at 800 mbar";
    EXPECT_FALSE(series(ViewPlot(TView::Boiling, MinimumAzeotrope, run, {}),
                        QStringLiteral("Siedelinie ideal (Raoult)")))
        << "only where asked for";
}

namespace {

//! A measured pair like Perry's at x(2) = 0,93: γ2 = 0,981, below one.
TPointActivity PairBelowOne()
{
    TPointActivity below;
    below.x = 0.93;
    below.y = 0.6;
    below.gamma1 = 2.0;
    below.gamma2 = 0.981;
    return below;
}

} // namespace

// A measured γ below the model's curves stands in the activity view: a point like Perry's at
// x(2) = 0,93 (γ2 = 0,981, while the model's γ2 is above 1 throughout); the axis reaches down
// to it, never below zero, and without points starts at the curves.
TEST(Views, TheActivityViewShowsAGammaBelowOne)
{
    TSimulationState run = Swept(MinimumAzeotrope);
    TDiagramExtras extras;
    extras.Pairs = {PairBelowOne()};
    const TPlot plot = ViewPlot(TView::Activity, MinimumAzeotrope, run, extras);
    EXPECT_LE(plot.yMin, 0.981);
    EXPECT_GE(plot.yMin, 0.0);
    const TPlot without = ViewPlot(TView::Activity, MinimumAzeotrope, run, {});
    EXPECT_GE(without.yMin, 1.0) << "the curves alone start at 1";
}

// The activity coefficients as lg γ: the van Laar form itself, finite at a pole where γ leaves
// the doubles (A12 = 2, A21 = −1: lg γ1 = 8978 and lg γ2 = −4356 at x(2) = 0,67, worked by
// hand), about a line at zero (the ideal mixture); a measured γ below one stands below it.
TEST(Views, TheActivityViewInLgGamma)
{
    TSimulationState run = Swept(MinimumAzeotrope);
    TDiagramExtras extras;
    extras.Pairs = {PairBelowOne()};
    extras.Fitted = TCoefficients{2, -1};
    const TPlot plot = ViewPlot(TView::LgActivity, MinimumAzeotrope, run, extras);
    EXPECT_EQ(plot.title, QStringLiteral("Aktivitätskoeffizienten (lg γ)"));
    EXPECT_EQ(plot.yTitle, QStringLiteral("lg γ1, lg γ2 [-]"));
    ASSERT_GE(plot.series.size(), 5u);
    EXPECT_EQ(plot.series[0].style, TPlotSeries::Guide) << "the zero line";
    // The fitted curves: lg γ from the form, finite near the pole.
    const TPlotSeries& fitted1 = plot.series[3];
    const TPlotSeries& fitted2 = plot.series[4];
    EXPECT_EQ(fitted1.style, TPlotSeries::Dashed);
    EXPECT_EQ(fitted1.name, QStringLiteral("lg γ1 (angepasst)"));
    EXPECT_NEAR(fitted1.points[67].y(), 8978, 1e-6); // x(2) = 0,67 is not exact in binary
    EXPECT_NEAR(fitted2.points[67].y(), -4356, 1e-6);
    ASSERT_EQ(plot.markers.size(), 2u);
    EXPECT_NEAR(plot.markers[1].T, std::log10(0.981), 1e-15);
    EXPECT_LT(plot.yMin, 0.0);
    EXPECT_LT(plot.yMax, 100) << "the pole does not stretch the axis";
}
