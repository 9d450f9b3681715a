#pragma once

// The mixtures the tests and benchmarks share. Order of the numbers: T1, T2, Hv1, Hv2, X1az,
// X2az, Taz, P0.

#include "simulation/SimulationTypes.h"

namespace velmarin::testing {

//! Minimum-boiling azeotrope (ethanol-water like).
inline const TInputData MinimumAzeotrope{78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};
//! Maximum-boiling azeotrope (acetone-chloroform like).
inline const TInputData MaximumAzeotrope{56.1, 61.2, 29.1, 29.2, 0.34, 0.66, 64.4, 1000};
//! An azeotrope boiling between the components: single points fail (x = 0.03, 0.05, 0.06 ...).
inline const TInputData FailingMixture{70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000};

} // namespace velmarin::testing

#ifdef QT_CORE_LIB
#include "report/Report.h"

namespace velmarin::testing {

//! The field texts of the minimum azeotrope as a German window shows them.
inline TReportTexts MinimumGermanTexts()
{
    TReportTexts t;
    t.T1 = "78,3";
    t.T2 = "100";
    t.Hv1 = "38,6";
    t.Hv2 = "40,7";
    t.X1az = "0,89";
    t.X2az = "0,11";
    t.Taz = "78,2";
    t.P0 = "1000";
    return t;
}

} // namespace velmarin::testing
#endif
