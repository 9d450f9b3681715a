// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader says of the views: the x-y diagram's and the activity coefficients' text
// alternatives, each sentence as it is spoken.

#include "texts/SpokenTexts.h"

#include <gtest/gtest.h>

using namespace velmarin;

namespace {

// The opening that both equilibrium rows share. It is kept as UTF-8 bytes and turned into a
// QString where it is used.
const char* const Equilibrium = "Gleichgewichtsdiagramm: Molenbruch y der Komponente 2 im Dampf "
                                "über dem Molenbruch x in der Flüssigkeit, von 0 bis 1, mit der "
                                "Diagonale.";
// A finished sentence, handed in as the caller's account of the gaps; the descriptions append it
// unchanged.
const char* const Gaps = "1 Punkt konnte nicht berechnet werden, bei x(2) = 0,37.";

} // namespace

TEST(SpokenTexts, TheViewsSaidInWords)
{
    const struct
    {
        const char* name;
        // Both texts are made while the table is built, before the loop runs. No locale is set
        // because the numbers arrive as strings already formatted: "0,11" is inserted as given.
        // The third and fourth arguments of ActivityDescription are the values gamma 1 and gamma 2
        // reach, and the row with 1, 2, 3 and 4 shows which goes where. With the coefficients and
        // limits empty, the gaps are left out as well.
        QString said;
        QString expected;
    } cases[] = {
        {"the curve through the azeotrope",
         EquilibriumDescription(QStringLiteral("0,11"), true, QString()),
         QString::fromUtf8(Equilibrium) +
             QStringLiteral(" Die Kurve schneidet die Diagonale beim Azeotrop, x = 0,11.")},
        {"points missing there, the gaps",
         EquilibriumDescription(QStringLiteral("0,11"), false, QString::fromUtf8(Gaps)),
         QString::fromUtf8(Equilibrium) +
             QStringLiteral(" Beim Azeotrop, x = 0,11, fehlen Punkte; dort ist die Kurve nicht "
                            "gezeichnet. ") +
             QString::fromUtf8(Gaps)},
        {"the activity coefficients",
         ActivityDescription(QStringLiteral("1,2580"), QStringLiteral("0,3804"),
                             QStringLiteral("2,398"), QStringLiteral("18,113"), QString()),
         QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2 über dem Molenbruch der "
                        "Komponente 2, nach van Laar mit A12 = 1,2580 und A21 = 0,3804. Gamma 1 "
                        "erreicht 2,398 bei reiner Komponente 2, gamma 2 18,113 bei reiner "
                        "Komponente 1.")},
        {"their gaps are the boiling diagram's",
         ActivityDescription(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QString::fromUtf8(Gaps)),
         QStringLiteral("Aktivitätskoeffizienten gamma 1 und gamma 2 über dem Molenbruch der "
                        "Komponente 2, nach van Laar mit A12 = 1 und A21 = 2. Gamma 1 erreicht 3 "
                        "bei reiner Komponente 2, gamma 2 4 bei reiner Komponente 1. Im "
                        "Siedediagramm: ") +
             QString::fromUtf8(Gaps)},
        {"no model", ActivityDescription({}, {}, {}, {}, QString::fromUtf8(Gaps)),
         QStringLiteral("Aktivitätskoeffizienten: das Modell ist nicht bestimmt.")},
    };
    // Compared as std::string, which GoogleTest prints as readable text when a row fails.
    for (const auto& c : cases)
        EXPECT_EQ(c.said.toStdString(), c.expected.toStdString()) << c.name;
}
