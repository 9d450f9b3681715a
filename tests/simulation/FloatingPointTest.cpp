// SPDX-License-Identifier: GPL-3.0-or-later
// The floating-point guard: the three conditions that are errors are caught whichever unit
// (x87 for extended, SSE for double) raised them; underflow and inexact results pass; several
// at once report in a fixed order; clearing forgets them.

#include "ExpectThrow.h"

#include "simulation/FloatingPoint.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

using namespace velmarin;

namespace {

// Opaque to the optimiser, so that the operations happen at run time.
template <class T> T Opaque(T value)
{
    FloatingPointBarrier(value);
    return value;
}

struct GuardCase
{
    const char* name;
    std::function<void()> arithmetic;
    const char* message; // nullptr: no error
};

const GuardCase GuardCases[] = {
    {"overflow in double (SSE)", [] { Checked(Opaque(DBL_MAX) * 2.0); }, "Floating point overflow"},
    {"overflow in extended (x87)", [] { Checked(Opaque(LDBL_MAX) * 2.0L); },
     "Floating point overflow"},
    {"division by zero in double", [] { Checked(Opaque(1.0) / Opaque(0.0)); },
     "Floating point division by zero"},
    {"division by zero in extended", [] { Checked(Opaque(1.0L) / Opaque(0.0L)); },
     "Floating point division by zero"},
    {"invalid in double", [] { Checked(Opaque(0.0) / Opaque(0.0)); },
     "Invalid floating point operation"},
    {"invalid in extended", [] { Checked(Opaque(0.0L) / Opaque(0.0L)); },
     "Invalid floating point operation"},
    {"underflow passes", [] { Checked(Opaque(DBL_MIN) * DBL_MIN); }, nullptr},
    {"underflow in extended passes", [] { Checked(Opaque(LDBL_MIN) * LDBL_MIN); }, nullptr},
    {"inexact passes", [] { Checked(Opaque(1.0) / 3.0); }, nullptr},
    // An infinity from an overflow makes the next operation invalid: the overflow is named.
    {"overflow before invalid",
     [] {
         const double inf = Opaque(DBL_MAX) * 2.0;
         Checked(Opaque(inf) - inf);
     },
     "Floating point overflow"},
    {"division by zero before invalid",
     [] {
         const long double inf = Opaque(1.0L) / Opaque(0.0L);
         Checked(Opaque(inf) * 0.0L);
     },
     "Floating point division by zero"},
};

} // namespace

TEST(FloatingPointGuard, CatchesTheThreeConditionsInEitherUnit)
{
    for (const GuardCase& c : GuardCases) {
        ClearFloatingPointFlags();
        if (c.message)
            EXPECT_THROW_MSG(c.arithmetic(), FloatingPointError, c.message) << c.name;
        else
            EXPECT_NO_THROW(c.arithmetic()) << c.name;
    }
}

TEST(FloatingPointGuard, ClearingForgetsEarlierConditions)
{
    ClearFloatingPointFlags();
    Opaque(Opaque(DBL_MAX) * 2.0);
    Opaque(Opaque(LDBL_MAX) * 2.0L);
    ClearFloatingPointFlags();
    EXPECT_NO_THROW(RaiseOnFloatingPointFlags());
    EXPECT_NO_THROW(Checked(Opaque(2.0) * 3.0));
}
