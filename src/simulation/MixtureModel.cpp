// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulation/MixtureModel.h"

#include "simulation/FloatingPoint.h"

#include <cmath>
#include <exception>

namespace velmarin {

namespace {
using Ext = long double;

//! 10^x in extended precision; exactly 1 for x = 0.
Ext Power10(Ext x)
{
#if defined(__GLIBC__)
    return exp10l(x); // as exact as powl, at an eighth of its cost
#else
    return std::pow(10.0L, x);
#endif
}

//! Van Laar coefficient from both activity coefficients at one composition; the square is a
//! self-multiplication, as in the activity coefficients themselves.
Ext VanLaarCoefficient(Ext lgGammaOwn, double xOwn, Ext lgGammaOther, double xOther)
{
    const Ext t = 1 + (lgGammaOther * xOther) / (lgGammaOwn * xOwn);
    return t * t * lgGammaOwn;
}
} // namespace

TMixtureModel DeriveMixtureModel(const TInputData& input, TSimulationState& state)
{
    TMixtureModel m;
    ClearFloatingPointFlags();

    // Each step is tested on its own, so that the first condition decides the message: an
    // exponent that overflows must not be reported as the invalid operation it leads to.
    m.T1K = Checked(input.T1 + KelvinOffset);
    m.T2K = Checked(input.T2 + KelvinOffset);
    m.TazK = Checked(input.Taz + KelvinOffset);
    m.Hv1J = Checked(input.Hv1 * 1000);
    m.Hv2J = Checked(input.Hv2 * 1000);
    m.P0Pa = Checked(input.P0 * 100);
    m.X1az = input.X1az;
    m.X2az = input.X2az;

    m.b1 = Checked((-Ext(m.Hv1J)) / GasConstant);
    m.b2 = Checked((-Ext(m.Hv2J)) / GasConstant);

    m.a1 = Checked(Exp((-m.b1) / m.T1K) * m.P0Pa);
    m.a2 = Checked(Exp((-m.b2) / m.T2K) * m.P0Pa);

    // The predictor slopes belong to the sweep but are formed here, before the logarithms.
    m.PredictorSlopeLeft = Checked((Ext(m.TazK) - m.T1K) * 0.01 / m.X2az);
    m.PredictorSlopeRight = Checked((Ext(m.T2K) - m.TazK) * 0.01 / m.X1az);

    m.LgGamma1Az = Checked(Log10((Exp((-m.b1) / m.TazK) * m.P0Pa) / m.a1));
    m.LgGamma2Az = Checked(Log10((Exp((-m.b2) / m.TazK) * m.P0Pa) / m.a2));

    m.A12 = Checked(VanLaarCoefficient(m.LgGamma1Az, m.X1az, m.LgGamma2Az, m.X2az));
    state.A12 = m.A12;
    m.A21 = Checked(VanLaarCoefficient(m.LgGamma2Az, m.X2az, m.LgGamma1Az, m.X1az));
    state.A21 = m.A21;
    return m;
}

std::optional<TMixtureModel> ModelOf(const TInputData& input, std::exception_ptr* error)
{
    try {
        TSimulationState scratch;
        return DeriveMixtureModel(input, scratch);
    } catch (const std::exception&) {
        if (error)
            *error = std::current_exception();
        return std::nullopt;
    }
}

TMixtureModel WithCoefficients(const TMixtureModel& model, double a12, double a21)
{
    TMixtureModel m = model;
    m.A12 = a12;
    m.A21 = a21;
    return m;
}

TActivityCoefficients ActivityCoefficients(const TMixtureModel& m, double x) noexcept
{
    const double x1 = 1 - x;
    const Ext t1 = 1 + (m.A12 * x1) / (m.A21 * x);
    const Ext t2 = 1 + (m.A21 * x) / (m.A12 * x1);
    const Ext lgGamma1 = m.A12 / (t1 * t1);
    const Ext lgGamma2 = m.A21 / (t2 * t2);
    return {Power10(lgGamma1), Power10(lgGamma2)};
}

} // namespace velmarin
