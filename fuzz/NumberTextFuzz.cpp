// SPDX-License-Identifier: GPL-3.0-or-later
// Any double: the general and the fixed texts read back (same separator) to the value within
// half a unit of the last digit shown; infinities and NaN do not crash.

#include "FuzzInput.h"
#include "texts/NumberTexts.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace velmarin;

namespace {

[[noreturn]] void Fail(const char* what, double value, const std::string& text)
{
    char shortest[64]; // the value that reads back exactly, whatever the C locale
    *std::to_chars(shortest, shortest + sizeof shortest - 1, value).ptr = '\0';
    std::fprintf(stderr, "%s: %s -> \"%s\"\n", what, shortest, text.c_str());
    std::abort();
}

//! Read back in extended precision: the text of the largest doubles rounds up past the
//! double range ("1,79769313486232E308"), though it is within half a unit of the value.
long double ReadBack(std::string text, const std::string& separator)
{
    if (const auto p = text.find(separator); p != std::string::npos)
        text.replace(p, separator.size(), ".");
    for (char& c : text)
        if (c == 'E')
            c = 'e';
#ifdef _WIN32
    // MinGW-w64's from_chars reads a long double only as far as a double goes; its strtold
    // reads the whole range (in the C locale, which a Windows program starts in).
    return std::strtold(text.c_str(), nullptr);
#else
    long double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value); // whatever the C locale
    return value;
#endif
}

void Check(double value, const std::string& separator, int decimals)
{
    const std::string general = FormatGeneral(value, separator);
    const std::string fixed = FormatFixed(value, decimals, separator);
    if (!std::isfinite(value))
        return;
    if (general.empty() || general.size() > 40)
        Fail("general form length", value, general);
    const long double g = ReadBack(general, separator);
    if (value != 0) {
        // in extended precision: for subnormal values the unit lies below the double range
        const long double unit =
            std::pow(10.0L, std::floor(std::log10((long double)std::fabs(value))) - 14);
        if (!(std::fabs(g - value) <= 0.5L * unit * (1 + 1e-9L) + std::fabs(value) * 1e-16L))
            Fail("general form reads back wrong", value, general);
    } else if (general != "0") {
        Fail("zero", value, general);
    }
    if (std::fabs(value) < 1e15) {
        const long double f = ReadBack(fixed, separator);
        const long double unit = std::pow(10.0L, -decimals);
        if (!(std::fabs(f - value) <= 0.5L * unit * (1 + 1e-9L) + std::fabs(value) * 1e-15L))
            Fail("fixed form reads back wrong", value, fixed);
        if (fixed[0] == '-' && f == 0)
            Fail("negative zero text", value, fixed);
        const auto point = fixed.find(separator);
        if (decimals > 0 && (point == std::string::npos || point == 0 || fixed[point - 1] == '-'))
            Fail("no digit before the separator", value, fixed);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    while (!in.Empty()) {
        const double value = in.Double();
        const int decimals = in.Byte() % 11;
        Check(value, ",", decimals);
        Check(value, ".", decimals);
        Check(value, "\xd9\xab", decimals); // a separator of more than one byte
    }
    return 0;
}
