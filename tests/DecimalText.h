// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Numbers written for comparisons in tests of the numerics, which know nothing of the program's
// number texts: with a point, whatever the locale.

#include <charconv>
#include <string>

namespace velmarin::testing {

//! Six decimals, as the report prints coefficients, temperatures and y.
inline std::string Six(long double value)
{
    char buffer[128];
    return std::string(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6).ptr);
}

//! At most 15 significant digits, as the program's general form.
inline std::string Fifteen(double value)
{
    char buffer[64];
    return std::string(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr);
}

} // namespace velmarin::testing
