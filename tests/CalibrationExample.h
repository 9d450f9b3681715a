// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef VELMARIN_TESTS_CALIBRATION_EXAMPLE_H
#define VELMARIN_TESTS_CALIBRATION_EXAMPLE_H

// The calibration's worked example: ethanol (1) and water (2) mixed by volume at 20 °C, V1 + V2
// = 10 ml, V1 from 10 down to 0, with the example's own readings (shaped as ethanol-water's n_D
// is, not literature values). Molar masses from IUPAC's atomic weights, densities from the CRC
// Handbook. Every number the tests expect of it comes from
// tests/measured/data/calibration_reference.py (exact fractions, mpmath; numpy agrees).

#include "measured/Calibration.h"

#include <vector>

namespace velmarin::testing {

inline const TComponentProperties EthanolWaterAt20{46.069, 18.015, 0.7893, 0.99820};

inline const std::vector<double> ExampleReadings{1.3614, 1.3651, 1.3656, 1.3637, 1.3602, 1.3557,
                                                 1.3509, 1.3464, 1.3416, 1.3371, 1.3330};

inline std::vector<TStandard> ExampleStandards()
{
    std::vector<TStandard> standards;
    for (int k = 0; k <= 10; ++k)
        standards.push_back(
            {TStandardAmount::Volumes, double(10 - k), double(k), ExampleReadings[std::size_t(k)]});
    return standards;
}

//! The example as a session keeps it: a cubic, σn = 0,0002.
inline TCalibrationSettings ExampleCalibration()
{
    TCalibrationSettings c;
    c.standards = ExampleStandards();
    c.properties = EthanolWaterAt20;
    c.degree = 3;
    return c;
}

} // namespace velmarin::testing
#endif
