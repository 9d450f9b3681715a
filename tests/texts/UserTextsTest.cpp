// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleScope.h"
#include "QtPrinters.h"

#include "texts/UserTexts.h"

#include <gtest/gtest.h>

using namespace velmarin;
using velmarin::testing::LocaleScope;

// Checks two user-facing texts: the failed-point message, whose decimal separator follows the
// current locale, and the error box text, which gains a full stop depending on its last character.
TEST(UserTexts, FailedPointMessageInTheLocalesForm)
{
    const struct
    {
        // 35 * 0.01 gives 0.35000000000000003 in a double, so the message must round to yield
        // 0.35.
        double x;
        const char* locale;
        // The wording stays German even under en_US; only the separator changes.
        const char* text;
    } cases[] = {
        {37 * 0.01, "de_DE", "T ( x = 0,37 ) konnte nicht berechnet werden."},
        {10 * 0.01, "de_DE", "T ( x = 0,1 ) konnte nicht berechnet werden."},
        {35 * 0.01, "en_US", "T ( x = 0.35 ) konnte nicht berechnet werden."},
        {99 * 0.01, "de_DE", "T ( x = 0,99 ) konnte nicht berechnet werden."},
    };
    for (const auto& c : cases) {
        // Must precede the call below, which takes no locale argument.
        LocaleScope locale(c.locale);
        EXPECT_EQ(FailedPointMessage(c.x), c.text) << c.x;
    }
}

TEST(UserTexts, ErrorBoxAppendsAFullStopAfterLaterCharacters)
{
    EXPECT_EQ(ErrorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("What?"), "What?."); // the rule goes by code: "?" is above "."
    EXPECT_EQ(ErrorBoxText("Wait!"), "Wait!");  // '!' comes before '.'
    EXPECT_EQ(ErrorBoxText("Size 5"), "Size 5.");
    // With no last character to compare, empty text stays empty.
    EXPECT_EQ(ErrorBoxText(""), "");
}
