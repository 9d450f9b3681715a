// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window holds of a working session, as one value: the last run (its inputs, the
// point table the sweep overwrites, how it went), the measured points, what they are to be
// analysed for, the view chosen, and the analysis of those points against that run.
//
// The analysis belongs to one state of the rest: it is kept with the request it answers, and
// the comparison and fit handed out are those of the current points, run and settings or
// none. A change of the run, the points or the fit's settings drops it, and an analysis
// handed back for an earlier state is refused — deviations of other points, or of another
// run, cannot reach the report, the picture or the spoken description.

#include "measured/Analysis.h"
#include "measured/Calibration.h"
#include "report/Outlets.h"
#include "simulation/Sweep.h"

#include <QString>

#include <optional>

namespace velmarin {

class TSession
{
public:
    // The run.
    //! A run of `inputs` begins: the analysis of the last is dropped. The sweep overwrites
    //! the returned table where it reaches (a run that ends early leaves the rest as it was).
    TSimulationState& BeginRun(const TInputData& inputs);
    //! The run ended: how the sweep went, the message of the error that ended it (or empty),
    //! and the frame its diagram was laid out in.
    void EndRun(const TSweepSummary& summary, const QString& error, const TFrameRange& frame);
    //! "Neu": no run stands; the points, the fit's settings and the view stay.
    void ClearRun();
    bool HasRun() const { return hasRun_; }
    const TInputData& Inputs() const { return inputs_; }
    const TSimulationState& State() const { return state_; }
    const TSweepSummary& Summary() const { return summary_; }
    const QString& RunError() const { return error_; }

    // The measured points and the fit asked for.
    void SetPoints(const TMeasuredPoints& points);
    //! The points as typed: a point without a pressure has none.
    const TMeasuredPoints& Points() const { return points_; }
    //! The day's air pressure and room temperature: the points without a pressure of their own
    //! are compared, reported and drawn at the day's.
    void SetDay(const TDayConditions& day);
    const TDayConditions& Day() const { return day_; }
    //! The points as measured: each at its own pressure or the day's.
    const TMeasuredPoints& MeasuredPoints() const { return measured_; }
    void SetFit(bool wanted, const TFitSettings& settings);
    bool FitWanted() const { return fitWanted_; }
    const TFitSettings& FitSettings() const { return fitSettings_; }

    //! The refractometer's calibration, where the session has one.
    void SetCalibration(const std::optional<TCalibrationSettings>& c) { calibration_ = c; }
    const std::optional<TCalibrationSettings>& Calibration() const { return calibration_; }

    //! The ideal mixture (Raoult's law) shown beside the model, in every view and outlet.
    void SetIdeal(bool on) { ideal_ = on; }
    bool Ideal() const { return ideal_; }
    //! The current points against the ideal mixture, where their analysis is there.
    const TIdealComparison& IdealComparison() const;

    //! The points' consistency tests in the report and the protocol.
    void SetConsistencyWanted(bool on) { consistencyWanted_ = on; }
    bool ConsistencyWanted() const { return consistencyWanted_; }
    //! The current points' consistency tests, where their analysis is there.
    const TConsistency& Consistency() const;

    //! The view of "Ansicht"; the next run shows it too.
    void SetView(TView view) { view_ = view; }
    TView View() const { return view_; }

    // The analysis.
    //! A run stands and there are points to compare or a fit to make.
    bool NeedsAnalysis() const;
    //! What the points are to be analysed for now.
    TAnalysisRequest Request() const;
    //! Takes the analysis of `request`; false (and nothing taken) where the session has moved
    //! on since the request was made.
    bool SetAnalysis(const TAnalysisRequest& request, const TAnalysis& analysis);
    //! The comparison of the current points with the current run, and the fit; empty (no rows,
    //! no fit) while none is there.
    const TComparison& Comparison() const;
    //! The analysis of the current state is there (or none is needed).
    bool Analysed() const { return !NeedsAnalysis() || AnalysisCurrent(); }
    const std::optional<TVanLaarFit>& Fit() const;

    //! Everything the run hands on, its fields' texts as the window showed them.
    TRunOutlets Outlets() const;

private:
    TInputData inputs_;
    TReportTexts texts_;
    TSimulationState state_;
    TSweepSummary summary_;
    QString error_;
    TFrameRange frame_;
    bool hasRun_ = false;
    TMeasuredPoints points_;
    TDayConditions day_;
    TMeasuredPoints measured_; //!< points_ at the day's pressure
    bool fitWanted_ = false;
    TFitSettings fitSettings_;
    TView view_ = TView::Boiling;
    bool ideal_ = false;
    bool consistencyWanted_ = false;
    std::optional<TCalibrationSettings> calibration_;
    std::optional<TAnalysisRequest> analysedFor_;
    TAnalysis analysis_;

    bool AnalysisCurrent() const;
};

} // namespace velmarin
