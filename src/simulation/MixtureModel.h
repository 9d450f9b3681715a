// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/SimulationTypes.h"

#include <exception>
#include <optional>
#include <string>

namespace velmarin {

//! Gas constant [J/(mol K)]
constexpr double GasConstant = 8.3145107;
//! Offset of the kelvin scale [K]
constexpr double KelvinOffset = 273.15;

//! The constants of one run, derived from the inputs in SI units.
//! Vapour pressure of component i [Pa] at T [K]: p_i(T) = a_i * exp(b_i / T).
struct TMixtureModel
{
    double T1K = 0, T2K = 0, TazK = 0;   //!< boiling points [K]
    double Hv1J = 0, Hv2J = 0;           //!< enthalpies of vaporisation [J/mol]
    double P0Pa = 0;                     //!< outside pressure [Pa]
    double X1az = 0, X2az = 0;           //!< azeotrope mole fractions, as entered [-]
    long double b1 = 0, b2 = 0;          //!< exponent constants [K]
    long double a1 = 0, a2 = 0;          //!< pre-exponential factors [Pa]
    long double PredictorSlopeLeft = 0;  //!< g = (TazK - T1K) * 0.01 / X2az [K]
    long double PredictorSlopeRight = 0; //!< h = (T2K - TazK) * 0.01 / X1az [K]
    long double LgGamma1Az = 0,
                LgGamma2Az = 0;   //!< lg of the activity coefficients at the azeotrope
    long double A12 = 0, A21 = 0; //!< van Laar coefficients, decadic form [-]
};

//! Derives the model of one run. Writes state.A12 as soon as it is known and state.A21 after
//! it, so that a failure in the last step leaves the new A12 beside the previous A21.
//! Throws FloatingPointError on an invalid operation, a division by zero or an overflow.
TMixtureModel DeriveMixtureModel(const TInputData& input, TSimulationState& state);

//! The model of these inputs where they give one, for whoever asks the model of a run that has
//! ended: empty where the derivation fails, and `error` (where given) what it threw.
std::optional<TMixtureModel> ModelOf(const TInputData& input, std::exception_ptr* error = nullptr);

//! The same mixture with other van Laar coefficients (decadic form), e.g. fitted ones.
TMixtureModel WithCoefficients(const TMixtureModel& model, double a12, double a21);

struct TActivityCoefficients
{
    long double Gamma1 = 1;
    long double Gamma2 = 1;
};

//! Van Laar activity coefficients at the liquid mole fraction x of component 2.
//! Raises no error itself: the caller tests the floating-point flags afterwards.
TActivityCoefficients ActivityCoefficients(const TMixtureModel& model, double x) noexcept;

} // namespace velmarin
