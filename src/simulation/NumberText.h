#pragma once

#include <string>
#include <string_view>

namespace velmarin {

//! General form of a number: at most 15 significant digits, no trailing zeros, no grouping;
//! exponent form ("1E-5", "1,5E-7", "1E15") below 0.0001 in magnitude (other than 0) and from
//! 16 integer digits on. Rounded from the exact value to nearest, ties away from zero.
//! Infinities and NaN read "INF", "-INF" and "NAN".
std::string FormatGeneral(long double value, std::string_view decimalSeparator);

//! Fixed form with `decimals` places: rounded from the exact value to nearest, ties away from
//! zero (0.0078125 gives 0,007813 with six), a zero before the separator, no minus sign on a
//! value that rounds to zero, no grouping, no padding.
std::string FormatFixed(long double value, int decimals, std::string_view decimalSeparator);

} // namespace velmarin
