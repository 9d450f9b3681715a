// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/MyMath.h"

#include <gtest/gtest.h>

using namespace velmarin;

// With isSigned, up and down mean towards plus and minus infinity; without it they mean away from
// and towards zero, so rounding -2.3 up gives -2 or -3. Nearest sends ties to the even neighbour:
// 2.5 becomes 2, 3.5 becomes 4. Mode 5 is expected to drop the fraction, -2.7 giving -2.
TEST(MyMath, RoundValue)
{
    const struct
    {
        int mode; // a plain number, so that an unknown mode can be passed too
        bool isSigned;
        double x;
        int expected;
    } cases[] = {
        {rmUp, true, 2.3, 3},        {rmUp, true, -2.3, -2},     {rmUp, false, -2.3, -3},
        {rmDown, true, -2.3, -3},    {rmDown, false, -2.3, -2},  {rmDown, true, 2.7, 2},
        {rmNearest, true, 2.5, 2},   {rmNearest, false, 3.5, 4}, {rmNearest, true, -2.5, -2},
        {rmNearest, true, 2.6, 3},   {rmUp, true, 4.0, 4},       {rmDown, false, 4.0, 4},
        {rmNearest, true, -4.0, -4}, {5, true, -2.7, -2},        {rmUp, false, 0.0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundValue(TRoundMode(c.mode), c.isSigned, c.x), c.expected)
            << "mode " << c.mode << " signed " << c.isSigned << " x " << c.x;
}

// Ties differ from RoundValue here: -7 / 2 is -3.5, which half-to-even would take to -4 and so to
// -8, while the table wants -3 steps, -6.
TEST(MyMath, RoundToStep)
{
    const struct
    {
        TRoundMode mode;
        bool isSigned;
        double x, step, expected;
    } cases[] = {
        {rmUp, true, 100, 2.5, 100}, // an exact multiple comes back unchanged
        {rmDown, true, 78.1, 2.5, 77.5},
        {rmUp, true, 78.1, 2.5, 80},
        {rmUp, false, 508, 10, 510},
        {rmUp, true, -7.3, 2, -6},
        {rmUp, false, -7.3, 2, -8},
        {rmDown, true, -7.3, 2, -8},
        {rmDown, false, -7.3, 2, -6},
        {rmUp, true, -0.4, 1, 0},
        {rmUp, false, -0.4, 1, -1},
        {rmDown, true, -0.4, 1, -1},
        {rmNearest, true, 7, 2, 8},
        {rmNearest, true, -7, 2, -6}, // ties go upward
        {rmNearest, false, -7, 2, -6},
        {rmNearest, true, 7.9, 2, 8},
        {rmDown, true, 0.3, 0.1, 0.2},     // 0.3 / 0.1 lies just below 3: not a multiple
        {rmUp, true, 0.3, 0.1, 0.2 + 0.1}, // the double sum, just above 0.3
        {rmUp, true, 1e-20, 1, 1e-20},     // far below the step counts as a multiple
        {rmUp, true, 0, 10, 0},
    };
    // The comparison is exact, without a tolerance, so an expected value has to be the very double
    // the function returns.
    for (const auto& c : cases)
        EXPECT_EQ(RoundToStep(c.mode, c.isSigned, c.x, c.step), c.expected)
            << "mode " << int(c.mode) << " signed " << c.isSigned << " x " << c.x << " step "
            << c.step;
    // Shows that the rounded-up result really lies above x, which the table's sum 0.2 + 0.1 leaves
    // implicit.
    EXPECT_GT(RoundToStep(rmUp, true, 0.3, 0.1), 0.3);
}

// The exponent is the floor of log10 of the magnitude: 0.05 is 5e-2 and gives -2, and -250 gives 2
// like 250. Zero has no logarithm and yields NoExponent.
TEST(MyMath, DecimalExponent)
{
    const struct
    {
        double x;
        int expected;
    } cases[] = {
        {1, 0},    {9.99, 0},  {10, 1},     {100, 2},    {-250, 2},    {0.999, -1},     {0.5, -1},
        {0.1, -1}, {0.05, -2}, {0.001, -3}, {-0.01, -2}, {1e300, 300}, {0, NoExponent},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalExponent(c.x), c.expected) << c.x;
    // Spelt as a subtraction because 2147483648 does not fit a 32-bit int literal.
    EXPECT_EQ(NoExponent, -2147483647 - 1);
}
