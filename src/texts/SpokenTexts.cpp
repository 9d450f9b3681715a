// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/SpokenTexts.h"

#include <utility>

namespace velmarin {

QString SpokenText(QString shown)
{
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
    };
    for (const auto& [symbol, word] : words)
        shown.replace(QString::fromUtf8(symbol), QString::fromUtf8(word));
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
    if (!f.Error.isEmpty())
        return text + QStringLiteral(" Die Berechnung endete mit dem Fehler: %1").arg(f.Error);
    text += f.Gaps.isEmpty() ? QStringLiteral(" Alle Punkte wurden berechnet.") : u' ' + f.Gaps;
    if (!f.Measured.isEmpty())
        text += u' ' + f.Measured;
    return text;
}

} // namespace velmarin
