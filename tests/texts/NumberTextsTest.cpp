// SPDX-License-Identifier: GPL-3.0-or-later
#include "CLocaleScope.h"
#include "LocaleScope.h"

#include "texts/NumberTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velmarin::FormatFixed;
using velmarin::FormatGeneral;
using velmarin::testing::CLocaleScope;
using velmarin::testing::DesktopCLocales;

namespace {
struct GeneralCase
{
    const char* name;
    // Most rows compute in double and are widened afterwards, so the binary error of a sum such as
    // 0.2 + 0.1 reaches the formatter; fifteen significant digits hide it and give 0,3.
    long double value;
    const char* comma;
};

// The rows mark the edges of the form. 0.0001 is still written out and 0.000099 becomes 9,9E-5;
// fifteen integer digits stay, 1e15 becomes 1E15. Ties go away from zero: 123456789012344.5 ends
// in 345, where rounding to even would end in 344. Trailing zeros and the sign of a zero are
// dropped.
const GeneralCase GeneralCases[] = {
    {"zero", 0.0, "0"},
    {"negative zero", -0.0, "0"},
    {"integer", 100, "100"},
    {"fraction", 77.5, "77,5"},
    {"negative", -273.15, "-273,15"},
    {"leading zero", 0.25, "0,25"},
    {"third of a tenth step", 3 * 0.1, "0,3"},
    {"sum above 0.3", 0.2 + 0.1, "0,3"},
    {"x of step 37", 37 * 0.01, "0,37"},
    {"smallest fixed", 0.0001, "0,0001"},
    {"below 0.0001", 0.00001, "1E-5"},
    {"below 0.0001 with digits", 1.5e-7, "1,5E-7"},
    {"just under 0.0001", 0.000099, "9,9E-5"},
    {"15 integer digits", 999999999999999.0, "999999999999999"},
    {"16 integer digits", 1e15, "1E15"},
    {"field maximum", 999999999999.0001, "999999999999"},
    {"15 significant digits", 1.23456789012345678, "1,23456789012346"},
    {"rounding carries", 9.9999999999999999, "10"},
    {"tie away from zero", 123456789012344.5, "123456789012345"},
    {"negative tie", -123456789012344.5, "-123456789012345"},
    {"negative tiny", -2.5e-9, "-2,5E-9"},
    {"one minus 0.9999 lies below 0.0001", 1 - 0.9999, "9,9999999999989E-5"},
    {"large exponent", 1.25e300, "1,25E300"},
    {"infinity", std::numeric_limits<double>::infinity(), "INF"},
    {"not a number", std::nan(""), "NAN"},
};
} // namespace

// Derives the expected text for a decimal point from the one with a comma, so that each row is
// written once. The parameter is a copy, which leaves the table as it is; texts without a comma,
// such as INF, come back unchanged.
std::string WithPoint(std::string text)
{
    for (char& ch : text)
        if (ch == ',')
            ch = '.';
    return text;
}

// The separator is the one handed in, whatever locale the C library holds: a German one
// must not put its comma into the digits.
TEST(NumberText, GeneralForm)
{
    for (const char* cLocale : DesktopCLocales) {
        // Made anew in each pass, so one locale is given up before the next is set.
        CLocaleScope scope(cLocale);
        for (const auto& c : GeneralCases) {
            EXPECT_EQ(FormatGeneral(c.value, ","), c.comma) << c.name << ", C locale " << cLocale;
            EXPECT_EQ(FormatGeneral(c.value, "."), WithPoint(c.comma))
                << c.name << ", C locale " << cLocale;
        }
    }
}

namespace {
struct FixedCase
{
    const char* name;
    long double value;
    int decimals;
    const char* comma;
};

// The ties are exact in binary: 0.0078125 is 2 to the power of -7, and at six places it gives
// 0,007813 where rounding to even would give 0,007812. A negative value that rounds to zero loses
// its sign, and with no decimals the separator goes too.
const FixedCase FixedCases[] = {
    {"tie rounds away, not to even", 0.0078125, 6, "0,007813"},
    {"negative tie rounds away", -0.0078125, 6, "-0,007813"},
    {"tie of two decimals", 0.125, 2, "0,13"},
    {"tie of two decimals, negative", -0.125, 2, "-0,13"},
    {"tie that carries", 9.995, 2, "9,99"}, // 9.995 is not exactly representable: below
    {"exact tie that carries", 0.9921875, 6, "0,992188"},
    {"tie into a new digit", 99.5, 0, "100"},
    {"leading zero", 0.25, 2, "0,25"},
    {"x of the table", 37 * 0.01, 2, "0,37"},
    {"one", 1.0, 2, "1,00"},
    {"negative rounding to zero", -0.0000004, 6, "0,000000"},
    {"negative zero", -0.0, 6, "0,000000"},
    {"negative temperature", -12.3456789, 6, "-12,345679"},
    {"large", 123456789.123456789, 6, "123456789,123457"},
    {"no decimals", 2.4, 0, "2"},
    {"coefficient", 1.2580381234L, 6, "1,258038"},
};
} // namespace

TEST(NumberText, FixedForm)
{
    for (const char* cLocale : DesktopCLocales) {
        CLocaleScope scope(cLocale);
        for (const auto& c : FixedCases) {
            EXPECT_EQ(FormatFixed(c.value, c.decimals, ","), c.comma)
                << c.name << ", C locale " << cLocale;
            EXPECT_EQ(FormatFixed(c.value, c.decimals, "."), WithPoint(c.comma))
                << c.name << ", C locale " << cLocale;
        }
    }
}

// Values whose fixed form runs to thousands of digits still come out whole.
TEST(NumberText, HugeFixedForm)
{
    // 1e300 has 301 digits before the comma, and ",00" adds three. Only the length and both ends
    // are checked, because the nearest long double is not exactly a power of ten and its inner
    // digits are not all zeros.
    const std::string text = FormatFixed(1e300L, 2, ",");
    EXPECT_EQ(text.size(), 301u + 3u);
    EXPECT_EQ(text.substr(0, 4), "1000");
    EXPECT_EQ(text.substr(text.size() - 3), ",00");
}

// A result is written to the two significant digits of its uncertainty, the value to the same
// place: rounding that carries into a new digit takes a place away; no uncertainty, four places.
TEST(NumberText, RoundedToTheUncertainty)
{
    velmarin::testing::LocaleScope german("de_DE");
    // Carrying shortens the result: 0.0996 would need three places, but rounds to 0.10 and gets
    // two. An uncertainty of 234 gives no places and is not rounded to tens, so both numbers stay
    // whole. For 1e-20 the places stop at twelve, and the uncertainty reads as zero.
    const struct
    {
        double value, sigma;
        const char* text;
    } cases[] = {
        {0.747784, 0.004312, "0,7478 ± 0,0043"},
        {0.747784, 0.012, "0,748 ± 0,012"},
        {0.747784, 0.12, "0,75 ± 0,12"},
        {0.747784, 0.0996, "0,75 ± 0,10"},
        {0.747784, 0.00995, "0,748 ± 0,010"},
        {95.5, 0.1, "95,50 ± 0,10"},
        {12345.6, 23.4, "12346 ± 23"},
        {12345.6, 234, "12346 ± 234"},
        {-0.3321937, 0.0000123, "-0,332194 ± 0,000012"},
        {1.5, 1e-20, "1,500000000000 ± 0,000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velmarin::WithUncertaintyText(c.value, c.sigma), QString::fromUtf8(c.text))
            << c.value << " " << c.sigma;
    // NaN needs its own row beside zero and the negative one: every ordered comparison with it is
    // false, so a test for "not above zero" written as sigma <= 0 would let it through.
    for (double none : {0.0, -1.0, std::nan("")})
        EXPECT_EQ(velmarin::UncertaintyDecimals(none), 4);
}
