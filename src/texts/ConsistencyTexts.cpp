// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/ConsistencyTexts.h"

#include "texts/NumberTexts.h"

#include <cmath>

namespace velmarin {

namespace {

// Helpers of ConsistencyLines choose their decimals at each call, from one to four;
// ConsistencyReportLines goes past this function and writes six throughout.
QString Fixed(double v, int decimals)
{
    return FixedNumberText(v, decimals);
}

//! The verdict of a test that applies.
QString Verdict(bool passed)
{
    return passed ? QStringLiteral("konsistent") : QStringLiteral("nicht konsistent");
}

//! "Punkte 2, 3" of the rows a test names (from 0 in the table), or nothing.
QString Flagged(const std::vector<int>& rows)
{
    // The empty text lets callers fill their last placeholder unconditionally. The other texts
    // bring their own leading space, which parts them from the full stop after the verdict.
    if (rows.empty())
        return {};
    QStringList numbers;
    for (int row : rows)
        numbers << QString::number(row + 1);
    // The noun follows the count of rows: {4} gives " Auffällig: Punkt 5.", while {1, 2} takes the
    // plural.
    return (rows.size() == 1 ? QStringLiteral(" Auffällig: Punkt %1.")
                             : QStringLiteral(" Auffällig: Punkte %1."))
        .arg(numbers.join(QStringLiteral(", ")));
}

//! Why a test does not apply, after "nicht anwendbar: ".
QString Why(const TTestOutcome& t, const TAreaTest* area, int points)
{
    // There is no default label: None, and any reason without a case here, ends in the empty text
    // below.
    switch (t.why) {
    case TNotApplicable::None:
        break;
    case TNotApplicable::TooFewPoints:
        return QStringLiteral("%1 Punkte mit x, y und T, nötig sind mindestens %2.")
            .arg(points)
            .arg(t.needed);
    // The one case that reads `area`, so it must not be null here. The range shown is the area
    // test's own, whichever test `t` belongs to.
    case TNotApplicable::RangeNotCovered:
        return QStringLiteral("die Punkte reichen nur von x(2) = %1 bis %2; die Fläche braucht "
                              "Punkte von x(2) ≤ %3 bis x(2) ≥ %4.")
            .arg(Fixed(area->xMin, 3), Fixed(area->xMax, 3), Fixed(AreaRangeLow, 1),
                 Fixed(AreaRangeHigh, 1));
    case TNotApplicable::NoFit:
        return QStringLiteral("er vergleicht mit dem angepassten Modell; es gibt keine "
                              "Anpassung („Koeffizienten anpassen“).");
    case TNotApplicable::NotDetermined:
        return QStringLiteral("die Zusammensetzungen der Punkte bestimmen die Reihe nicht.");
    }
    return {};
}

// Meant for a test whose Applies() is false. Why's sentences end with their own full stop, so
// nothing is appended; an empty reason would leave the line ending after the colon.
QString NotApplicable(const QString& test, const TTestOutcome& t, const TAreaTest* area, int points)
{
    return test + QStringLiteral(": nicht anwendbar: ") + Why(t, area, points);
}

// `c` is a natural logarithm, turned back into the activity coefficient because the limit 1 ± 0,02
// is stated for that: c = 0 shows 1 and c = 0.02 shows 1.020.
QString Offset(double c)
{
    return Fixed(std::exp(c), 3);
}

} // namespace

// Applicability is asked first, so `passed` has no influence on a test that does not apply and
// callers may hand it over unchecked.
QString VerdictText(const TTestOutcome& test, bool passed, bool brief)
{
    if (!test.Applies())
        return brief ? QStringLiteral("n. a.") : QStringLiteral("nicht anwendbar");
    if (brief)
        return passed ? QStringLiteral("ja") : QStringLiteral("nein");
    return Verdict(passed);
}

// Gives the heading, then a result or a reason for each test: six lines where the area tests
// apply, five where they do not, since one shared reason then replaces their two results.
QStringList ConsistencyLines(const TConsistency& c)
{
    QStringList lines;
    lines << (c.points == 1
                  ? QStringLiteral("Konsistenz (1 Punkt mit x, y und T):")
                  : QStringLiteral("Konsistenz (%1 Punkte mit x, y und T):").arg(c.points));
    const TAreaTest& a = c.area;
    if (!a.Applies()) {
        lines << NotApplicable(QStringLiteral("Flächentests (Redlich–Kister, Herington)"), a, &a,
                               c.points);
    } else {
        lines << QStringLiteral("Redlich–Kister: D = %1 % (Grenze 10 %): %2.")
                     .arg(Fixed(a.D, 1), Verdict(a.redlichKisterPassed));
        // The difference is formed before rounding, so the line may seem off by one digit: D =
        // 12.34 and J = 5.16 show 12.3 − 5.2 = 7.2.
        lines << QStringLiteral("Herington: D − J = %1 − %2 = %3 (Grenze 10): %4.")
                     .arg(Fixed(a.D, 1), Fixed(a.J, 1), Fixed(a.D - a.J, 1), Verdict(a.passed));
    }
    const TVanNessTest& v = c.vanNess;
    // Each arg call fills the lowest placeholders still open, so the calls must keep the order of
    // the numbers; the last one fills %3 and %4 together.
    if (!v.Applies())
        lines << NotApplicable(QStringLiteral("Van Ness"), v, &a, c.points);
    else
        lines << QStringLiteral("Van Ness: |Δy| im Mittel %1 gegen das angepasste Modell, "
                                "Index %2 von 10 (Grenze 0,01): %3.%4")
                     .arg(Fixed(v.meanDy, 4))
                     .arg(v.index)
                     .arg(Verdict(v.passed), Flagged(v.flagged));
    const TFredenslundTest& f = c.fredenslund;
    if (!f.Applies())
        lines << NotApplicable(QStringLiteral("Fredenslund"), f, &a, c.points);
    else
        lines << QStringLiteral("Fredenslund (Legendre-Reihe, %1 Glieder): |Δy| im Mittel %2 "
                                "(Grenze 0,01): %3.%4")
                     .arg(f.terms)
                     .arg(Fixed(f.meanDy, 4), Verdict(f.passed), Flagged(f.flagged));
    const TGammaOffsetTest& g = c.gammaOffset;
    if (!g.Applies())
        lines << NotApplicable(QStringLiteral("Gamma-Offset"), g, &a, c.points);
    else
        lines << QStringLiteral("Gamma-Offset: γ1 = %1 und γ2 = %2 am reinen Stoff (Grenze "
                                "1 ± 0,02): %3.%4")
                     .arg(Offset(g.offset1), Offset(g.offset2), Verdict(g.passed),
                          Flagged(g.flagged));
    return lines;
}

// Builds label and value pairs parted by a tab. Figures appear only for tests that apply, but each
// verdict row is written either way, and reasons are not given here.
QStringList ConsistencyReportLines(const TConsistency& c)
{
    const auto number = [](double v) { return FixedNumberText(v, 6); };
    const auto verdict = [](const TTestOutcome& t, bool passed) { return VerdictText(t, passed); };
    QStringList lines;
    lines << QString() << QStringLiteral("——————— Konsistenz ———————") << QString()
          << QStringLiteral("Punkte mit x, y, T\t%1").arg(c.points);
    const TAreaTest& a = c.area;
    if (a.Applies())
        lines << QStringLiteral("Redlich-Kister D [%]\t") + number(a.D);
    lines << QStringLiteral("Redlich-Kister\t") + verdict(a, a.redlichKisterPassed);
    // Asked a second time so that the Redlich-Kister verdict stands between D and the Herington
    // figures.
    if (a.Applies())
        lines << QStringLiteral("Herington J [%]\t") + number(a.J)
              << QStringLiteral("Herington D-J\t") + number(a.D - a.J);
    lines << QStringLiteral("Herington\t") + verdict(a, a.passed);
    const TVanNessTest& v = c.vanNess;
    if (v.Applies())
        lines << QStringLiteral("van Ness mittlere |dy| [-]\t") + number(v.meanDy)
              << QStringLiteral("van Ness Index (1-10)\t%1").arg(v.index);
    lines << QStringLiteral("van Ness\t") + verdict(v, v.passed);
    const TFredenslundTest& f = c.fredenslund;
    if (f.Applies()) {
        lines << QStringLiteral("Fredenslund Glieder\t%1").arg(f.terms);
        // The rows follow the size of the coefficient vector, not `terms`, and count from a0.
        for (std::size_t k = 0; k < f.coefficients.size(); ++k)
            lines << QStringLiteral("Fredenslund a%1\t").arg(k) + number(f.coefficients[k]);
        lines << QStringLiteral("Fredenslund mittlere |dy| [-]\t") + number(f.meanDy);
    }
    lines << QStringLiteral("Fredenslund\t") + verdict(f, f.passed);
    const TGammaOffsetTest& g = c.gammaOffset;
    // The same conversion from logarithm to coefficient as in Offset, here with six places instead
    // of three.
    if (g.Applies())
        lines << QStringLiteral("Gamma-Offset gamma1 rein [-]\t") + number(std::exp(g.offset1))
              << QStringLiteral("Gamma-Offset gamma2 rein [-]\t") + number(std::exp(g.offset2));
    lines << QStringLiteral("Gamma-Offset\t") + verdict(g, g.passed);
    return lines;
}

} // namespace velmarin
