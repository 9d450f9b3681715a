// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/Session.h"

namespace velmarin {

// Hands out the session's own table, so the sweep's points need no copying back. hasRun_ keeps its
// value until EndRun(); with analysedFor_ empty, Comparison(), Fit() and the other results read as
// empty meanwhile.
TSimulationState& TSession::BeginRun(const TInputData& inputs)
{
    inputs_ = inputs;
    texts_ = RunTexts(inputs);
    summary_ = {};
    error_.clear();
    analysedFor_.reset();
    return state_;
}

void TSession::EndRun(const TSweepSummary& summary, const QString& error, const TFrameRange& frame)
{
    summary_ = summary;
    error_ = error;
    frame_ = frame;
    // Set after a failed sweep too: a run that an error ended still stands, with its message in
    // error_.
    hasRun_ = true;
    analysedFor_.reset();
}

void TSession::ClearRun()
{
    hasRun_ = false;
    analysedFor_.reset();
}

void TSession::SetPoints(const TMeasuredPoints& points)
{
    // Compared before points_ is overwritten, so that setting equal points again keeps their
    // analysis.
    if (points != points_)
        analysedFor_.reset();
    points_ = points;
    measured_ = AtDayPressure(points_, day_);
}

void TSession::SetFit(bool wanted, const TFitSettings& settings)
{
    if (wanted != fitWanted_ || settings != fitSettings_)
        analysedFor_.reset();
    fitWanted_ = wanted;
    fitSettings_ = settings;
}

bool TSession::NeedsAnalysis() const
{
    return hasRun_ && (!points_.empty() || fitWanted_);
}

TAnalysisRequest TSession::Request() const
{
    return {measured_, inputs_, frame_, fitWanted_, fitSettings_};
}

void TSession::SetDay(const TDayConditions& day)
{
    // analysedFor_ needs no reset here: Request() carries measured_, so a day that changes
    // measured_ makes the stored request differ, and one that leaves it equal keeps the analysis.
    day_ = day;
    measured_ = AtDayPressure(points_, day_);
}

bool TSession::SetAnalysis(const TAnalysisRequest& request, const TAnalysis& analysis)
{
    if (!hasRun_ || request != Request())
        return false;
    analysedFor_ = request;
    analysis_ = analysis;
    return true;
}

bool TSession::AnalysisCurrent() const
{
    return hasRun_ && analysedFor_ && *analysedFor_ == Request();
}

const TComparison& TSession::Comparison() const
{
    // Static because a reference is returned: the empty value must outlive the call.
    static const TComparison none;
    return AnalysisCurrent() ? analysis_.comparison : none;
}

const std::optional<TVanLaarFit>& TSession::Fit() const
{
    static const std::optional<TVanLaarFit> none;
    return AnalysisCurrent() ? analysis_.fit : none;
}

const TIdealComparison& TSession::IdealComparison() const
{
    static const TIdealComparison none;
    return AnalysisCurrent() ? analysis_.ideal : none;
}

const TConsistency& TSession::Consistency() const
{
    static const TConsistency none;
    return AnalysisCurrent() ? analysis_.consistency : none;
}

TRunOutlets TSession::Outlets() const
{
    // The calibration goes as a pointer into this session, null where there is none.
    return {inputs_,
            state_,
            texts_,
            measured_,
            Comparison(),
            Fit(),
            view_,
            calibration_ ? &*calibration_ : nullptr,
            day_,
            ideal_,
            IdealComparison(),
            consistencyWanted_,
            Consistency()};
}

} // namespace velmarin
