// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/MeasuredTexts.h"

#include "texts/NumberTexts.h"

namespace velmarin {

namespace {

// Turns the numbers handed over in the facts structs into German text: a point's note, the
// comparison's summaries, the fit's summaries, refractometer readings and the ideal mixture. The
// functions keep nothing between calls and can be called in any order; each works from its
// arguments alone, apart from the decimal separator, which comes from the default QLocale through
// FixedNumberText and GeneralNumberText. So the words are fixed German while the separator follows
// the locale. Optional facts are tested before they are read, and a missing one drops or rewords
// its part of the text. ReadingProblemText builds on SampleReadingText and adds what can be done
// about the reading.
QString Fixed(double v, int decimals)
{
    return FixedNumberText(v, decimals);
}

} // namespace

QString PointNote(const TPointNoteFacts& facts)
{
    QStringList notes;
    if (facts.pressureNotConverted)
        notes << QStringLiteral("Druck nicht umrechenbar");
    if (facts.unsolved)
        notes << QStringLiteral("Modell nicht lösbar");
    if (facts.outside)
        notes << QStringLiteral("außerhalb");
    if (facts.outlier)
        notes << QStringLiteral("Ausreißer?");
    if (facts.leftOut)
        notes << QStringLiteral("nicht verwendet");
    // Flags are independent, so several notes can stand together, in the order of the tests above.
    // With no flag set the list is empty and the join gives an empty string.
    return notes.join(QStringLiteral(", "));
}

QString MeasuredSpokenSummary(const TComparisonSummary& s)
{
    // An empty table gives an empty string, so there is nothing to speak; MeasuredSummaryText says
    // "0 Messpunkte" instead.
    if (s.points == 0)
        return {};
    QString text = s.points == 1 ? QStringLiteral("1 Messpunkt")
                                 : QStringLiteral("%1 Messpunkte").arg(s.points);
    // rmsDT covers the compared points only. With none compared it would still hold a number, and
    // its default 0 would read as perfect agreement, so the sentence ends here, without the counts
    // that follow below.
    if (s.compared == 0)
        return text + QStringLiteral(", keiner mit dem Modell vergleichbar.");
    text += QStringLiteral(", mittlere quadratische Abweichung der Temperatur %1 K")
                .arg(Fixed(s.rmsDT, 2));
    if (s.unsolved > 0)
        text += QStringLiteral(", %1 nicht mit dem Modell vergleichbar").arg(s.unsolved);
    if (s.outside > 0)
        text += QStringLiteral(", %1 außerhalb des Diagramms").arg(s.outside);
    return text + u'.';
}

QString MeasuredSummaryText(const TComparisonSummary& s)
{
    QStringList parts;
    parts << (s.points == 1 ? QStringLiteral("1 Messpunkt")
                            : QStringLiteral("%1 Messpunkte").arg(s.points));
    // The deviations appear only when some point has a ΔT, but the counts of unsolved and outside
    // points follow in either case.
    if (s.compared > 0) {
        parts << QStringLiteral("|ΔT| im Mittel %1 K, höchstens %2 K")
                     .arg(Fixed(s.meanAbsDT, 2), Fixed(s.maxAbsDT, 2))
              << QStringLiteral("RMS ΔT %1 K").arg(Fixed(s.rmsDT, 2));
        // Δy is over the points with x and y, so a table without vapour compositions has none, and
        // the part is left out rather than shown as 0.
        if (s.rmsDy)
            parts << QStringLiteral("RMS Δy %1").arg(Fixed(*s.rmsDy, 3));
    }
    if (s.unsolved > 0)
        parts << QStringLiteral("%1 nicht lösbar").arg(s.unsolved);
    if (s.outside > 0)
        parts << QStringLiteral("%1 außerhalb").arg(s.outside);
    return parts.join(QStringLiteral(" · "));
}

QStringList FitSummaryLines(const TFitFacts& fit)
{
    // A refused fit gives its message as the only line; none of the other fields is read then.
    if (!fit.ok)
        return {fit.message.German()};
    auto coefficient = [](const char* name, double value, const std::optional<double>& error,
                          double azeotrope) {
        // To the two significant digits of its error, the azeotrope's to the same place.
        const int decimals = UncertaintyDecimals(error ? *error : 0);
        // An error of 0.0123 gives three decimals, so 1.23456 reads "1,235 ± 0,012". Without an
        // error UncertaintyDecimals(0) falls back to four decimals and the error is written "?".
        return QStringLiteral("%1 = %2 ± %3 (aus dem Azeotrop %4)")
            .arg(QLatin1String(name), Fixed(value, decimals),
                 error ? Fixed(*error, decimals) : QStringLiteral("?"), Fixed(azeotrope, decimals));
    };
    QStringList lines;
    QString head = QStringLiteral("Angepasst an %1 Messpunkte").arg(fit.pointsUsed);
    if (fit.pointsLeftOut > 0)
        head += QStringLiteral(" (%1 nicht verwendet)").arg(fit.pointsLeftOut);
    lines << head + u':' << coefficient("A12", fit.A12, fit.errorA12, fit.A12Azeotrope)
          << coefficient("A21", fit.A21, fit.errorA21, fit.A21Azeotrope);
    QString rms = QStringLiteral("RMS ΔT vorher %1 K, nachher %2 K")
                      .arg(Fixed(fit.rmsDTBefore, 2), Fixed(fit.rmsDTAfter, 2));
    // Before and after are only worth showing as a pair, so both values must be there.
    if (fit.rmsDyBefore && fit.rmsDyAfter)
        rms += QStringLiteral(" · RMS Δy vorher %1, nachher %2")
                   .arg(Fixed(*fit.rmsDyBefore, 3), Fixed(*fit.rmsDyAfter, 3));
    lines << rms;
    // The general form drops trailing zeros, so an uncertainty of 0.1 reads "0,1" and is not
    // padded to a fixed width.
    const QString sigmas = QStringLiteral("σT = %1 K, σy = %2")
                               .arg(GeneralNumberText(fit.sigmaT), GeneralNumberText(fit.sigmaY));
    // The verdict has a default value, so it means something only together with reducedChi2 and is
    // read only inside this branch.
    if (fit.reducedChi2) {
        QString verdict;
        switch (fit.verdict) {
        case ChiSquareVerdict::AsExpected:
            verdict = QStringLiteral("passt zu den angegebenen Unsicherheiten");
            break;
        case ChiSquareVerdict::TooLarge:
            verdict = QStringLiteral("größer als erwartet: die Punkte streuen mehr, als die "
                                     "Unsicherheiten sagen, oder das Modell passt nicht");
            break;
        case ChiSquareVerdict::TooSmall:
            verdict = QStringLiteral("kleiner als erwartet: die angegebenen Unsicherheiten sind "
                                     "wohl zu groß");
            break;
        }
        // n counts the residuals, not the points: a point with x and y gives two.
        const int inY = fit.residuals - fit.pointsUsed;
        // Each point used counts once for T and the rest of n falls to y: 17 residuals from 10
        // points read "n = 17 Abweichungen: 10 in T, 7 in y".
        const QString n = inY > 0 ? QStringLiteral("n = %1 Abweichungen: %2 in T, %3 in y")
                                        .arg(fit.residuals)
                                        .arg(fit.pointsUsed)
                                        .arg(inY)
                                  : QStringLiteral("n = %1 Abweichungen in T").arg(fit.residuals);
        lines << QStringLiteral("χ²/(n−2) = %1 (%2) bei %3: %4.")
                     .arg(Fixed(*fit.reducedChi2, 2), n, sigmas, verdict);
    } else {
        lines << QStringLiteral("Unsicherheiten %1.").arg(sigmas);
    }
    lines << (fit.errorsFromUncertainties
                  ? QStringLiteral("Fehler aus den angegebenen Unsicherheiten.")
                  : QStringLiteral("Fehler aus der Streuung (mit χ²/(n−2) skaliert)."));
    // A rise of exactly 1 is written "1"; other values get two decimals, such as "3,84". The line
    // needs the intervals of both coefficients.
    if (fit.intervalA12 && fit.intervalA21)
        lines << QStringLiteral("Aus dem Profil von χ² (Anstieg um %1): A12 %2 … %3, A21 %4 … %5.")
                     .arg(fit.profileRise == 1 ? QStringLiteral("1") : Fixed(fit.profileRise, 2),
                          Fixed((*fit.intervalA12)[0], 4), Fixed((*fit.intervalA12)[1], 4),
                          Fixed((*fit.intervalA21)[0], 4), Fixed((*fit.intervalA21)[1], 4));
    if (const int outliers = fit.outliers; outliers > 0)
        lines << (outliers == 1 ? QStringLiteral("1 Messpunkt liegt")
                                : QStringLiteral("%1 Messpunkte liegen").arg(outliers)) +
                     QStringLiteral(" mehr als drei Unsicherheiten neben der Anpassung "
                                    "(„Ausreißer?“).");
    // The van Laar denominator A12·x1 + A21·x2 can vanish inside the range only when the signs
    // differ: A12 = 1 and A21 = −1 give x(2) = 0.5. A pole takes precedence, so no azeotrope is
    // reported beside it, even if its fields are set.
    if (fit.pole)
        lines << QStringLiteral("Die angepassten Koeffizienten haben verschiedene Vorzeichen; "
                                "das Modell ist bei x(2) = %1 singulär.")
                     .arg(Fixed(*fit.pole, 3));
    else
        lines << (fit.azeotropeX && fit.azeotropeT
                      ? QStringLiteral("Azeotrop der angepassten Koeffizienten: x(2) = %1 "
                                       "bei %2 °C")
                            .arg(Fixed(*fit.azeotropeX, 3), Fixed(*fit.azeotropeT, 2))
                      : QStringLiteral("Die angepassten Koeffizienten ergeben kein Azeotrop."));
    return lines;
}

QString FitSpokenSummary(const TFitFacts& fit)
{
    if (!fit.ok)
        return fit.message.German();
    auto coefficient = [](const char* name, double value, const std::optional<double>& error) {
        const int decimals = UncertaintyDecimals(error ? *error : 0);
        // Decimals follow the error as in FitSummaryLines, but a missing error is left out instead
        // of being spoken as "?", and the azeotrope's value is not mentioned.
        return QStringLiteral("%1 = %2").arg(QLatin1String(name), Fixed(value, decimals)) +
               (error ? QStringLiteral(" ± %1").arg(Fixed(*error, decimals)) : QString());
    };
    return QStringLiteral("Angepasst an %1 Messpunkte: %2, %3, mittlere quadratische Abweichung "
                          "der Temperatur nachher %4 K.")
        .arg(QString::number(fit.pointsUsed), coefficient("A12", fit.A12, fit.errorA12),
             coefficient("A21", fit.A21, fit.errorA21), Fixed(fit.rmsDTAfter, 2));
}

QString SampleReadingText(const TSampleFacts& sample)
{
    const QString nD = Fixed(sample.nD, 4);
    // The empty list of matches decides this, not a comparison of nD with the limits; nLow and
    // nHigh are only quoted.
    if (sample.matches.empty())
        return QStringLiteral("n_D %1 liegt außerhalb des kalibrierten Bereichs %2 … %3.")
            .arg(nD, Fixed(sample.nLow, 4), Fixed(sample.nHigh, 4));
    QStringList compositions;
    for (const TSampleFacts::TMatch& m : sample.matches)
        compositions << QStringLiteral("x(2) = %1 ± %2").arg(Fixed(m.x, 3), Fixed(m.sigma, 3)) +
                            (m.flat ? QStringLiteral(" (die Kurve ist dort zu flach, um x(2) auf "
                                                     "%1 zu bestimmen)")
                                          .arg(GeneralNumberText(sample.flatSigma))
                                    : QString());
    // A single match is a bare phrase without a full stop; several matches make a whole sentence,
    // joined by "und".
    if (compositions.size() == 1)
        return QStringLiteral("n_D %1: %2").arg(nD, compositions.front());
    return QStringLiteral("n_D %1 passt zu %2.")
        .arg(nD, compositions.join(QStringLiteral(" und ")));
}

QString ReadingProblemText(const TReadingProblem& problem, TReadingPlace place)
{
    // Without a calibration there is no curve to quote, so only the remedy depends on the place;
    // for a session the hint stays empty.
    if (!problem.sample) {
        const QString where = place == TReadingPlace::Table ? QStringLiteral(" („Kalibrierung …“)")
                              : place == TReadingPlace::Batch ? QStringLiteral(" (--calibration)")
                                                              : QString();
        // The numbers refer to the argument order, not to the order in the sentence: %3 is the
        // hint. One call fills all three, so a column name holding a "%1" would not be replaced
        // again.
        return QStringLiteral("%1: ohne Kalibrierung%3 folgt aus n_D kein %2.")
            .arg(problem.reading, problem.composition, where);
    }
    const QString reading =
        problem.reading + QStringLiteral(": ") + SampleReadingText(*problem.sample);
    switch (problem.sample->matches.size()) {
    case 0:
        return reading;
    // Two matches are a real choice between branches, and who can make it depends on where the
    // text is read.
    case 2:
        switch (place) {
        case TReadingPlace::Table:
            return reading + QStringLiteral(" In der Spalte %1 wählen, welche gilt.")
                                 .arg(problem.composition);
        case TReadingPlace::Batch:
            return reading + QStringLiteral(" Welche gilt, wird im Fenster gewählt (in der "
                                            "Spalte %1); die Sitzung behält die Wahl.")
                                 .arg(problem.composition);
        case TReadingPlace::Session:
            return reading + QStringLiteral(" Die Sitzung wählt keine davon.");
        }
        // Reached only if `place` holds none of the listed values; without this return control
        // would run on into the default case.
        return reading;
    default:
        return reading + QStringLiteral(" Mehr als zwei passende Zusammensetzungen lassen sich "
                                        "nicht zuordnen: einen kleineren Grad der Kalibrierung "
                                        "wählen.");
    }
}

QString ReadCompositionText(const QString& column, double x, double sigma)
{
    // Four decimals here, against three in SampleReadingText: 0.18312 with 0.00624 reads "0,1831 ±
    // 0,0062".
    return QStringLiteral("%1 = %2 ± %3 (aus n_D)").arg(column, Fixed(x, 4), Fixed(sigma, 4));
}

QString FlatReadingText(const QString& column, double sigma)
{
    return QStringLiteral("%1 ungenau (σ = %2): die Kalibrierkurve ist dort zu flach")
        .arg(column, Fixed(sigma, 3));
}

QString ChooseBranchText()
{
    return QStringLiteral("— nicht gewählt —");
}

QString IdealSummaryText(const TIdealFacts& f)
{
    // With no point compared rmsDT says nothing, so the model's and the fit's figures are dropped
    // with it.
    if (f.compared == 0)
        return QStringLiteral("Ideale Mischung (Raoult): kein Messpunkt vergleichbar.");
    QString text = QStringLiteral("Ideale Mischung (Raoult): RMS ΔT %1 K").arg(Fixed(f.rmsDT, 2));
    if (f.rmsDy)
        text += QStringLiteral(", RMS Δy %1").arg(Fixed(*f.rmsDy, 3));
    // A comma adds a second figure for the ideal mixture, a semicolon starts the figure of another
    // model.
    if (f.modelRmsDT)
        text += QStringLiteral("; Modell %1 K").arg(Fixed(*f.modelRmsDT, 2));
    if (f.fittedRmsDT)
        text += QStringLiteral("; angepasst %1 K").arg(Fixed(*f.fittedRmsDT, 2));
    return text + u'.';
}

} // namespace velmarin
