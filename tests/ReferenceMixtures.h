// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mixtures the tests and benchmarks share. Order of the numbers: T1, T2, Hv1, Hv2, X1az,
// X2az, Taz, P0.

#include "simulation/SimulationTypes.h"
#include "simulation/Sweep.h"

namespace velmarin::testing {

//! Minimum-boiling azeotrope (ethanol-water like).
inline const TInputData MinimumAzeotrope{78.3, 100, 38.6, 40.7, 0.89, 0.11, 78.2, 1000};
//! Maximum-boiling azeotrope (acetone-chloroform like).
inline const TInputData MaximumAzeotrope{56.1, 61.2, 29.1, 29.2, 0.34, 0.66, 64.4, 1000};
//! An azeotrope boiling between the components: single points fail (x = 0.03, 0.05, 0.06 ...).
inline const TInputData FailingMixture{70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000};

//! A mixture's sweep without a picture, every failed point passed over.
inline TSimulationState Swept(const TInputData& in)
{
    TSimulationState state;
    SweepListener goOn;
    RunSweep(in, state, goOn);
    return state;
}

} // namespace velmarin::testing

#ifdef QT_CORE_LIB
#include "report/Report.h"

#include <QStringList>

namespace velmarin::testing {

//! The eight numbers of a mixture as a user types them (tab order), with this separator.
inline QStringList Typed(const TInputData& in, QChar separator)
{
    QStringList texts;
    for (double v : {in.T1, in.T2, in.Hv1, in.Hv2, in.X1az, in.X2az, in.Taz, in.P0})
        texts << QString::number(v, 'g', 15).replace(u'.', separator);
    return texts;
}

//! The field texts of the minimum azeotrope as a German window shows them.
inline TReportTexts MinimumGermanTexts()
{
    TReportTexts t;
    const QStringList typed = Typed(MinimumAzeotrope, u',');
    for (int k = 0; k < typed.size(); ++k)
        t.Fields[std::size_t(k)] = typed[k];
    return t;
}

} // namespace velmarin::testing
#endif
