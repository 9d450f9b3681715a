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

void ClearFloatingPointFlags() noexcept
{
    std::feclearexcept(GuardedFlags);
}

void RaiseOnFloatingPointFlags()
{
    const int raised = std::fetestexcept(GuardedFlags);
    if (raised == 0)
        return;
    if (raised & FE_OVERFLOW)
        throw FloatingPointError(FloatingPointError::Kind::Overflow);
    if (raised & FE_DIVBYZERO)
        throw FloatingPointError(FloatingPointError::Kind::DivisionByZero);
    throw FloatingPointError(FloatingPointError::Kind::InvalidOperation);
}

} // namespace velmarin
