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
