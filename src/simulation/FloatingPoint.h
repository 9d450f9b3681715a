// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
