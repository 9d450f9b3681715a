// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/PictureTexts.h"

namespace velmarin {

// Builds the German captions under the pictures and holds the words drawn in them. PictureWords
// hands out one shared table of fixed words, while the caption functions put the caller's values
// into sentence patterns. They keep no state and can be called in any order. Number texts go in
// exactly as received, so decimals and separator must be settled beforehand.
const TPictureWords& PictureWords()
{
    static const TPictureWords words;
    return words;
}

QString BoilingCaption(const QString& t1, const QString& t2, const QString& x2az,
                       const QString& taz, const QString& p0)
{
    // One arg call with several texts fills the places in a single pass, so an inserted text is
    // not searched for markers again.
    return QStringLiteral("T1 = %1 °C, T2 = %2 °C, Azeotrop x(2) = %3 bei %4 °C, p0 = %5 mbar")
        .arg(t1, t2, x2az, taz, p0);
}

QString DayPressureCaption(const QString& pressure, const QString& maskPressure, bool given)
{
    // Without a day's pressure the first argument is ignored and may be empty; the model is then
    // captioned with maskPressure alone.
    if (!given)
        return QStringLiteral("Ohne Luftdruck des Messtags: Modell bei %1 mbar; Punkte wie "
                              "gemessen")
            .arg(maskPressure);
    return QStringLiteral("Modell bei %1 mbar (Messtag), Eingabe bei %2 mbar; Punkte wie gemessen")
        .arg(pressure, maskPressure);
}

QString EquilibriumCaption(const QString& x2az)
{
    return QStringLiteral("Azeotrop x(2) = %1: dort schneidet die Kurve die Diagonale").arg(x2az);
}

QString CoefficientsCaption(const QString& a12, const QString& a21)
{
    return QStringLiteral("A12 = %1, A21 = %2 (van Laar, dekadisch)").arg(a12, a21);
}

QString BothCoefficientsCaption(const QString& a12, const QString& a21, const QString& fittedA12,
                                const QString& fittedA21)
{
    return QStringLiteral("Azeotrop: A12 = %1, A21 = %2; angepasst: A12 = %3, A21 = %4")
        .arg(a12, a21, fittedA12, fittedA21);
}

QString CalibrationCaption(int degree, int standards, const QString& residualSD)
{
    return QStringLiteral("Polynom vom Grad %1 durch %2 Standards, Reststreuung s = %3")
        .arg(degree)
        .arg(standards)
        .arg(residualSD);
}

QString StandardDeviationsCaption()
{
    return QStringLiteral("Δn_D = n_D gemessen − n_D der Kurve");
}

QString DeviationsCaption()
{
    return QStringLiteral("ΔT = T gemessen − T des Modells, jeder Punkt bei seinem Druck");
}

} // namespace velmarin
