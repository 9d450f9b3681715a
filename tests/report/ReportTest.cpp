// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Report.h"
#include "texts/NumberTexts.h"
#include "simulation/Sweep.h"

#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace velmarin;
using velmarin::testing::LocaleScope;

namespace {

// The members are built before SetUp runs, so the German locale is already in force when the
// report lines are formatted there. Each test starts from a fresh sweep and may copy its points
// and change them.
struct ReportFixture : ::testing::Test
{
    LocaleScope locale{"de_DE"};
    TSimulationState state;
    QStringList lines;

    void SetUp() override
    {
        SweepListener quiet;
        RunSweep(velmarin::testing::MinimumAzeotrope, state, quiet);
        // The field texts go in as ready strings, while the coefficients and the point table go in
        // as numbers that BuildReport formats in the locale current at the call.
        lines = BuildReport(velmarin::testing::MinimumGermanTexts(), state.A12, state.A21, state.Points);
    }
    // Line n counted from 1, as people count them.
    QStringList columns(int n) const { return lines.at(n - 1).split(u'\t'); }
};

} // namespace

TEST(LocaleNumberTexts, FollowQLocale)
{
    const struct
    {
        const char* locale;
        const char* general;
        const char* fixed;
    } cases[] = {
        {"de_DE", "-273,15", "0,007813"},
        {"en_US", "-273.15", "0.007813"},
        {"fr_FR", "-273,15", "0,007813"},
    };
    for (const auto& c : cases) {
        LocaleScope scope(c.locale);
        EXPECT_EQ(GeneralNumberText(-273.15), c.general) << c.locale;
        // 0.0078125 is 2^-7, exactly representable and so a true tie at six decimals. The expected
        // 0,007813 pins rounding away from zero, where half-to-even would give 0,007812.
        EXPECT_EQ(FixedNumberText(0.0078125, 6), c.fixed) << c.locale;
    }
}

TEST_F(ReportFixture, HasTheFixedLayout)
{
    // Fatal on purpose, since the checks below index up to the last line.
    ASSERT_EQ(lines.size(), ReportLineCount);
    // Empty means no characters at all: padding or a lone TAB would fail here.
    for (int n : {2, 4, 7, 9, 12, 14, 16, 17, 19, 21})
        EXPECT_TRUE(lines.at(n - 1).isEmpty()) << "line " << n;
    // The split keeps empty parts, so a stray TAB at a line's end shows up as one column too many.
    const struct
    {
        int line;
        int columns;
    } counts[] = {{1, 4},  {3, 1},  {5, 4},  {6, 4},  {8, 1},  {10, 4}, {11, 3},
                  {13, 3}, {15, 4}, {18, 1}, {20, 3}, {22, 3}, {122, 3}};
    for (const auto& c : counts)
        EXPECT_EQ(columns(c.line).size(), c.columns) << "line " << c.line;

    EXPECT_EQ(columns(1),
              QStringList({QString(21, u' '), QString(11, u' '), "Komponente 1", "Komponente 2"}));
    EXPECT_EQ(lines.at(2), "Reinsubstanz");
    EXPECT_EQ(lines.at(7), "Azeotrop");
    EXPECT_EQ(lines.at(4), "Siedepunkt           \tT  [°C]    \t78,3        \t100         ");
    EXPECT_EQ(lines.at(5), "Verdampfungsenthalpie\tHv [kJ/mol]\t38,6        \t40,7        ");
    EXPECT_EQ(lines.at(9), "Molenbruch           \tx  [-]     \t0,89        \t0,11        ");
    EXPECT_EQ(lines.at(10), "Siedepunkt           \tT  [°C]    \t78,2        ");
    EXPECT_EQ(lines.at(12), "Außendruck           \tp0 [mbar]  \t1000        ");
    EXPECT_EQ(lines.at(14), "VanLaar - Koeff.     \tA  [-]     \t1,258038\t0,380404");
    EXPECT_EQ(lines.at(17), "——————— Simulationsschritte ———————");
    // 7 dashes, a space, 19 letters, a space and 7 dashes make 35.
    EXPECT_EQ(lines.at(17).size(), 35);
    EXPECT_EQ(lines.at(19), "X   \tY       \tT  [°C]    ");
    // Index 21 holds x = 0, so the row for x = k/100 is at 21 + k, and x = 1 lands at 121, the
    // last line.
    EXPECT_EQ(lines.at(21), "0,00\t0,000000\t78,300000");
    EXPECT_EQ(lines.at(21 + 11), "0,11\t0,110000\t78,200000"); // the azeotrope row
    EXPECT_EQ(lines.at(21 + 50), "0,50\t0,389980\t79,440704");
    EXPECT_EQ(lines.at(121), "1,00\t1,000000\t100,000000");
}

TEST_F(ReportFixture, FieldTextsArePaddedToTwelveAndNeverCut)
{
    TReportTexts t = velmarin::testing::MinimumGermanTexts();
    t.Fields[0] = "123456789012";  // T1, exactly 12: followed directly by the TAB
    t.Fields[1] = "1234567890123"; // T2, longer: kept whole
    // Three characters and nine spaces make twelve.
    t.Fields[6] = "1,5";           // Taz, padded with 9 spaces, which end the line
    const QStringList r = BuildReport(t, 0, 0, state.Points);
    EXPECT_EQ(r.at(4), "Siedepunkt           \tT  [°C]    \t123456789012\t1234567890123");
    EXPECT_EQ(r.at(10), "Siedepunkt           \tT  [°C]    \t1,5" + QString(9, u' '));
}

TEST_F(ReportFixture, FailedAndNegativeRows)
{
    TPointTable points = state.Points;
    // A table entry holds T, x and y in that order, while the printed row reads x, y, T.
    points[37] = {0.0, 37 * 0.01, 0.0};   // a failed point
    points[38] = {-0.0000004, 0.38, 0.5}; // rounds to zero: no minus sign
    points[39] = {-12.5, 0.39, 0.5};
    // The first coefficient also rounds to zero at six decimals and must lose its sign, while
    // -0.25 keeps it.
    const QStringList r = BuildReport(velmarin::testing::MinimumGermanTexts(), -0.0000001, -0.25, points);
    EXPECT_EQ(r.at(21 + 37), "0,37\t0,000000\t0,000000");
    EXPECT_EQ(r.at(21 + 38), "0,38\t0,500000\t0,000000");
    EXPECT_EQ(r.at(21 + 39), "0,39\t0,500000\t-12,500000");
    EXPECT_EQ(r.at(14), "VanLaar - Koeff.     \tA  [-]     \t0,000000\t-0,250000");
}

TEST_F(ReportFixture, EnglishLocaleUsesAPoint)
{
    // This scope sits inside the fixture's German one, whose lines were already formatted with
    // commas, so the report has to be built again here.
    LocaleScope english("en_US");
    const QStringList r = BuildReport(velmarin::testing::MinimumGermanTexts(), state.A12, state.A21, state.Points);
    EXPECT_EQ(r.at(14), "VanLaar - Koeff.     \tA  [-]     \t1.258038\t0.380404");
    EXPECT_EQ(r.at(21 + 50), "0.50\t0.389980\t79.440704");
}

TEST_F(ReportFixture, TextAndBytes)
{
    const QString text = ReportText(lines);
    EXPECT_TRUE(text.endsWith("1,00\t1,000000\t100,000000\r\n"));
    EXPECT_EQ(text.count("\r\n"), ReportLineCount);
    // Together with the count above, this proves that no line feed stands without its carriage
    // return.
    EXPECT_EQ(text.count(u'\n'), ReportLineCount);

    const QByteArray bytes = ReportBytes(lines);
    EXPECT_EQ(bytes.size(), text.size()) << "one byte per character";
    // The first line opens with a blank cell of 21 spaces, so a mark in front would shift them.
    EXPECT_EQ(bytes.left(21), QByteArray(21, ' ')) << "no byte-order mark";
    // The literal is split because the C after it would be read as another hex digit of the
    // escape; the same holds for the e further down.
    EXPECT_TRUE(bytes.contains("T  [\xB0"
                               "C]"));
    EXPECT_TRUE(bytes.contains("Au\xDF"
                               "endruck"));
    // 0x97 is the em dash in Windows-1252; Latin-1 has no dash there, so this check tells the two
    // encodings apart.
    EXPECT_TRUE(bytes.contains("\x97\x97\x97\x97\x97\x97\x97 Simulationsschritte "
                               "\x97\x97\x97\x97\x97\x97\x97\r\n"));
    EXPECT_TRUE(bytes.endsWith("100,000000\r\n"));
}
