// SPDX-License-Identifier: GPL-3.0-or-later
#include "CLocaleScope.h"
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"

#include "texts/NumberTexts.h"
#include "report/Report.h"
#include "texts/UserTexts.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

// The text is held as a callable, not as a finished QString, because the table is built before the
// test sets a locale. Each call formats anew under the locales then in force.
struct TextCase
{
    const char* name;
    std::function<QString()> text;
    const char* german;  // under QLocale de_DE
    const char* english; // under QLocale en_US
};

QString ReportLine(int number)
{
    TSimulationState state;
    SweepListener quiet;
    RunSweep(MinimumAzeotrope, state, quiet);
    return BuildReport(MinimumGermanTexts(), state.A12, state.A21, state.Points).at(number - 1);
}

// Only the number in a sentence follows QLocale: the failed point reads 0.37 under en_US while its
// words stay German. The value 0.0078125 is exactly 2^-7, a true tie at six decimals; rounding
// half to even would give 0.007812.
const TextCase TextCases[] = {
    {"general tie away from zero", [] { return GeneralNumberText(123456789012344.5); },
     "123456789012345", "123456789012345"},
    {"general negative zero", [] { return GeneralNumberText(-0.0); }, "0", "0"},
    {"general fraction", [] { return GeneralNumberText(-273.15); }, "-273,15", "-273.15"},
    {"general small exponent", [] { return GeneralNumberText(1.5e-7); }, "1,5E-7", "1.5E-7"},
    {"general large exponent", [] { return GeneralNumberText(1e15); }, "1E15", "1E15"},
    {"fixed tie away from zero", [] { return FixedNumberText(0.0078125, 6); }, "0,007813",
     "0.007813"},
    {"fixed negative zero", [] { return FixedNumberText(-0.0, 6); }, "0,000000", "0.000000"},
    {"fixed negative", [] { return FixedNumberText(-12.5, 6); }, "-12,500000", "-12.500000"},
    {"y tick label", [] { return GeneralNumberText(77.5); }, "77,5", "77.5"},
    {"x tick label 3 * 0.1", [] { return GeneralNumberText(double(3 * 0.1L + 0)); }, "0,3", "0.3"},
    {"failed point", [] { return FailedPointMessage(37 * 0.01); },
     "T ( x = 0,37 ) konnte nicht berechnet werden.",
     "T ( x = 0.37 ) konnte nicht berechnet werden."},
    {"report coefficients", [] { return ReportLine(15); },
     "VanLaar - Koeff.     \tA  [-]     \t1,258038\t0,380404",
     "VanLaar - Koeff.     \tA  [-]     \t1.258038\t0.380404"},
    {"report row 50", [] { return ReportLine(22 + 50); }, "0,50\t0,389980\t79,440704",
     "0.50\t0.389980\t79.440704"},
};

} // namespace

// Every number text follows QLocale() alone. The C library's locale, which the toolkit sets
// from the environment on a German desktop, changes none of them.
TEST(LocaleIndependence, NumberTextsIgnoreTheCLibraryLocale)
{
    for (const char* cLocale : DesktopCLocales) {
        CLocaleScope c(cLocale);
        // A C locale that could not be set is passed over, so the test does not fail on a machine
        // that lacks it.
        if (!c.ok())
            continue;
        for (const char* qLocale : {"de_DE", "en_US"}) {
            // Set inside the C locale's scope, so each text is made while both are in force, in
            // all pairings.
            LocaleScope q(qLocale);
            const bool german = QLatin1String(qLocale) == QLatin1String("de_DE");
            for (const TextCase& t : TextCases)
                EXPECT_EQ(t.text(), QString::fromUtf8(german ? t.german : t.english))
                    << t.name << ": C locale " << cLocale << ", QLocale " << qLocale;
        }
    }
}
