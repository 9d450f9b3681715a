// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "report/CurveData.h"
#include "report/Report.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! The report's 101 rows as x, y, T texts.
QList<QStringList> ReportRows(const TSimulationState& state)
{
    const QStringList report =
        BuildReport(MinimumGermanTexts(), state.A12, state.A21, state.Points);
    QList<QStringList> rows;
    // Indices 0 to 20 hold no table rows. Skipping them makes rows[i] belong to state.Points[i],
    // which both tests rely on when they compare by one index.
    for (int i = 21; i < ReportLineCount; ++i)
        rows << report[i].split(u'\t');
    return rows;
}

} // namespace

// The CSV read back as a spreadsheet reads it holds the report's rows, in the locale's form, a
// failed point's y and T as empty cells.
TEST(CurveData, CsvHoldsTheReportsRowsAsASpreadsheetReadsThem)
{
    // The column separator depends on the decimal separator: a German number such as 0,5 contains
    // a comma, so its cells are split at semicolons.
    const struct
    {
        const char* locale;
        QChar column;
    } locales[] = {{"de_DE", u';'}, {"en_US", u','}};
    for (const auto& l : locales) {
        // Has to stand before the sweep and both writers: the cells are compared as texts, so CSV
        // and report must be formed under the same locale.
        LocaleScope locale(l.locale);
        const TSimulationState state = Swept(FailingMixture);
        const QByteArray bytes = CurveDataCsv(state.Points);
        ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
        const QString text = QString::fromUtf8(bytes.mid(3));
        ASSERT_TRUE(text.endsWith("\r\n"));
        // The text ends with a line end, so split yields one empty element after the last row; it
        // is dropped before the lines are counted.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        ASSERT_EQ(lines.size(), 1 + PointCount) << l.locale;
        EXPECT_EQ(lines[0], QStringLiteral("x(2) flüssig%1y(2) Dampf%1T [°C]").arg(l.column));
        const QList<QStringList> report = ReportRows(state);
        int failed = 0;
        for (int i = 0; i < PointCount; ++i) {
            // lines[0] is the header, so point i is in lines[i + 1]. split keeps empty parts, so a
            // failed point's row still gives three cells.
            const QStringList cells = lines[i + 1].split(l.column);
            ASSERT_EQ(cells.size(), 3) << lines[i + 1].toStdString();
            EXPECT_EQ(cells[0], report[i][0]) << i;
            const TSimPoint& p = state.Points[std::size_t(i)];
            // A point counts as failed only if T and y are both exactly 0. Its x has already been
            // compared above, as a failed point keeps it.
            if (p.T == 0 && p.y == 0) {
                ++failed;
                EXPECT_TRUE(cells[1].isEmpty()) << i;
                EXPECT_TRUE(cells[2].isEmpty()) << i;
                continue;
            }
            EXPECT_EQ(cells[1], report[i][1]) << i;
            EXPECT_EQ(cells[2], report[i][2]) << i;
        }
        // Without this count the test would also pass if no point had failed and the empty cells
        // had never been looked at.
        EXPECT_EQ(failed, 5) << "the failing mixture's five failed points are empty cells";
    }
}

// The DAT file for plotting programs: comments with the inputs and the coefficients, then the
// rows with a decimal point whatever the locale, "nan" where a point failed.
TEST(CurveData, DatHoldsInputsCoefficientsAndRowsWithAPoint)
{
    // A locale with a decimal comma, so a writer that followed the locale would be caught by the
    // comparisons below.
    LocaleScope german("de_DE");
    const TSimulationState state = Swept(FailingMixture);
    const QString text =
        QString::fromUtf8(CurveDataDat(FailingMixture, state.A12, state.A21, state.Points));
    QStringList lines = text.split(u'\n');
    // takeLast also removes the empty element behind the final line end; left in, it would be
    // sorted into data and make its size one too large.
    ASSERT_EQ(lines.takeLast(), QString()) << "ends with a line end";
    QStringList comments, data;
    for (const QString& line : lines)
        (line.startsWith(u'#') ? comments : data) << line;
    EXPECT_TRUE(comments.join(u'\n').contains("T1 = 70 °C, T2 = 100 °C"));
    EXPECT_TRUE(comments.join(u'\n').contains("X1az = 0.7, X2az = 0.3, Taz = 95 °C"));
    EXPECT_TRUE(comments.join(u'\n').contains("p0 = 1000 mbar"));
    EXPECT_TRUE(comments.join(u'\n').contains("A12 = -0.335428, A21 = 9.417055"));
    ASSERT_EQ(data.size(), PointCount);
    const QList<QStringList> report = ReportRows(state); // German: commas
    for (int i = 0; i < PointCount; ++i) {
        const QStringList cells = data[i].split(u'\t');
        ASSERT_EQ(cells.size(), 3) << data[i].toStdString();
        // replace changes its string in place, so it works on a copy of the const row: "0,5" is
        // compared as "0.5".
        EXPECT_EQ(cells[0], QString(report[i][0]).replace(u',', u'.')) << i;
        const bool failed =
            state.Points[std::size_t(i)].T == 0 && state.Points[std::size_t(i)].y == 0;
        EXPECT_EQ(cells[1], failed ? QString("nan") : QString(report[i][1]).replace(u',', u'.'))
            << i;
        EXPECT_EQ(cells[2], failed ? QString("nan") : QString(report[i][2]).replace(u',', u'.'))
            << i;
    }
}

// Near a pole of van Laar's form (A12 = 2, A21 = −1: x(2) = 2/3) the γ curve data stay numbers
// to read: lg γ from the form itself, exact there (lg γ1 = 2 / (1 − 0,66/0,67)² = 8978, lg γ2 =
// −4356 at x(2) = 0,67, worked by hand), γ1 beyond a double left empty (nan), γ2 below one
// written as 0; a γ of 10⁹⁷ with an exponent, not 98 digits.
TEST(CurveData, TheActivityDataNearAPole)
{
    const LocaleScope german("de_DE");
    const QStringList csv = ActivityCsvText(ActivityRows(2, -1)).split(QStringLiteral("\r\n"));
    ASSERT_GT(csv.size(), 68);
    EXPECT_EQ(csv[1 + 67], QStringLiteral("0,67;;0,000000;8978,000000;-4356,000000"));
    EXPECT_EQ(csv[1 + 50], QStringLiteral("0,50;100,000000;0,000100;2,000000;-4,000000"));
    const std::string dat = ActivityDatRows(ActivityRows(2, -1));
    EXPECT_NE(dat.find("0.67\tnan\t0.000000\t8978.000000\t-4356.000000\n"), std::string::npos)
        << dat;
    const QStringList large = ActivityCsvText(ActivityRows(97, 97)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(large[1], QStringLiteral("0,00;1,000000;1,000000E+97;0,000000;97,000000"));
}
