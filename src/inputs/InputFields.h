// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "simulation/SimulationTypes.h"

#include <array>
#include <optional>

namespace velmarin {

//! One of the eight input fields: what it holds and its limits.
struct TInputFieldSpec
{
    const char* name;       //!< e.g. "EditT1"
    const char* spokenName; //!< what a screen reader announces, UTF-8
    double TInputData::*value;
    double minValue;
    double maxValue;
    bool minValueAtStart; //!< lower limit on from the start
    int partner;          //!< the mole fraction this one completes (tab order), or -1
};

//! The eight fields in tab order: T1, T2, Hv1, Hv2, X1az, X2az, Taz, P0.
inline constexpr std::array<TInputFieldSpec, 8> InputFields{{
    {"EditT1", "Siedepunkt Komponente 1 [°C]", &TInputData::T1, -273.15, 9999, true, -1},
    {"EditT2", "Siedepunkt Komponente 2 [°C]", &TInputData::T2, -273.15, 9999, true, -1},
    {"EditHv1", "Verdampfungsenthalpie Komponente 1 [kJ/mol]", &TInputData::Hv1, 0.0001,
     999999999999.0001, false, -1},
    {"EditHv2", "Verdampfungsenthalpie Komponente 2 [kJ/mol]", &TInputData::Hv2, 0.0001,
     999999999999.0001, false, -1},
    {"EditX1az", "Molenbruch Azeotrop Komponente 1 [-]", &TInputData::X1az, 0.0001, 0.9999, false,
     5},
    {"EditX2az", "Molenbruch Azeotrop Komponente 2 [-]", &TInputData::X2az, 0.0001, 0.9999, false,
     4},
    {"EditTaz", "Siedepunkt Azeotrop [°C]", &TInputData::Taz, -273.15, 9999, true, -1},
    {"EditP0", "Außendruck [mbar]", &TInputData::P0, 0.0001, 999999999999.0001, false, -1},
}};

//! What the mask's eight fields hold, in tab order: a number, or none where a field is empty.
using TMaskInputs = std::array<std::optional<double>, InputFields.size()>;

} // namespace velmarin
