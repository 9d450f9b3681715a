// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/Analysis.h"

namespace velmarin {

namespace {

// Evaluates the measured points of one request: the comparison with the model comes first, then
// the ideal mixture's, then the fit where asked, and last the consistency tests, which are handed
// that fit. A successful fit writes its outlier flags and deviations back into the comparison's
// rows, so the fit has to run after them.
bool SameInputs(const TInputData& a, const TInputData& b)
{
    return a.T1 == b.T1 && a.T2 == b.T2 && a.Hv1 == b.Hv1 && a.Hv2 == b.Hv2 &&
           a.X1az == b.X1az && a.X2az == b.X2az && a.Taz == b.Taz && a.P0 == b.P0;
}

// Compared exactly, without a tolerance: even a tiny shift of a limit can move a marker across the
// frame's edge and change a row's outside flag.
bool SameFrame(const TFrameRange& a, const TFrameRange& b)
{
    return a.xMin == b.xMin && a.xMax == b.xMax && a.tMin == b.tMin && a.tMax == b.tMax;
}

} // namespace

bool TAnalysisRequest::operator==(const TAnalysisRequest& o) const
{
    return points == o.points && SameInputs(run, o.run) && SameFrame(frame, o.frame) &&
           fit == o.fit && settings == o.settings;
}

TIdealFacts IdealFacts(const TIdealComparison& ideal, const TComparisonSummary& model,
                       const std::optional<TVanLaarFit>& fit)
{
    TIdealFacts facts;
    facts.compared = ideal.compared;
    facts.rmsDT = ideal.rmsDT;
    facts.rmsDy = ideal.rmsDy;
    // Without a compared point no RMS was computed, so the fact is left unset.
    if (model.compared > 0)
        facts.modelRmsDT = model.rmsDT;
    if (fit && fit->ok)
        facts.fittedRmsDT = fit->rmsDTAfter;
    return facts;
}

TAnalysis Analyse(const TAnalysisRequest& request, const std::atomic<bool>* cancel)
{
    TAnalysis analysis;
    analysis.comparison = CompareWithModel(request.points, request.run, request.frame, cancel);
    analysis.ideal = CompareWithIdeal(request.points, request.run, cancel);
    if (request.fit) {
        analysis.fit = FitVanLaar(request.points, request.run, request.settings, cancel);
        if (analysis.fit->ok) {
            // Each point against both models, the outlier flag from the fitted one.
            analysis.comparison.fitted = true;
            // Needs one outlier flag and one deviation for each row, in the points' order: index i
            // is the same point in all three.
            for (std::size_t i = 0; i < analysis.comparison.rows.size(); ++i) {
                TPointComparison& row = analysis.comparison.rows[i];
                row.outlier = analysis.fit->outliers[i];
                row.dTFitted = analysis.fit->deviations[i].dT;
                row.dyFitted = analysis.fit->deviations[i].dy;
            }
        }
    }
    analysis.consistency = TestConsistency(request.points, request.run, analysis.fit, cancel);
    return analysis;
}

} // namespace velmarin
