// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/SpokenTexts.h"

#include <utility>

namespace velmarin {

// Words German text for listeners. SpokenText rewrites a shown text symbol by symbol; the other
// functions build sentences from values that mostly arrive already formatted. No state is shared,
// and an empty string or a zero count leaves a clause out or picks another wording. GapsSentence's
// result suits the `gaps` arguments of the descriptions, which put the blank before it themselves.
QString SpokenText(QString shown)
{
    // The order matters, as each replacement works on the result of the one before: ":\n" must
    // precede "\n", or "a:\nb" would become "a:. b", and "|ΔT|" must precede "ΔT", or the bars
    // would stay. The blank after "gamma" turns "γ1" into "gamma 1".
    static const std::pair<const char*, const char*> words[] = {
        {":\n", ": "},
        {"\n", ". "},
        {" · ", ", "},
        {"|ΔT|", "Betrag von ΔT"},
        {"ΔT", "Delta T"},
        {"Δy", "Delta y"},
        {"σT", "Sigma T"},
        {"σy", "Sigma y"},
        {"χ²", "Chi-Quadrat"},
        {"±", "plus minus"},
        {"γ", "gamma "},
        {"…", ""},
        {"[K]", "in Kelvin"},
        {"[°C]", "in Grad Celsius"},
        {"[mbar]", "in Millibar"},
        {"RMS", "mittlere quadratische Abweichung"},
    };
    for (const auto& [symbol, word] : words)
        shown.replace(QString::fromUtf8(symbol), QString::fromUtf8(word));
    // simplified() trims the ends and folds double blanks. A line that already ended in a full
    // stop gained a second from its line break: "Fertig.\nWeiter" is "Fertig.. Weiter" by now and
    // becomes "Fertig. Weiter".
    return shown.simplified().replace(QStringLiteral(".."), QStringLiteral("."));
}

QString DiagramDescription(const TDiagramFacts& f)
{
    QString text = QStringLiteral("Siedediagramm mit Siedelinie und Taulinie, Temperatur über dem "
                                  "Molenbruch der Komponente 2 von 0 bis 1. Komponente 1 siedet "
                                  "bei %1 °C, Komponente 2 bei %2 °C. Das Azeotrop mit dem "
                                  "Molenbruch %3 der Komponente 2 siedet bei %4 °C. Die "
                                  "Temperaturachse reicht von %5 °C bis %6 °C.")
                       .arg(f.T1, f.T2, f.X2az, f.Taz, f.YMin, f.YMax);
    // An error ends the description here, so neither the gaps nor the measured points are said,
    // nor that all points were computed.
    if (!f.Error.isEmpty())
        return text + QStringLiteral(" Die Berechnung endete mit dem Fehler: %1").arg(f.Error);
    // An empty Gaps is spoken as a complete run, so the caller must fill it whenever points are
    // missing.
    text += f.Gaps.isEmpty() ? QStringLiteral(" Alle Punkte wurden berechnet.") : u' ' + f.Gaps;
    if (!f.Measured.isEmpty())
        text += u' ' + f.Measured;
    return text;
}

QString DrawnText(const TDrawnFacts& f)
{
    QString text;
    if (f.points > 0)
        text += (f.points == 1 ? QStringLiteral(" 1 Messpunkt als Marke, x(2) = %1.").arg(f.from)
                               : QStringLiteral(" %1 Messpunkte als Marken, x(2) von %2 bis %3.")
                                     .arg(f.points)
                                     .arg(f.from, f.to));
    // " als Marke" is also the start of " als Marken", so one replacement serves singular and
    // plural.
    if (f.gamma && f.points > 0)
        text.replace(QStringLiteral(" als Marke"),
                     QStringLiteral(" mit gamma 1 und gamma 2 als Marke"));
    if (!f.fittedA12.isEmpty()) {
        text +=
            QStringLiteral(" Gestrichelt die Linien der angepassten Koeffizienten, A12 = %1 und "
                           "A21 = %2")
                .arg(f.fittedA12, f.fittedA21);
        // This part continues the sentence after a semicolon, which is why the full stop is added
        // only after it.
        if (f.gamma && !f.fittedGamma1End.isEmpty())
            text += QStringLiteral("; mit ihnen erreicht gamma 1 %1 bei reiner Komponente 2, "
                                   "gamma 2 %2 bei reiner Komponente 1")
                        .arg(f.fittedGamma1End, f.fittedGamma2End);
        text += u'.';
    }
    if (f.ideal)
        text += QStringLiteral(" Gepunktet die ideale Mischung (Raoult).");
    return text;
}

QString GapsSentence(const TGapFacts& facts)
{
    QStringList failed = facts.failed;
    QString text;
    if (facts.count == 1)
        text =
            QStringLiteral("1 Punkt konnte nicht berechnet werden, bei x(2) = %1.").arg(failed[0]);
    else if (facts.count > 1) {
        // Above five, the tail counts what the list leaves out: 8 failures with five listed end in
        // "und 3 weiteren". Otherwise the last entry is taken off the list, so that three read "a,
        // b und c" and none is said twice.
        const QString last = facts.count > 5 ? QStringLiteral("%1 weiteren").arg(facts.count - 5)
                                             : failed.takeLast();
        text = QStringLiteral("%1 Punkte konnten nicht berechnet werden, bei x(2) = %2 und %3.")
                   .arg(facts.count)
                   .arg(failed.join(QStringLiteral(", ")), last);
    }
    // A stop is told with or without failed points before it; the blank is needed only after a
    // first sentence.
    if (!facts.stoppedAt.isEmpty()) {
        if (!text.isEmpty())
            text += u' ';
        text += QStringLiteral("Die Berechnung wurde bei x(2) = %1 abgebrochen; von dort bis "
                               "x(2) = 0,99 fehlen die Punkte.")
                    .arg(facts.stoppedAt);
    }
    return text;
}

QString EquilibriumDescription(const QString& x2az, bool drawnThere, const QString& gaps)
{
    QString text = QStringLiteral("Gleichgewichtsdiagramm: Molenbruch y der Komponente 2 im "
                                  "Dampf über dem Molenbruch x in der Flüssigkeit, von 0 bis "
                                  "1, mit der Diagonale.");
    text +=
        drawnThere
            ? QStringLiteral(" Die Kurve schneidet die Diagonale beim Azeotrop, x = %1.").arg(x2az)
            : QStringLiteral(" Beim Azeotrop, x = %1, fehlen Punkte; dort ist die Kurve "
                             "nicht gezeichnet.")
                  .arg(x2az);
    return gaps.isEmpty() ? text : text + u' ' + gaps;
}

QString ActivityDescription(const QString& a12, const QString& a21, const QString& gamma1End,
                            const QString& gamma2End, const QString& gaps)
{
    // `a12` alone decides; without it the gaps are dropped too.
    if (a12.isEmpty())
        return QStringLiteral("Aktivitätskoeffizienten: das Modell ist nicht bestimmt.");
    const QString text =
        QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2 über dem Molenbruch der "
                       "Komponente 2, nach van Laar mit A12 = %1 und A21 = %2. Gamma 1 erreicht "
                       "%3 bei reiner Komponente 2, gamma 2 %4 bei reiner Komponente 1.")
            .arg(a12, a21, gamma1End, gamma2End);
    // The coefficients come from the model alone; the sweep's gaps are the boiling diagram's.
    return gaps.isEmpty() ? text : text + QStringLiteral(" Im Siedediagramm: ") + gaps;
}

QString DayPressureDescription(const QString& pressure, const QString& maskPressure, bool given)
{
    // Without a day's pressure, `pressure` is ignored and the mask's is named. The inner text has
    // its own %1 filled before it goes into the outer %2.
    return QStringLiteral("Siede- und Taulinie des Modells bei %1 mbar%2, die Messpunkte bei den "
                          "gemessenen Temperaturen, ohne Umrechnung.")
        .arg(given ? pressure : maskPressure,
             given ? QStringLiteral(", dem Luftdruck des Messtags; die Eingabe gilt bei %1 mbar")
                         .arg(maskPressure)
                   : QStringLiteral(", dem Außendruck der Eingabe: kein Luftdruck des "
                                    "Messtags angegeben"));
}

} // namespace velmarin
