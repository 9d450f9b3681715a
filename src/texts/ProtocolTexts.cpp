// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/ProtocolTexts.h"

#include <QStringList>

namespace velmarin {

const TProtocolWords& ProtocolWords()
{
    static const TProtocolWords words;
    return words;
}

QString AzeotropeCoefficientsLine(const QString& a12, const QString& a21)
{
    return QStringLiteral("Aus dem Azeotrop: A12 = %1, A21 = %2").arg(a12, a21);
}

QString CalibrationCurveText(const std::vector<QString>& coefficients, int standards,
                             const QString& residualSD)
{
    QStringList terms;
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        const QString power = k == 0   ? QString()
                              : k == 1 ? QStringLiteral(" · x(2)")
                              : k == 2 ? QStringLiteral(" · x(2)²")
                                       : QStringLiteral(" · x(2)³");
        terms << QStringLiteral("(%1)%2").arg(coefficients[k], power);
    }
    return QStringLiteral("n_D = %1, durch %2 Standards nach kleinsten Quadraten; Reststreuung "
                          "s = %3.")
        .arg(terms.join(QStringLiteral(" + ")))
        .arg(standards)
        .arg(residualSD);
}

QString DayConditionsText(const QString& pressure, const QString& roomTemperature)
{
    if (pressure.isEmpty())
        return QStringLiteral("Raumtemperatur am Messtag: %1 °C.").arg(roomTemperature);
    const QString at =
        roomTemperature.isEmpty()
            ? QStringLiteral("Gemessen bei einem Luftdruck von %1 mbar").arg(pressure)
            : QStringLiteral("Gemessen bei einem Luftdruck von %1 mbar und %2 °C "
                             "Raumtemperatur")
                  .arg(pressure, roomTemperature);
    return at + QStringLiteral("; Messpunkte ohne eigenen Druck gelten bei diesem Luftdruck.");
}

QString CalibrationReadingText(const QString& sigmaN)
{
    return QStringLiteral("Ein Messwert n_D ergibt x(2) dort, wo die Kurve ihn annimmt, mit der "
                          "Standardunsicherheit σx² = (σn² + σ_Kal(x)²) / (dn_D/dx)², σn = %1 "
                          "und σ_Kal(x) aus der Kovarianz der Koeffizienten.")
        .arg(sigmaN);
}

QString UncomparedPointsText(const std::vector<TUncomparedPoint>& points)
{
    QStringList named;
    for (const TUncomparedPoint& p : points) {
        QStringList why;
        if (p.unsolved)
            why << QStringLiteral("Modell nicht lösbar");
        if (p.pressureNotConverted)
            why << QStringLiteral("Druck nicht umrechenbar");
        named << (why.isEmpty() ? QStringLiteral("Nr. %1").arg(p.number)
                                : QStringLiteral("Nr. %1 (%2)")
                                      .arg(p.number)
                                      .arg(why.join(QStringLiteral(", "))));
    }
    if (named.isEmpty())
        return {};
    return (named.size() == 1 ? QStringLiteral("Nicht verglichen werden konnte: ")
                              : QStringLiteral("Nicht verglichen werden konnten: ")) +
           named.join(QStringLiteral("; ")) + u'.';
}

} // namespace velmarin
