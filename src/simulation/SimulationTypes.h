// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

namespace velmarin {

//! The eight inputs of one run, as the fields hold them.
struct TInputData
{
    double T1 = 0;   //!< boiling point of component 1 [°C]
    double T2 = 0;   //!< boiling point of component 2 [°C]
    double Hv1 = 0;  //!< enthalpy of vaporisation of component 1 [kJ/mol]
    double Hv2 = 0;  //!< enthalpy of vaporisation of component 2 [kJ/mol]
    double X1az = 0; //!< azeotrope mole fraction of component 1 [-]
    double X2az = 0; //!< azeotrope mole fraction of component 2 [-]
    double Taz = 0;  //!< boiling point of the azeotrope [°C]
    double P0 = 0;   //!< outside pressure [mbar]
};

//! One point of the diagram. A failed point holds temperature 0, its x and y 0.
struct TSimPoint
{
    double T = 0; //!< boiling temperature [°C]
    double x = 0; //!< mole fraction of component 2 in the liquid [-]
    double y = 0; //!< mole fraction of component 2 in the vapour [-]
};

//! A point the sweep could not compute is stored as (T = 0, x, y = 0).
inline bool IsFailedPoint(const TSimPoint& p)
{
    return p.T == 0 && p.y == 0;
}

constexpr int PointCount = 101;

//! The composition grid's step: row i of a table belongs to x = i * CompositionStep.
constexpr double CompositionStep = 0.01;

//! The composition x(2) of row i of the grid; the same product everywhere, so that every table
//! of a run (sweep, fitted curves, activity rows) holds the same bits in its x column.
constexpr double GridComposition(int i)
{
    return i * CompositionStep;
}

//! Row i belongs to x = GridComposition(i). All zeros until a run writes a row.
using TPointTable = std::array<TSimPoint, PointCount>;

//! What a run leaves behind for the report: the point table and the van Laar coefficients.
//! A run overwrites only what it reaches; everything else keeps the previous run's values.
struct TSimulationState
{
    TPointTable Points{};
    long double A12 = 0; //!< van Laar coefficient, decadic form [-]
    long double A21 = 0; //!< van Laar coefficient, decadic form [-]
};

} // namespace velmarin
