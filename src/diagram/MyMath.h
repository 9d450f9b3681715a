// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace velmarin {

//! Rounding direction. With Signed, up and down are directions on the number line; without,
//! directions of magnitude (away from zero and toward zero).
enum TRoundMode : std::uint8_t
{
    rmUp = 0,
    rmDown = 1,
    rmNearest = 2
};

//! X rounded to an integer by Mode; rmNearest takes halves to the even neighbour.
//! Needs |X| < 2^31.
std::int32_t RoundValue(TRoundMode mode, bool isSigned, double x);

//! X rounded to a multiple of Step (> 0) by Mode. X comes back unchanged when the double
//! quotient X / Step lies within 1e-16 of a whole number; rmNearest takes ties upward.
double RoundToStep(TRoundMode mode, bool isSigned, double x, double step);

//! Marker of DecimalExponent for 0, which has no exponent.
constexpr std::int32_t NoExponent = INT32_MIN;

//! The e with 10^e <= |X| < 10^(e+1); NoExponent for 0.
std::int32_t DecimalExponent(double x);

} // namespace velmarin
