// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the measured points say about a run, as one value: their comparison with the model,
// their consistency tests and, where the student asks for it, the van Laar fit, with the fit's
// outliers marked in the comparison. A pure function of its request, so that it can run beside the
// window and its result can be checked against the request it belongs to.

#include "measured/Comparison.h"
#include "measured/Consistency.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "simulation/SimulationTypes.h"

#include <atomic>
#include <optional>

namespace velmarin {

struct TAnalysisRequest
{
    TMeasuredPoints points;
    TInputData run;
    TFrameRange frame;
    bool fit = false;
    TFitSettings settings;

    bool operator==(const TAnalysisRequest& o) const;
    bool operator!=(const TAnalysisRequest& o) const { return !(*this == o); }
};

struct TAnalysis
{
    TComparison comparison;
    std::optional<TVanLaarFit> fit; //!< where the request asked for one
    TIdealComparison ideal;         //!< the points against Raoult's law
    TConsistency consistency;       //!< the points' consistency tests
};

//! What the words of the ideal mixture's comparison need: it, beside the model's RMS ΔT and,
//! where a fit was made, the fitted model's.
TIdealFacts IdealFacts(const TIdealComparison& ideal, const TComparisonSummary& model,
                       const std::optional<TVanLaarFit>& fit);

//! The comparison, and the fit where asked. `cancel`, when set by another thread, ends it with
//! AnalysisCancelled.
TAnalysis Analyse(const TAnalysisRequest& request, const std::atomic<bool>* cancel = nullptr);

} // namespace velmarin
