// SPDX-License-Identifier: GPL-3.0-or-later
#include "work/Workbench.h"

#include "work/AnalysisRunner.h"

#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "diagram/Overlays.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace velmarin {

// Keeps the rows one for one with the points: a request of three points gives points 3, unsolved 3
// and three rows marked unsolved; one without points gives no rows.
TAnalysis FailedAnalysis(const TAnalysisRequest& request, const QString& reason)
{
    TAnalysis failed;
    failed.comparison.p0 = request.run.P0;
    failed.comparison.summary.points = int(request.points.size());
    failed.comparison.summary.unsolved = int(request.points.size());
    TPointComparison unsolved;
    unsolved.unsolved = true;
    failed.comparison.rows.assign(request.points.size(), unsolved);
    // The reason is kept only in the fit's message; where no fit was asked for, the result does
    // not carry it.
    if (request.fit) {
        failed.fit.emplace();
        failed.fit->message = TMessage::Verbatim(reason);
    }
    return failed;
}

TWorkbench::TWorkbench(QObject* parent) : QObject(parent), runner_(new TAnalysisRunner(this))
{
    // One runner serves both the session and drafts, and for_ tells whose result this is. It is
    // reset before anything is emitted, so a slot that starts another analysis does not have its
    // for_ overwritten afterwards.
    connect(runner_, &TAnalysisRunner::Finished, this, [this] {
        if (std::exchange(for_, TFor::Nothing) == TFor::Draft) {
            draft_ = *runner_->Result();
            draftRequest_ = *runner_->ResultRequest();
            emit draftAnalysed();
            return;
        }
        Arrived(*runner_->ResultRequest(), *runner_->Result());
    });
    connect(runner_, &TAnalysisRunner::Failed, this, [this](const QString& reason) {
        if (std::exchange(for_, TFor::Nothing) == TFor::Draft) {
            emit draftFailed(reason);
            return;
        }
        // The signal brings no request, so the failure is filed under the session's present one.
        // With a run standing it then counts as the current analysis, and a waiting command still
        // gets its turn.
        const TAnalysisRequest request = session_.Request();
        Arrived(request, FailedAnalysis(request, reason));
    });
}

TWorkbench::~TWorkbench() = default;

void TWorkbench::Start(const TAnalysisRequest& request, TFor what)
{
    for_ = what;
    running_ = request;
    runner_->Start(request);
}

void TWorkbench::Analyse()
{
    // Nothing to compute still goes through Arrived(), so that analysed() is emitted and a waiting
    // command is not left hanging.
    if (!session_.NeedsAnalysis()) {
        runner_->Cancel();
        for_ = TFor::Nothing;
        Arrived(session_.Request(), {});
        return;
    }
    // Until the analysis is there the run stands alone.
    emit analysed();
    Start(session_.Request(), TFor::Session);
}

void TWorkbench::AnalyseNow()
{
    runner_->Cancel();
    for_ = TFor::Nothing;
    const TAnalysisRequest request = session_.Request();
    // Qualified because the member Analyse() hides the free function. If it throws, Arrived() is
    // not reached: no analysed() follows and a waiting command stays waiting.
    Arrived(request, session_.NeedsAnalysis() ? velmarin::Analyse(request) : TAnalysis{});
}

bool TWorkbench::TakeAnalysis(const TAnalysisRequest& request, const TAnalysis& analysis)
{
    // Checked before the runner is touched: a refused analysis leaves the one under way running.
    if (!session_.HasRun() || request != session_.Request())
        return false;
    runner_->Cancel();
    for_ = TFor::Nothing;
    Arrived(request, analysis);
    return true;
}

bool TWorkbench::AnalysisPending() const
{
    return for_ == TFor::Session && runner_->Running();
}

void TWorkbench::AnalyseDraft(const TAnalysisRequest& request)
{
    Start(request, TFor::Draft);
}

void TWorkbench::CancelDraft()
{
    if (for_ != TFor::Draft)
        return;
    runner_->Cancel();
    for_ = TFor::Nothing;
}

bool TWorkbench::DraftPending() const
{
    return for_ == TFor::Draft && runner_->Running();
}

void TWorkbench::EndDraft()
{
    // Moved out of the members first, so that this draft's result cannot be taken again when a
    // later draft ends.
    const std::optional<TAnalysis> draft = std::exchange(draft_, std::nullopt);
    const std::optional<TAnalysisRequest> draftRequest = std::exchange(draftRequest_, std::nullopt);
    if (!session_.HasRun()) {
        CancelDraft();
        return;
    }
    const TAnalysisRequest request = session_.Request();
    // The same request is already being computed: changing for_ is enough to route its result to
    // the session, without starting over.
    if (for_ == TFor::Draft && running_ == request) {
        // What runs for the draft is the session's now; until it is there the run stands alone.
        for_ = TFor::Session;
        emit analysed();
        return;
    }
    CancelDraft();
    // From the least work to the most: take the draft's finished result, leave the session's own
    // computation running, announce an analysis that is already there, and only then start a new
    // one. An empty draftRequest equals no request.
    if (draft && draftRequest == request)
        TakeAnalysis(request, *draft);
    else if (AnalysisPending())
        return;
    else if (session_.NeedsAnalysis() && session_.Analysed())
        emit analysed(); // its analysis is there already: what shows it follows the session
    else
        Analyse();
}

void TWorkbench::WhenAnalysed(std::function<void()> command)
{
    if (!AnalysisPending()) {
        command();
        return;
    }
    // Replacing a waiting command is silent: waitingChanged(true) is emitted only when the first
    // one begins to wait.
    const bool was = bool(waiting_);
    waiting_ = std::move(command);
    if (!was)
        emit waitingChanged(true);
}

void TWorkbench::ClearRun()
{
    // A command given for this run must not hand on another's result later.
    if (for_ == TFor::Session) {
        // Only the session's analysis is stopped; a draft under way goes on.
        runner_->Cancel();
        for_ = TFor::Nothing;
    }
    DropWaiting();
    // Remembered before clearing, and the signal sent after it, so that slots already find
    // HasRun() false.
    const bool stood = session_.HasRun();
    session_.ClearRun();
    if (stood)
        emit runCleared();
}

void TWorkbench::SetView(TView view)
{
    session_.SetView(view);
    emit viewChanged(view);
}

void TWorkbench::SetIdeal(bool on)
{
    session_.SetIdeal(on);
    emit idealChanged(on);
}

bool TWorkbench::Open(const TSessionFile& session, const QString& path)
{
    ClearRun();
    SetInputs(session.inputs);
    session_.SetPoints(session.points);
    session_.SetFit(session.fit, session.settings);
    SetView(session.view);
    SetIdeal(session.ideal);
    session_.SetConsistencyWanted(session.consistency);
    head_ = session.head;
    session_.SetCalibration(session.calibration);
    session_.SetDay(session.day);
    // Must come last: SessionFile() gathers what the setters above put in place, and taken earlier
    // it would differ from the work just opened.
    MarkSaved(SessionFile(), path);
    return std::all_of(inputs_.begin(), inputs_.end(),
                       [](const std::optional<double>& v) { return v.has_value(); });
}

void TWorkbench::SetInput(std::size_t k, std::optional<double> value)
{
    // at() throws for a k past the last field instead of writing beyond the array.
    inputs_.at(k) = value;
}

void TWorkbench::SetInputs(const TMaskInputs& inputs)
{
    inputs_ = inputs;
    emit inputsChanged();
}

TRunEnd TWorkbench::Run(const TRunDrawing& drawing, bool now)
{
    // A refusal returns before BeginRun(), so the run that stood and its analysis stay.
    if (auto refusal = CheckStart(inputs_))
        return {std::move(refusal), nullptr};
    if (drawing.begin)
        drawing.begin();
    const TInputData inputs = RunInputs(inputs_);
    TSimulationState& state = session_.BeginRun(inputs);
    TSweepSummary summary;
    std::exception_ptr error;
    QString message;
    {
        TDiagramListener listener(drawing.diagram, drawing.show, drawing.onPointFailed,
                                  drawing.draw);
        try {
            summary = RunSweep(inputs, state, listener);
        } catch (const std::exception& e) {
            // Kept as an exception_ptr so that the caller can rethrow it with its own type; the
            // session gets only the text. The summary stays as default-made, since RunSweep() did
            // not return one.
            error = std::current_exception();
            message = QString::fromUtf8(e.what());
        }
    } // the listener closes an update a failed run left open
    // Has to precede the analysis, whose request needs the run standing and its frame. A run ended
    // by an error passes here too and is analysed like any other.
    session_.EndRun(summary, message, FrameRange(drawing.diagram.Graph()));
    if (now)
        AnalyseNow();
    else
        Analyse();
    return {std::nullopt, error};
}

QStringList TWorkbench::Report() const
{
    if (!session_.HasRun())
        return {};
    return OutletReport(session_.Outlets());
}

TSessionFile TWorkbench::SessionFile() const
{
    TSessionFile s;
    s.inputs = inputs_;
    s.points = session_.Points();
    s.fit = session_.FitWanted();
    s.settings = session_.FitSettings();
    s.view = session_.View();
    s.ideal = session_.Ideal();
    s.consistency = session_.ConsistencyWanted();
    s.head = head_;
    s.calibration = session_.Calibration();
    s.day = session_.Day();
    return s;
}

void TWorkbench::MarkSaved(const TSessionFile& saved, const QString& path)
{
    saved_ = saved;
    // Made absolute now, so that a relative path still names the same file if the working
    // directory changes later.
    path_ = QFileInfo(path).absoluteFilePath();
}

void TWorkbench::Arrived(const TAnalysisRequest& request, const TAnalysis& analysis)
{
    // The session takes the result before analysed() goes out, so slots read the new state. A
    // refusal is not acted on: with no run standing nothing is stored, yet the signal and the
    // waiting command follow.
    session_.SetAnalysis(request, analysis);
    emit analysed();
    if (!waiting_)
        return;
    // Taken out first: the command may start another analysis.
    const std::function<void()> command = std::exchange(waiting_, nullptr);
    emit waitingChanged(false);
    command();
}

void TWorkbench::DropWaiting()
{
    if (!waiting_)
        return;
    waiting_ = nullptr;
    emit waitingChanged(false);
}

} // namespace velmarin
