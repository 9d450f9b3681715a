// SPDX-License-Identifier: GPL-3.0-or-later
// The one assembly of a run's outlets: which blocks each outlet holds, in which order, and the
// views' curve data, stated line by line.

#include "LocaleScope.h"
#include "ReferenceMixtures.h"

#include "report/CurveData.h"
#include "report/Outlets.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! The minimum azeotrope's van Laar coefficients and activity coefficients at infinite
//! dilution, from tests/simulation/reference_rows.py's 60-digit model: A12 = 1,258037939…,
//! A21 = 0,380403655…, 10^A21 = 2,401063553…, 10^A12 = 18,114983358…; and its bubble point
//! at x(2) = 0,01 (y = 0,010618, T = 78,282684 °C, the same script's rows).
struct TViewCase
{
    const char* locale;
    bool activity;
    bool dat;
    QStringList firstLines;
};

//! The lines of a file's text (a leading byte-order mark is not part of it).
QStringList Lines(const QByteArray& bytes, const char* end)
{
    return QString::fromUtf8(bytes).split(QLatin1String(end));
}

} // namespace

TEST(Outlets, ViewCurveDataLineByLine)
{
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TViewCase cases[] = {
        {"de_DE", false, false,
         {QStringLiteral("x(2) flüssig;y(2) Dampf"), QStringLiteral("0,00;0,000000"),
          QStringLiteral("0,01;0,010618")}},
        {"en_US", false, false,
         {QStringLiteral("x(2) flüssig,y(2) Dampf"), QStringLiteral("0.00,0.000000"),
          QStringLiteral("0.01,0.010618")}},
        {"de_DE", true, false,
         {QStringLiteral("x(2);γ1;γ2;lg γ1;lg γ2"),
          QStringLiteral("0,00;1,000000;2,401064;0,000000;0,380404")}},
        {"en_US", true, false,
         {QStringLiteral("x(2),γ1,γ2,lg γ1,lg γ2"),
          QStringLiteral("0.00,1.000000,2.401064,0.000000,0.380404")}},
        {"de_DE", false, true,
         {QStringLiteral("# Velmarin: Gleichgewichtsdiagramm (x-y), Azeotrop x(2) = 0.11"),
          QStringLiteral("# x(2)\ty(2)"), QStringLiteral("0.00\t0.000000"),
          QStringLiteral("0.01\t0.010618")}},
        {"de_DE", true, true,
         {QStringLiteral("# Velmarin: Aktivitätskoeffizienten, A12 = 1.258038, A21 = 0.380404 "
                         "(van Laar, dekadisch)"),
          QStringLiteral("# x(2)\tgamma1\tgamma2\tlg_gamma1\tlg_gamma2"),
          QStringLiteral("0.00\t1.000000\t2.401064\t0.000000\t0.380404")}},
    };
    for (const TViewCase& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.activity ? " gamma" : " x-y") +
                     (c.dat ? " DAT" : " CSV"));
        const LocaleScope locale(c.locale);
        const QByteArray bytes = c.dat ? ViewCurveDat(c.activity, MinimumAzeotrope, run)
                                       : ViewCurveCsv(c.activity, MinimumAzeotrope, run);
        // Calc and Excel recognise UTF-8 by its mark; gnuplot wants none.
        EXPECT_EQ(bytes.startsWith("\xEF\xBB\xBF"), !c.dat);
        const QStringList lines = Lines(bytes, c.dat ? "\n" : "\r\n");
        ASSERT_GE(lines.size(), c.firstLines.size());
        EXPECT_EQ(lines.mid(0, c.firstLines.size()), c.firstLines);
        EXPECT_EQ(lines.size(), PointCount + (c.dat ? 3 : 2)) << "header, 101 rows, the end";
        // The last row: γ1 at x(2) = 1 is 10^A12, lg γ1 = A12.
        if (c.activity) {
            EXPECT_EQ(lines[lines.size() - 2],
                      c.dat ? QStringLiteral("1.00\t18.114983\t1.000000\t1.258038\t0.000000")
                            : QString::fromLatin1(std::string(c.locale) == "de_DE"
                                                      ? "1,00;18,114983;1,000000;1,258038;0,000000"
                                                      : "1.00,18.114983,1.000000,1.258038,0.000000"));
        }
    }
}

// Which blocks each outlet holds: the run alone without points (and while their comparison is
// still being computed); with points and a fit, the measured block, then the fitted one.
TEST(Outlets, BlocksInTheirOrder)
{
    const LocaleScope german("de_DE");
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TReportTexts texts = MinimumGermanTexts();
    const TMeasuredPoints points{{0.2, 0.17, 79.5, std::nullopt},
                                 {std::nullopt, 0.6, 83, 950}};
    const TComparison comparison = CompareWithModel(points, MinimumAzeotrope, {0, 1, 70, 110});
    TVanLaarFit fit;
    fit.ok = true;
    fit.A12 = 1.1;
    fit.A21 = 0.4;
    fit.curves = run.Points;
    const std::optional<TVanLaarFit> withFit = fit, noFit;
    const TMeasuredPoints none;
    const TComparison pending;

    const TRunOutlets alone{MinimumAzeotrope, run, texts, none, pending, noFit};
    const TRunOutlets computing{MinimumAzeotrope, run, texts, points, pending, withFit};
    const TRunOutlets all{MinimumAzeotrope, run, texts, points, comparison, withFit};

    EXPECT_EQ(OutletReport(alone).size(), ReportLineCount);
    EXPECT_EQ(OutletReport(computing).size(), ReportLineCount);
    const QStringList report = OutletReport(all);
    EXPECT_EQ(report[ReportLineCount + 1], QStringLiteral("——————— Messwerte ———————"));
    EXPECT_EQ(report[ReportLineCount + 5], QStringLiteral("0,2\t0,17\t79,5\t\t79,500000\t") +
                                               report[ReportLineCount + 5].section(u'\t', 5));
    const qsizetype fitAt = report.indexOf(QStringLiteral("——————— Anpassung (van Laar) ———————"));
    EXPECT_GT(fitAt, ReportLineCount + 8) << "after the measured section";
    EXPECT_EQ(report[fitAt + 2], QStringLiteral("Messpunkte\t0"));

    const QStringList csv = Lines(OutletCsv(all), "\r\n");
    EXPECT_EQ(csv[0], QStringLiteral("x(2) flüssig;y(2) Dampf;T [°C]"));
    EXPECT_EQ(csv[102], QString()) << "an empty row before each further block";
    EXPECT_EQ(csv[103], QStringLiteral("Messwerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];"
                                       "T bei p0 [°C];ΔT [K];Δy;Hinweis"));
    EXPECT_TRUE(csv[104].startsWith(QStringLiteral("0,2;0,17;79,5;;79,500000;")));
    EXPECT_EQ(csv[106], QString());
    EXPECT_EQ(csv[107], QStringLiteral("Angepasst x(2) flüssig;y(2) Dampf;T [°C]"));
    EXPECT_EQ(csv[108], QStringLiteral("0,00;0,000000;78,300000"));
    EXPECT_TRUE(OutletCsv(all).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(OutletCsv(all).count("\xEF\xBB\xBF"), 1) << "one mark, first, none inside";
    EXPECT_EQ(Lines(OutletCsv(computing), "\r\n").size(), 103) << "the run's rows alone";

    const QString dat = QString::fromUtf8(OutletDat(all));
    const qsizetype measured = dat.indexOf(QStringLiteral("\n\n# Messwerte (index 1)"));
    const qsizetype fitted = dat.indexOf(QStringLiteral("\n\n# Angepasst (index 2): A12 = 1.100000, "
                                                        "A21 = 0.400000"));
    EXPECT_GT(measured, 0);
    EXPECT_GT(fitted, measured);
    EXPECT_TRUE(dat.contains(QStringLiteral("\nnan\t0.6\t83\t950\t")));

    const TDiagramExtras extras = OutletExtras(all);
    ASSERT_EQ(extras.Markers.size(), 3u) << "(x, T) and (y, T) of the first point, (y, T) of the second";
    EXPECT_FALSE(extras.Markers[0].dew);
    EXPECT_TRUE(extras.Markers[1].dew);
    ASSERT_TRUE(extras.FittedCurves);
    EXPECT_TRUE(OutletExtras(computing).Markers.empty());
    // Views: the curve data of the view, without the boiling diagram's further blocks.
    const TRunOutlets xy{MinimumAzeotrope, run, texts, points, comparison, withFit, TView::Equilibrium};
    EXPECT_EQ(Lines(OutletCsv(xy), "\r\n")[0], QStringLiteral("x(2) flüssig;y(2) Dampf"));
    EXPECT_EQ(Lines(OutletCsv(xy), "\r\n").size(), 103);
}
