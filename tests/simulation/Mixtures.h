#pragma once

#include "simulation/SimulationTypes.h"

// Mixtures shared by the tests. Order of the numbers: T1, T2, Hv1, Hv2, X1az, X2az, Taz, P0.
namespace velmarin::testing {

//! Minimum-boiling azeotrope (ethanol-water like).
inline const TInputData MinimumAzeotrope{78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};
//! Maximum-boiling azeotrope (acetone-chloroform like).
inline const TInputData MaximumAzeotrope{56.1, 61.2, 29.1, 29.2, 0.34, 0.66, 64.4, 1000};
//! An azeotrope boiling between the components: single points fail.
inline const TInputData FailingMixture{70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000};

} // namespace velmarin::testing
