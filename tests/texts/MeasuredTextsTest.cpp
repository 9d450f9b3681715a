// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the analysis from its facts alone: every sentence of the fit's summary in each of
// its forms, the point's notes in their order, the comparison's lines. The expected lines are
// written out here; the fits that lead to them are the fit's tests.

#include "LocaleScope.h"
#include "QtPrinters.h"

#include "texts/MeasuredTexts.h"

#include <gtest/gtest.h>

using namespace velmarin;
using velmarin::testing::LocaleScope;

namespace {

//! Six points with x and y, χ² as expected, an azeotrope.
TFitFacts SixPoints()
{
    // The fit's cases below copy this set and alter it, so a number changed here moves expected
    // lines in several of them. The verdict, the outliers, the intervals and the pole keep their
    // defaults; with those the summary says that χ² fits the uncertainties and has no line for an
    // outlier, a profile or a pole.
    TFitFacts f;
    f.ok = true;
    f.pointsUsed = 6;
    f.A12 = 0.8123;
    f.A21 = 0.41;
    // The two errors lie one decimal place apart: 0.0123 is written 0,012 and takes A12 to 0,812,
    // while 0.00456 is written 0,0046 and takes A21 to 0,4100, its trailing zeros kept.
    f.errorA12 = 0.0123;
    f.errorA21 = 0.00456;
    f.A12Azeotrope = 0.75;
    f.A21Azeotrope = 0.5;
    f.rmsDTBefore = 0.642;
    f.rmsDTAfter = 0.2449;
    f.rmsDyBefore = 0.0123;
    f.rmsDyAfter = 0.0046;
    f.sigmaT = 0.1;
    f.sigmaY = 0.001;
    // Two deviations for each of the six points, one in T and one in y; the χ² sentence splits the
    // 12 into "6 in T, 6 in y".
    f.residuals = 12;
    f.reducedChi2 = 1.234;
    f.azeotropeX = 0.8944;
    f.azeotropeT = 78.154;
    return f;
}

} // namespace

// A coefficient to the two significant digits of its error (0,0123: three places; 0,0046:
// four), the azeotrope's beside it to the same place; without an error, four.
TEST(MeasuredTexts, TheFitsSummaryInEachOfItsForms)
{
    // The text functions take no separator, so the decimal commas depend on this scope. It has to
    // stand before the first summary is made and last to the end of the test.
    LocaleScope german("de_DE");
    const QString head = QStringLiteral("Angepasst an 6 Messpunkte:");
    const QString a12 = QStringLiteral("A12 = 0,812 ± 0,012 (aus dem Azeotrop 0,750)");
    const QString a21 = QStringLiteral("A21 = 0,4100 ± 0,0046 (aus dem Azeotrop 0,5000)");
    const QString rms =
        QStringLiteral("RMS ΔT vorher 0,64 K, nachher 0,24 K · RMS Δy vorher 0,012, nachher 0,005");
    const QString chi2 = QStringLiteral("χ²/(n−2) = 1,23 (n = 12 Abweichungen: 6 in T, 6 in y) bei "
                                        "σT = 0,1 K, σy = 0,001: passt zu den angegebenen "
                                        "Unsicherheiten.");
    const QString scatter = QStringLiteral("Fehler aus der Streuung (mit χ²/(n−2) skaliert).");
    const QString azeotrope =
        QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = 0,894 bei 78,15 °C");
    // The whole list is compared, so a line that is missing, added or out of order fails as surely
    // as a wrong word.
    EXPECT_EQ(FitSummaryLines(SixPoints()),
              (QStringList{head, a12, a21, rms, chi2, scatter, azeotrope}));

    TFitFacts other = SixPoints();
    other.pointsLeftOut = 2;
    // Without its error A21 falls back to four places, and the azeotrope's value beside it
    // follows: 0,4100 and 0,5000. The written line puts "± ?" where the error would stand; the
    // spoken one further down leaves the ± out.
    other.errorA21.reset();
    // Only the value before the fit is cleared. The one after it still holds 0.0046, yet the
    // expected line has no Δy part: one missing half drops the pair.
    other.rmsDyBefore.reset();
    // As many deviations as points means that T alone was fitted, and the sentence then says "in
    // T" without a split.
    other.residuals = 6;
    other.verdict = ChiSquareVerdict::TooLarge;
    other.errorsFromUncertainties = true;
    // The bounds are written to four places, 0,7000 … 0,9500, and not to the three that A12's own
    // error gives the coefficient.
    other.intervalA12 = {{0.7, 0.95}};
    other.intervalA21 = {{0.3, 0.5}};
    other.profileRise = 1.5;
    other.outliers = 1;
    // The azeotrope's x and T are still set from the copied facts, but the expected list ends with
    // the singularity at 0,667 and has no azeotrope line: the pole takes its place.
    other.pole = 0.66666;
    EXPECT_EQ(
        FitSummaryLines(other),
        (QStringList{QStringLiteral("Angepasst an 6 Messpunkte (2 nicht verwendet):"), a12,
                     QStringLiteral("A21 = 0,4100 ± ? (aus dem Azeotrop 0,5000)"),
                     QStringLiteral("RMS ΔT vorher 0,64 K, nachher 0,24 K"),
                     QStringLiteral("χ²/(n−2) = 1,23 (n = 6 Abweichungen in T) bei σT = 0,1 K, "
                                    "σy = 0,001: größer als erwartet: die Punkte streuen mehr, als "
                                    "die Unsicherheiten sagen, oder das Modell passt nicht."),
                     QStringLiteral("Fehler aus den angegebenen Unsicherheiten."),
                     QStringLiteral("Aus dem Profil von χ² (Anstieg um 1,50): A12 0,7000 … 0,9500, "
                                    "A21 0,3000 … 0,5000."),
                     QStringLiteral("1 Messpunkt liegt mehr als drei Unsicherheiten neben der "
                                    "Anpassung („Ausreißer?“)."),
                     QStringLiteral("Die angepassten Koeffizienten haben verschiedene Vorzeichen; "
                                    "das Modell ist bei x(2) = 0,667 singulär.")}));

    TFitFacts few = SixPoints();
    // With no χ² its line does not vanish: it shrinks to the uncertainties alone and keeps index
    // 4, so the lines after it do not move up.
    few.reducedChi2.reset();
    few.azeotropeX.reset();
    few.azeotropeT.reset();
    few.outliers = 3;
    const QStringList lines = FitSummaryLines(few);
    // An ASSERT and not an EXPECT, because it leaves the test on a wrong count; the checks below
    // index up to lines[7]. Eight is the seven lines of the plain summary and the one for the
    // outliers.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[4], QStringLiteral("Unsicherheiten σT = 0,1 K, σy = 0,001."));
    EXPECT_EQ(lines[6], QStringLiteral("3 Messpunkte liegen mehr als drei Unsicherheiten neben "
                                       "der Anpassung („Ausreißer?“)."));
    EXPECT_EQ(lines[7], QStringLiteral("Die angepassten Koeffizienten ergeben kein Azeotrop."));

    TFitFacts small = SixPoints();
    small.verdict = ChiSquareVerdict::TooSmall;
    EXPECT_TRUE(FitSummaryLines(small)[4].endsWith(QStringLiteral(
        ": kleiner als erwartet: die angegebenen Unsicherheiten sind wohl zu groß.")));

    // A refused fit has no numbers to say: the message becomes the only line, without the heading,
    // and it is also the whole of the spoken summary.
    TFitFacts refused;
    refused.message = TMessage::Verbatim(QStringLiteral("Zu wenige Punkte."));
    EXPECT_EQ(FitSummaryLines(refused), QStringList{QStringLiteral("Zu wenige Punkte.")});

    // What a listener hears after each change: the coefficients and the new RMS ΔT, no more.
    EXPECT_EQ(FitSpokenSummary(SixPoints()),
              QStringLiteral("Angepasst an 6 Messpunkte: A12 = 0,812 ± 0,012, A21 = 0,4100 ± "
                             "0,0046, mittlere quadratische Abweichung der Temperatur nachher "
                             "0,24 K."));
    // The two points left out, the outlier and the pole are set in these facts but are not spoken.
    EXPECT_EQ(FitSpokenSummary(other),
              QStringLiteral("Angepasst an 6 Messpunkte: A12 = 0,812 ± 0,012, A21 = 0,4100, "
                             "mittlere quadratische Abweichung der Temperatur nachher 0,24 K."));
    EXPECT_EQ(FitSpokenSummary(refused), QStringLiteral("Zu wenige Punkte."));
}

TEST(MeasuredTexts, NotesAndSummaries)
{
    LocaleScope german("de_DE");
    EXPECT_EQ(PointNote({}), QString());
    // The flags are given by position and are of one type, so the compiler would not notice two of
    // them swapped. This row cannot notice it either, as every flag is set; the next one ties the
    // third to "außerhalb" and the fifth to "nicht verwendet".
    EXPECT_EQ(PointNote({true, true, true, true, true}),
              QStringLiteral("Druck nicht umrechenbar, Modell nicht lösbar, außerhalb, "
                             "Ausreißer?, nicht verwendet"));
    EXPECT_EQ(PointNote({false, false, true, false, true}),
              QStringLiteral("außerhalb, nicht verwendet"));

    TComparisonSummary s;
    s.points = 5;
    s.compared = 4;
    // Compared and unsolved add up to the points, 4 + 1 = 5. Those outside the diagram are counted
    // separately and overlap them, so the counts in the text need not sum to the total.
    s.unsolved = 1;
    s.outside = 2;
    s.meanAbsDT = 0.456;
    s.maxAbsDT = 1.006;
    s.rmsDT = 0.5;
    s.rmsDy = 0.0125;
    EXPECT_EQ(MeasuredSummaryText(s),
              QStringLiteral("5 Messpunkte · |ΔT| im Mittel 0,46 K, höchstens 1,01 K · RMS ΔT "
                             "0,50 K · RMS Δy 0,013 · 1 nicht lösbar · 2 außerhalb"));
    // The spoken form keeps only the RMS of T and the two counts; the mean, the maximum and Δy are
    // left to the written line.
    EXPECT_EQ(MeasuredSpokenSummary(s),
              QStringLiteral("5 Messpunkte, mittlere quadratische Abweichung der Temperatur "
                             "0,50 K, 1 nicht mit dem Modell vergleichbar, 2 außerhalb des "
                             "Diagramms."));
    TComparisonSummary one;
    // One point with nothing compared: the written text stops at the count, without an empty ΔT
    // part, while the spoken one says that no comparison was possible.
    one.points = 1;
    EXPECT_EQ(MeasuredSummaryText(one), QStringLiteral("1 Messpunkt"));
    EXPECT_EQ(MeasuredSpokenSummary(one),
              QStringLiteral("1 Messpunkt, keiner mit dem Modell vergleichbar."));
    EXPECT_EQ(MeasuredSpokenSummary({}), QString()) << "no points, nothing to say";
}

TEST(MeasuredTexts, ASamplesReading)
{
    LocaleScope german("de_DE");
    TSampleFacts one;
    one.nD = 1.35;
    // Each match is x, its uncertainty and the flag for a flat curve. Here the uncertainty is cut
    // to the three places of x, 0.00243 to 0,002, and not to two significant digits as for the
    // coefficients.
    one.matches = {{0.84129606749450683, 0.0024339271361794546, false}};
    one.flatSigma = 0.05;
    EXPECT_EQ(SampleReadingText(one), QStringLiteral("n_D 1,3500: x(2) = 0,841 ± 0,002"));
    TSampleFacts two = one;
    two.nD = 1.364;
    two.matches = {{0.18314312730642081, 0.01516923453396472, false},
                   {0.5688068376055171, 0.0087616568404536627, false}};
    EXPECT_EQ(SampleReadingText(two),
              QStringLiteral("n_D 1,3640 passt zu x(2) = 0,183 ± 0,015 und x(2) = 0,569 ± 0,009."));
    // The remark follows this flag and not the numbers: the uncertainty stays at 0.00876, well
    // under the 0.05 of flatSigma, which is only quoted in the sentence.
    two.matches[1].flat = true;
    EXPECT_EQ(SampleReadingText(two),
              QStringLiteral("n_D 1,3640 passt zu x(2) = 0,183 ± 0,015 und x(2) = 0,569 ± 0,009 "
                             "(die Kurve ist dort zu flach, um x(2) auf 0,05 zu bestimmen)."));
    TSampleFacts none = one;
    none.nD = 1.37;
    // The copied match has to go, since the text about the calibrated range is the one for a
    // reading without matches. 1.37 lies above the upper end, 1.36584, written 1,3658.
    none.matches.clear();
    none.nLow = 1.3329671967944295;
    none.nHigh = 1.3658356216792272;
    EXPECT_EQ(
        SampleReadingText(none),
        QStringLiteral("n_D 1,3700 liegt außerhalb des kalibrierten Bereichs 1,3330 … 1,3658."));
}
