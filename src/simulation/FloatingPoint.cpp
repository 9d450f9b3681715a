// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/FloatingPoint.h"

#include <cfenv>

namespace velmarin {

namespace {
constexpr int GuardedFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
}

FloatingPointError::FloatingPointError(Kind kind) : std::runtime_error(message(kind)), kind_(kind)
{
}

const char* FloatingPointError::message(Kind kind) noexcept
{
    switch (kind) {
    case Kind::InvalidOperation:
        return "Invalid floating point operation";
    case Kind::DivisionByZero:
        return "Floating point division by zero";
    case Kind::Overflow:
        break;
    }
    return "Floating point overflow";
}

#if defined(__GNUC__) && defined(__x86_64__)
// The library's feclearexcept rewrites the whole x87 environment, which costs more than the
// sweep's arithmetic between two tests. fnclex clears every x87 flag (underflow and inexact
// included, which never count) and the SSE flags sit in the low six bits of MXCSR.
void ClearFloatingPointFlags() noexcept
{
    unsigned int mxcsr;
    asm volatile("fnclex\n\tstmxcsr %0" : "=m"(mxcsr));
    mxcsr &= ~0x3Fu;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

namespace {
int RaisedFlags() noexcept
{
    unsigned short x87;
    unsigned int mxcsr;
    asm volatile("fnstsw %0\n\tstmxcsr %1" : "=am"(x87), "=m"(mxcsr));
    // Both units use the same bit positions as the FE_ constants on x86.
    return int((x87 | mxcsr) & unsigned(GuardedFlags));
}
} // namespace

void RaiseFloatingPointFlags(int flags) noexcept
{
    // Into the SSE unit's flags, which RaisedFlags reads beside the x87 unit's.
    unsigned int mxcsr;
    asm volatile("stmxcsr %0" : "=m"(mxcsr));
    mxcsr |= unsigned(flags & GuardedFlags);
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}
#else
void ClearFloatingPointFlags() noexcept
{
    std::feclearexcept(GuardedFlags);
}

namespace {
int RaisedFlags() noexcept
{
    return std::fetestexcept(GuardedFlags);
}
} // namespace

void RaiseFloatingPointFlags(int flags) noexcept
{
    std::feraiseexcept(flags & GuardedFlags);
}
#endif

int SavedFloatingPointFlags() noexcept
{
    return RaisedFlags();
}

void RestoreFloatingPointFlags(int flags) noexcept
{
    ClearFloatingPointFlags();
    if (flags != 0)
        RaiseFloatingPointFlags(flags);
}

void RaiseOnFloatingPointFlags()
{
    const int raised = RaisedFlags();
    if (raised == 0)
        return;
    if (raised & FE_OVERFLOW)
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError(FloatingPointError::Kind::DivisionByZero);
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
}

} // namespace velmarin
