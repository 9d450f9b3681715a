// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/ReadingTexts.h"

#include "texts/NumberTexts.h"

#include <cmath>
#include <vector>

namespace velmarin {

// Writes the cursor's reading as one line of text, with a second one when a temperature line is
// set. Text first asks TemperatureDecimals for one precision shared by the temperatures, then adds
// what the reading holds, with a remark where the boiling point or the tie line is absent. Neither
// method changes the reading.
int TReading::TemperatureDecimals() const
{
    std::vector<double> shown;
    if (bubble)
        shown.push_back(bubble->T);
    for (const std::optional<double>& t : {dewT, T})
        if (t)
            shown.push_back(*t);
    // Two decimals, more (up to four) where two different temperatures would read alike: near
    // the pure components and the azeotrope the two-phase region is narrow.
    int decimals = 2;
    // Raises the precision until no unequal pair reads alike: 78,151 and 78,154 are both 78,15
    // with two decimals, so three are used. At four it stops, even if a pair still looks the same.
    for (; decimals < 4; ++decimals) {
        bool alike = false;
        // Exactly equal temperatures are passed over, since no number of decimals could part them.
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                alike = alike || (shown[i] != shown[j] && FixedNumberText(shown[i], decimals) ==
                                                              FixedNumberText(shown[j], decimals));
        if (!alike)
            break;
    }
    return decimals;
}

QString TReading::Text() const
{
    const int decimals = TemperatureDecimals();
    QString text = QStringLiteral("x(2) = %1").arg(FixedNumberText(x, 2));
    if (bubble)
        text += QStringLiteral(" · Siedepunkt %1 °C · y(2) = %2")
                    .arg(FixedNumberText(bubble->T, decimals), FixedNumberText(bubble->y, 3));
    else
        text += QStringLiteral(" · Siedepunkt nicht lösbar");
    if (dewT)
        text += QStringLiteral(" · Taupunkt %1 °C").arg(FixedNumberText(*dewT, decimals));
    if (!coefficients.isEmpty())
        text += QStringLiteral(" · ") + coefficients;
    if (!T)
        return text;
    text += QStringLiteral("\nT = %1 °C").arg(FixedNumberText(*T, decimals));
    if (tie && liquidShare) {
        // The vapour's share is taken as the rest to 100, so both add up after rounding: 0,336
        // gives 34 % and 66 %.
        const long percent = std::lround(*liquidShare * 100);
        text += QStringLiteral(" · Flüssigkeit x(2) = %1, Dampf y(2) = %2 · Flüssigkeit %3 %, "
                               "Dampf %4 %")
                    .arg(FixedNumberText(tie->x, 3), FixedNumberText(tie->y, 3))
                    .arg(percent)
                    .arg(100 - percent);
    } else {
        text +=
            QStringLiteral(" · bei x(2) = %1 nicht im Zweiphasengebiet").arg(FixedNumberText(x, 2));
    }
    return text;
}

} // namespace velmarin
