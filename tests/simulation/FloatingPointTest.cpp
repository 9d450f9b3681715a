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
    // The C library's functions as the program calls them (MinGW-w64's raise no flags).
    {"exp beyond the extended range", [] { Checked(Exp(Opaque(20000.0L))); },
     "Floating point overflow"},
    {"exp beyond the double range", [] { Checked(Exp(Opaque(800.0))); }, "Floating point overflow"},
    {"logarithm of zero", [] { Checked(Log(Opaque(0.0L))); }, "Floating point division by zero"},
    {"decimal logarithm of zero", [] { Checked(Log10(Opaque(0.0L))); },
     "Floating point division by zero"},
    {"logarithm of a negative number", [] { Checked(Log(Opaque(-1.0L))); },
     "Invalid floating point operation"},
    {"exp and logarithm in range pass", [] { Checked(Log(Exp(Opaque(11356.0L)))); }, nullptr},
    {"exp towards zero passes", [] { Checked(Exp(Opaque(-20000.0L))); }, nullptr},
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

// A look aside keeps the flags it found and leaves none of its own; the exception masks stay as
// they were (with an unmasked SSE unit the next underflow would end the program).
TEST(FloatingPointGuard, ALookAsideKeepsTheFlagsItFound)
{
    for (const bool overflowBefore : {false, true}) {
        SCOPED_TRACE(overflowBefore ? "an overflow before" : "no flag before");
        ClearFloatingPointFlags();
        if (overflowBefore)
            Opaque(Opaque(DBL_MAX) * 2.0);
        const int saved = SavedFloatingPointFlags();
        Opaque(Opaque(0.0L) / Opaque(0.0L)); // the look aside's own invalid operation
        Opaque(Opaque(0.0) / Opaque(0.0));
        RestoreFloatingPointFlags(saved);
        if (overflowBefore)
            EXPECT_THROW_MSG(RaiseOnFloatingPointFlags(), FloatingPointError,
                             "Floating point overflow");
        else
            EXPECT_NO_THROW(RaiseOnFloatingPointFlags());
#if defined(__GNUC__) && defined(__x86_64__)
        unsigned int mxcsr;
        unsigned short x87;
        asm volatile("stmxcsr %0\n\tfnstcw %1" : "=m"(mxcsr), "=m"(x87));
        EXPECT_EQ(mxcsr & 0x1F80u, 0x1F80u) << "the SSE unit's exceptions masked";
        EXPECT_EQ(x87 & 0x3Fu, 0x3Fu) << "the x87 unit's exceptions masked";
#endif
    }
    ClearFloatingPointFlags();
}
