// SPDX-License-Identifier: GPL-3.0-or-later
// The one assembly of a run's outlets: which blocks each outlet holds, in which order, and the
// views' curve data, stated line by line.

#include "LocaleScope.h"
#include "ReferenceMixtures.h"

#include "report/CurveData.h"
#include "report/MeasuredFile.h"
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

//! A fit as the outlets take it: A12 = 1,1, A21 = 0,4, the run's own rows as its curves.
TVanLaarFit FitOf(const TSimulationState& run)
{
    TVanLaarFit fit;
    fit.ok = true;
    fit.A12 = 1.1;
    fit.A21 = 0.4;
    fit.curves = run.Points;
    return fit;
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

//! The minimum azeotrope's run on a German desktop with two points — (0,2; 0,17; 79,5 °C) and
//! y alone (0,6; 83 °C at 950 mbar) — compared with it, a stand-in fit, and a comparison still
//! being computed.
class TwoPointsOutlets : public ::testing::Test
{
protected:
    const LocaleScope german{"de_DE"};
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TReportTexts texts = MinimumGermanTexts();
    const TMeasuredPoints points{{0.2, 0.17, 79.5, std::nullopt}, {std::nullopt, 0.6, 83, 950}};
    const TComparison comparison = CompareWithModel(points, MinimumAzeotrope, {0, 1, 70, 110});
    const std::optional<TVanLaarFit> withFit = FitOf(run);
    const TComparison pending;
};

// Which blocks each outlet holds: the run alone without points (and while their comparison is
// still being computed); with points and a fit, the measured block, then the fitted one.
TEST_F(TwoPointsOutlets, BlocksInTheirOrder)
{
    const std::optional<TVanLaarFit> noFit;
    const TMeasuredPoints none;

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
}

// The x-y and activity views carry their own blocks: the points with x and y (the second point
// has y alone and is not one), in the activity view with their own γ — for (0,2; 0,17; 79,5 °C
// at 1000 mbar) 0,991898 and 1,822226 by tests/simulation/reference_rows.py's vapour pressures
// in 60 digits — and the fitted coefficients' curve in the view's columns (A12 = 1,1,
// A21 = 0,4: γ at x = 0,01 1,000034 and 2,495041, lg 0,000015 and 0,397078, worked out alike).
TEST_F(TwoPointsOutlets, ViewsCarryTheirOwnBlocks)
{

    const TRunOutlets xy{MinimumAzeotrope, run, texts, points, comparison, withFit, TView::Equilibrium};
    const QStringList xyCsv = Lines(OutletCsv(xy), "\r\n");
    EXPECT_EQ(xyCsv[0], QStringLiteral("x(2) flüssig;y(2) Dampf"));
    EXPECT_EQ(xyCsv.mid(PointCount + 1, 8),
              (QStringList{"", "Messwerte x(2) flüssig;y(2) Dampf;Hinweis", "0,2;0,17;", "",
                           "Angepasst x(2) flüssig;y(2) Dampf", "0,00;0,000000", "0,01;0,010618",
                           "0,02;" + xyCsv[PointCount + 8].section(u';', 1)}));
    const QStringList xyDat = Lines(OutletDat(xy), "\n");
    const qsizetype xyAt = xyDat.indexOf(QStringLiteral("# Messwerte (index 1): verwendet 1 = in der Anpassung"));
    ASSERT_GT(xyAt, PointCount);
    EXPECT_EQ(xyDat.mid(xyAt, 8),
              (QStringList{"# Messwerte (index 1): verwendet 1 = in der Anpassung",
                           "# x(2)\ty(2)\tverwendet", "0.2\t0.17\t1", "", "",
                           "# Angepasst (index 2): A12 = 1.100000, A21 = 0.400000 (van Laar, "
                           "dekadisch)",
                           "# x(2)\ty(2)", "0.00\t0.000000"}));

    const TRunOutlets gamma{MinimumAzeotrope, run, texts, points, comparison, withFit, TView::Activity};
    const QStringList gammaCsv = Lines(OutletCsv(gamma), "\r\n");
    EXPECT_EQ(gammaCsv.mid(PointCount + 1, 7),
              (QStringList{"", "Messwerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];γ1;γ2;Hinweis",
                           "0,2;0,17;79,5;1000;0,991898;1,822226;", "",
                           "Angepasst x(2);γ1;γ2;lg γ1;lg γ2",
                           "0,00;1,000000;2,511886;0,000000;0,400000",
                           "0,01;1,000034;2,495041;0,000015;0,397078"}));
    const QStringList gammaDat = Lines(OutletDat(gamma), "\n");
    const qsizetype gammaAt = gammaDat.indexOf(
        QStringLiteral("# x(2)\ty(2)\tT[°C]\tp[mbar]\tgamma1\tgamma2\tverwendet"));
    ASSERT_GT(gammaAt, PointCount);
    EXPECT_EQ(gammaDat.mid(gammaAt, 7),
              (QStringList{"# x(2)\ty(2)\tT[°C]\tp[mbar]\tgamma1\tgamma2\tverwendet",
                           "0.2\t0.17\t79.5\t1000\t0.991898\t1.822226\t1", "", "",
                           "# Angepasst (index 2): A12 = 1.100000, A21 = 0.400000 (van Laar, "
                           "dekadisch)",
                           "# x(2)\tgamma1\tgamma2\tlg_gamma1\tlg_gamma2",
                           "0.00\t1.000000\t2.511886\t0.000000\t0.400000"}));

    // While the comparison is computed, the run's rows alone.
    const TRunOutlets computing{MinimumAzeotrope, run, texts, points, pending, withFit, TView::Activity};
    EXPECT_EQ(Lines(OutletCsv(computing), "\r\n").size(), 103);
    // The pictures' extras: the pair, and the fitted coefficients.
    const TDiagramExtras extras = OutletExtras(gamma);
    ASSERT_EQ(extras.Pairs.size(), 1u);
    EXPECT_NEAR(*extras.Pairs[0].gamma2, 1.822226, 5e-7);
    ASSERT_TRUE(extras.Fitted);
    EXPECT_EQ(extras.Fitted->A12, 1.1);
}

// A note holding the separator is quoted, as CSV requires: on an English desktop the comma.
TEST(Outlets, ACellHoldingTheSeparatorIsQuoted)
{
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TReportTexts texts;
    // Outside the frame and not used: two notes joined by a comma. The point and its deviations
    // are those of MeasuredAndFittedBlocksLineByLine.
    TMeasuredPoints points{{0.3, 0.21, 79.6, std::nullopt, false}};
    const TComparison comparison = CompareWithModel(points, MinimumAzeotrope, {0, 1, 90, 110});
    const std::optional<TVanLaarFit> noFit;
    const TRunOutlets outlets{MinimumAzeotrope, run, texts, points, comparison, noFit};
    for (const auto& [locale, line] :
         {std::pair{"en_US", "0.3,0.21,79.6,,79.600000,1.098427,-0.057270,\"außerhalb, nicht verwendet\""},
          std::pair{"de_DE", "0,3;0,21;79,6;;79,600000;1,098427;-0,057270;außerhalb, nicht verwendet"}}) {
        SCOPED_TRACE(locale);
        const LocaleScope scope(locale);
        EXPECT_EQ(Lines(OutletCsv(outlets), "\r\n")[PointCount + 3], QString::fromUtf8(line));
    }
}

// The measured points' blocks, their first rows stated: the four points of
// tests/measured/data/calc-semicolon-comma.csv against the minimum azeotrope, each at its own
// pressure — T at p0, ΔT and Δy as data/measured_block.py works them out in 60 digits
// (78,100787 / −0,129259 / 0,010136; 79,600000 / 1,098427 / −0,057270; 84,549816 / 0,121947;
// 92,125000 / 10,990589) — in the report, the CSV and the DAT, on a German and an English
// desktop; and the fitted curves' block after them.
TEST(Outlets, MeasuredAndFittedBlocksLineByLine)
{
    const TSimulationState run = Swept(MinimumAzeotrope);
    const TMeasuredPoints points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/calc-semicolon-comma.csv"));
    const TComparison comparison = CompareWithModel(points, MinimumAzeotrope, {0, 1, 77.5, 100});
    const TVanLaarFit fit = FitOf(run);
    const std::optional<TVanLaarFit> withFit = fit;
    const TReportTexts texts;
    const TRunOutlets outlets{MinimumAzeotrope, run, texts, points, comparison, withFit};
    struct Case
    {
        const char* locale;
        QStringList report, csv;
    };
    const Case cases[] = {
        {"de_DE",
         {"——————— Messwerte ———————", "",
          "x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT [K]\tdy [-]\tHinweis", "",
          "0,05\t0,062\t78,45\t1013,25\t78,100787\t-0,129259\t0,010136\t",
          "0,3\t0,21\t79,6\t\t79,600000\t1,098427\t-0,057270\t",
          "\t0,55\t84,2\t987\t84,549816\t0,121947\t\t",
          "0,9\t\t92,125\t\t92,125000\t10,990589\t\t", "", "Messpunkte\t4", "verglichen\t4",
          "Mittlere |dT| [K]\t3,085055", "Größte |dT| [K]\t10,990589", "RMS dT [K]\t5,523386",
          "RMS dy [-]\t0,041125"},
         {"Messwerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];T bei p0 [°C];ΔT [K];Δy;Hinweis",
          "0,05;0,062;78,45;1013,25;78,100787;-0,129259;0,010136;",
          "0,3;0,21;79,6;;79,600000;1,098427;-0,057270;", ";0,55;84,2;987;84,549816;0,121947;;",
          "0,9;;92,125;;92,125000;10,990589;;", "", "Angepasst x(2) flüssig;y(2) Dampf;T [°C]",
          "0,00;0,000000;78,300000", "0,01;0,010618;78,282684"}},
        {"en_US",
         {"——————— Messwerte ———————", "",
          "x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT [K]\tdy [-]\tHinweis", "",
          "0.05\t0.062\t78.45\t1013.25\t78.100787\t-0.129259\t0.010136\t",
          "0.3\t0.21\t79.6\t\t79.600000\t1.098427\t-0.057270\t",
          "\t0.55\t84.2\t987\t84.549816\t0.121947\t\t",
          "0.9\t\t92.125\t\t92.125000\t10.990589\t\t", "", "Messpunkte\t4", "verglichen\t4",
          "Mittlere |dT| [K]\t3.085055", "Größte |dT| [K]\t10.990589", "RMS dT [K]\t5.523386",
          "RMS dy [-]\t0.041125"},
         {"Messwerte x(2) flüssig,y(2) Dampf,T [°C],p [mbar],T bei p0 [°C],ΔT [K],Δy,Hinweis",
          "0.05,0.062,78.45,1013.25,78.100787,-0.129259,0.010136,",
          "0.3,0.21,79.6,,79.600000,1.098427,-0.057270,", ",0.55,84.2,987,84.549816,0.121947,,",
          "0.9,,92.125,,92.125000,10.990589,,", "", "Angepasst x(2) flüssig,y(2) Dampf,T [°C]",
          "0.00,0.000000,78.300000", "0.01,0.010618,78.282684"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        const LocaleScope locale(c.locale);
        const QStringList report = OutletReport(outlets);
        ASSERT_GT(report.size(), ReportLineCount + c.report.size());
        EXPECT_EQ(report[ReportLineCount], QString()) << "an empty line after the 122";
        EXPECT_EQ(report.mid(ReportLineCount + 1, c.report.size()), c.report);
        const QStringList csv = Lines(OutletCsv(outlets), "\r\n");
        EXPECT_EQ(csv[PointCount + 1], QString());
        EXPECT_EQ(csv.mid(PointCount + 2, c.csv.size()), c.csv);
    }
    // The DAT file alike on every desktop: decimal points, nan where a value is missing, p0
    // where the point has no pressure, the checkbox as 1.
    const QStringList dat = Lines(OutletDat(outlets), "\n");
    const qsizetype at = dat.indexOf(QStringLiteral("# Messwerte (index 1): p leer = p0 = 1000 mbar; "
                                                    "dT bei p; verwendet 1 = in der Anpassung"));
    ASSERT_GT(at, PointCount);
    EXPECT_EQ(dat.mid(at - 2, 11),
              (QStringList{"", "",
                           "# Messwerte (index 1): p leer = p0 = 1000 mbar; dT bei p; verwendet 1 "
                           "= in der Anpassung",
                           "# x(2)\ty(2)\tT[°C]\tp[mbar]\tT_p0[°C]\tdT[K]\tdy\tverwendet",
                           "0.05\t0.062\t78.45\t1013.25\t78.100787\t-0.129259\t0.010136\t1",
                           "0.3\t0.21\t79.6\t1000\t79.600000\t1.098427\t-0.057270\t1",
                           "nan\t0.55\t84.2\t987\t84.549816\t0.121947\tnan\t1",
                           "0.9\tnan\t92.125\t1000\t92.125000\t10.990589\tnan\t1", "", "",
                           "# Angepasst (index 2): A12 = 1.100000, A21 = 0.400000 (van Laar, "
                           "dekadisch)"}));
}

