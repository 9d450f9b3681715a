// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <cmath>
#include <stdexcept>
#include <string>

namespace velmarin {

//! An invalid operation, a division by zero or an overflow in the program's arithmetic.
//! The message is the one the user sees, e.g. "Floating point overflow".
class FloatingPointError : public std::runtime_error
{
public:
    enum class Kind
    {
        InvalidOperation,
        DivisionByZero,
        Overflow
    };

    explicit FloatingPointError(Kind kind);

    Kind kind() const noexcept { return kind_; }

    static const char* message(Kind kind) noexcept;

private:
    Kind kind_;
};

//! Clears the invalid-operation, division-by-zero and overflow flags of both the x87 and the
//! SSE unit. Underflow and inexact are left alone: they never count as errors.
void ClearFloatingPointFlags() noexcept;

//! Throws FloatingPointError when one of the three flags is raised since the last clear.
//! Where several are raised at once, overflow and division by zero are reported before an
//! invalid operation, since the infinity they produce is what makes a later operation invalid.
void RaiseOnFloatingPointFlags();

//! The three flags raised so far, for a computation aside whose own flags must not count:
//! RestoreFloatingPointFlags puts exactly these back. (MinGW-w64's fesetexceptflag would
//! unmask the SSE unit's exceptions, and the next underflow would end the program.)
int SavedFloatingPointFlags() noexcept;
void RestoreFloatingPointFlags(int flags) noexcept;

//! Raises FE_OVERFLOW, FE_DIVBYZERO or FE_INVALID as the arithmetic itself would.
void RaiseFloatingPointFlags(int flags) noexcept;

#ifdef _WIN32
//! The flag the logarithm of `argument` raises: FE_DIVBYZERO for zero, FE_INVALID below.
inline void RaiseLogarithmFlags(long double argument) noexcept
{
    if (argument == 0)
        RaiseFloatingPointFlags(FE_DIVBYZERO);
    else if (argument < 0)
        RaiseFloatingPointFlags(FE_INVALID);
}
#endif

// exp, log and log10 whose flags the guard sees. glibc's functions raise them; MinGW-w64's
// (and those of Windows' C library under Wine) return the infinity or NaN and raise none, so
// there the flag is raised from the result: overflow for an infinite exp of a finite argument,
// division by zero for the logarithm of zero, an invalid operation for that of a negative
// number.
template <class T> inline T Exp(T v) noexcept
{
    const T r = std::exp(v);
#ifdef _WIN32
    if (std::isinf(r) && std::isfinite(v))
        RaiseFloatingPointFlags(FE_OVERFLOW);
#endif
    return r;
}

//! `result`, the logarithm of `v`, with its flag raised where the C library raises none.
template <class T> inline T WithLogarithmFlags(T v, T result) noexcept
{
#ifdef _WIN32
    RaiseLogarithmFlags(v);
#else
    (void)v;
#endif
    return result;
}

template <class T> inline T Log(T v) noexcept { return WithLogarithmFlags(v, std::log(v)); }
template <class T> inline T Log10(T v) noexcept { return WithLogarithmFlags(v, std::log10(v)); }

//! Keeps the compiler from moving the computation of `value` past the flag test that follows.
template <class T> inline void FloatingPointBarrier(T& value) noexcept
{
#if defined(__GNUC__)
    asm volatile("" : "+m"(value) : : "memory");
#else
    volatile T stored = value;
    value = stored;
#endif
}

//! Tests the flags after the computation of `value` and hands the value on.
template <class T> inline T Checked(T value)
{
    FloatingPointBarrier(value);
    RaiseOnFloatingPointFlags();
    return value;
}

} // namespace velmarin
