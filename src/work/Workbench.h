// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The work of a session apart from any window: what the mask's fields hold, the last run, the
// measured points and the fit asked for (TSession), the one analysis of those points that
// runs beside the caller's thread, the command that waits for it, the protocol's head, and the
// session file the work was last saved to or opened from, to tell whether it changed since.
//
// The window and its dialogs show it and call its verbs, and so does the batch tool: what a
// verb does (a run's order, an analysis started, dropped or arrived) is the same whoever
// calls it.

#include "inputs/InputFields.h"
#include "inputs/StartChecks.h"
#include "report/ProtocolHead.h"
#include "report/SessionFile.h"
#include "work/Session.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <optional>

namespace velmarin {

class TAnalysisRunner;
class TDiagram;

//! Where a run draws, and what it asks on the way.
struct TRunDrawing
{
    //! The diagram the run lays out (and, with `draw`, draws) its picture in.
    TDiagram& diagram;
    //! The checks passed and the run begins: what shows it gets ready.
    std::function<void()> begin;
    //! The canvas is to be shown, once the frame is about to be drawn.
    std::function<void()> show;
    //! A point failed at `x`: whether the run goes on (without an answer, it does).
    std::function<bool(double x)> onPointFailed;
    bool draw = true;
};

//! How a run went: refused by the checks (no run began), ended by an error, or neither.
struct TRunEnd
{
    std::optional<TStartRefusal> refusal;
    std::exception_ptr error;
};

class TWorkbench : public QObject
{
    Q_OBJECT
public:
    explicit TWorkbench(QObject* parent = nullptr);
    ~TWorkbench() override;

    TSession& Session() { return session_; }
    const TSession& Session() const { return session_; }

    // The mask's fields.
    const TMaskInputs& Inputs() const { return inputs_; }
    //! Field `k` (tab order) holds `value` now, as its editor reads it.
    void SetInput(std::size_t k, std::optional<double> value);
    //! All eight at once (a session opened): inputsChanged() follows.
    void SetInputs(const TMaskInputs& inputs);

    // The run.
    //! "Starten": the checks, then the sweep of the fields' values drawing into `drawing`,
    //! the run kept with the frame its diagram was laid out in, and its analysis — beside the
    //! caller's thread (Analyse()), or with `now` on it (AnalyseNow()). The sweep's own error
    //! ends the run and is handed back, not thrown.
    TRunEnd Run(const TRunDrawing& drawing, bool now = false);
    //! The report of the run that stands, with what its analysis adds once it is there; empty
    //! while no run stands.
    QStringList Report() const;

    // The analysis.
    //! The session's points against its run: started beside the caller's thread where there is
    //! something to compare or fit (the one under way, now of another state, gives way), or
    //! the empty analysis taken at once. analysed() follows either way, then the waiting
    //! command.
    void Analyse();
    //! The same on the caller's thread, for a tool without an event loop: the analysis is
    //! there when it returns (its errors, as Analyse() throws them, go to the caller).
    void AnalyseNow();
    //! Takes the analysis of `request` made elsewhere (the Messwerte dialog's, of the points it
    //! hands back): where it answers the session's state the one under way is cancelled and it
    //! is taken as if it had arrived; false otherwise, and nothing changes.
    bool TakeAnalysis(const TAnalysisRequest& request, const TAnalysis& analysis);
    //! The analysis for the session's state is still being computed.
    bool AnalysisPending() const;
    //! Runs `command` now, or once the analysis under way is there (the last command asked for
    //! wins), so that it hands on the whole result.
    void WhenAnalysed(std::function<void()> command);
    //! No run stands any more ("Neu", another session opened): its analysis is cancelled and the
    //! command that waited for it dropped; the points, the fit's settings and the view stay.
    //! runCleared() follows where a run stood.
    void ClearRun();

    //! The view of "Ansicht": viewChanged() follows.
    void SetView(TView view);
    //! The ideal mixture (Raoult's law) beside the model, or not: idealChanged() follows.
    void SetIdeal(bool on);

    // A draft: points being edited (the Messwerte dialog's), analysed on the same one runner.
    //! Analyses `request`: the session's own analysis under way gives way to it (EndDraft()
    //! takes it up again) and a command waiting for that keeps waiting. draftAnalysed() or
    //! draftFailed() follows, unless a newer draft or CancelDraft() comes first.
    void AnalyseDraft(const TAnalysisRequest& request);
    //! The draft is given up: its analysis, where one runs, is cancelled.
    void CancelDraft();
    bool DraftPending() const;
    //! The newest finished analysis of a draft, and the request it answers.
    const std::optional<TAnalysis>& DraftResult() const { return draft_; }
    const std::optional<TAnalysisRequest>& DraftRequest() const { return draftRequest_; }
    //! The draft is over and the session has taken what it takes of it: a draft's analysis that
    //! answers the session's state now is taken (finished) or becomes the session's (still
    //! running); otherwise it is cancelled, and the session's own analysis starts again where
    //! it is not there.
    void EndDraft();

    // The protocol's head, kept with the session.
    const TProtocolHead& ProtocolHead() const { return head_; }
    void SetProtocolHead(const TProtocolHead& head) { head_ = head; }

    // The refractometer's calibration, kept with the session.
    const std::optional<TCalibrationSettings>& Calibration() const
    {
        return session_.Calibration();
    }
    void SetCalibration(const std::optional<TCalibrationSettings>& c)
    {
        session_.SetCalibration(c);
    }

    // The session file.
    //! The work as a session file keeps it.
    TSessionFile SessionFile() const;
    //! The file the work was last saved to or opened from (absolute); empty before.
    const QString& SessionPath() const { return path_; }
    //! `saved` was written to, or read from, `path` just now.
    void MarkSaved(const TSessionFile& saved, const QString& path);
    //! The session file the work was last saved as (at first: the empty window's, as Forget()
    //! or the first MarkSaved set it).
    const TSessionFile& SavedSession() const { return saved_; }
    //! The work as it stands now is what `current` says, and nothing was saved yet.
    void Forget(const TSessionFile& current) { saved_ = current; }
    //! The work becomes what `session`, read from `path`, holds: the run that stood is cleared,
    //! the fields, the points, the fit's settings, the view and the protocol's head taken, and
    //! the work counts as saved there. The fields' editors may correct what they show
    //! (inputsChanged()); what they hold then is what counts as saved. True where every field
    //! holds a number, so that a run can start.
    bool Open(const TSessionFile& session, const QString& path);

signals:
    //! SetInputs() changed what the fields hold: their editors show it.
    void inputsChanged();
    //! The run that stood is gone: what showed it goes.
    void runCleared();
    void viewChanged(TView view);
    void idealChanged(bool on);
    //! The session's analysis changed (arrived, failed, dropped): what shows it follows.
    void analysed();
    //! A command waits for the analysis (true) or no longer does (false).
    void waitingChanged(bool waiting);
    //! The draft's analysis is there (DraftResult()), or failed for `reason`.
    void draftAnalysed();
    void draftFailed(const QString& reason);

private:
    TMaskInputs inputs_{};
    TSession session_;
    TAnalysisRunner* runner_;
    //! What the runner computes: the session's analysis or a draft's.
    enum class TFor
    {
        Nothing,
        Session,
        Draft
    } for_ = TFor::Nothing;
    std::optional<TAnalysisRequest> running_; //!< the request under way
    std::optional<TAnalysis> draft_;
    std::optional<TAnalysisRequest> draftRequest_;
    std::function<void()> waiting_;
    TProtocolHead head_;
    QString path_;
    TSessionFile saved_;

    //! `analysis` of `request` is there: taken where it is still the session's, then shown,
    //! then the waiting command.
    void Arrived(const TAnalysisRequest& request, const TAnalysis& analysis);
    //! The waiting command is given up.
    void DropWaiting();
    void Start(const TAnalysisRequest& request, TFor what);
};

//! What an analysis that could not be made leaves: every point of `request` in the report and
//! the table, compared with nothing, and the fit (where one was asked for) failed for `reason`.
TAnalysis FailedAnalysis(const TAnalysisRequest& request, const QString& reason);

} // namespace velmarin
