// SPDX-License-Identifier: GPL-3.0-or-later
// The work of a session without a window: the analysis beside the caller's thread, the command
// that waits for it (run once the analysis is there, the last one asked for, dropped with its
// run), an analysis made elsewhere taken only for the state it answers, the session file's
// state, and a run of what the fields hold.

#include "FileHelpers.h"
#include "LocaleScope.h"
#include "ReferenceMixtures.h"

#include "diagram/Diagram.h"
#include "report/Report.h"
#include "work/Workbench.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

//! A workbench with a run of the minimum azeotrope (swept) and the points given.
struct WorkbenchFixture : ::testing::Test
{
    TWorkbench work;
    QSignalSpy analysed{&work, &TWorkbench::analysed};
    QSignalSpy waiting{&work, &TWorkbench::waitingChanged};

    void Run(const TMeasuredPoints& points, bool fit = false)
    {
        TSession& s = work.Session();
        s.SetPoints(points);
        s.SetFit(fit, {});
        s.BeginRun(MinimumAzeotrope) = Swept(MinimumAzeotrope);
        s.EndRun({}, QString(), {0, 1, 78, 101});
    }
    //! 2 000 dew points, each at a pressure of its own, with a fit: minutes of work.
    static TMeasuredPoints LongWork()
    {
        TMeasuredPoints points;
        for (int i = 0; i < 2000; ++i)
            points.push_back({std::nullopt, 0.2 + i * 1e-4, 80 + i * 1e-3, 900 + i * 0.01});
        return points;
    }
    std::vector<bool> Waiting() const
    {
        std::vector<bool> seen;
        for (const QList<QVariant>& call : waiting)
            seen.push_back(call.at(0).toBool());
        return seen;
    }
};

} // namespace

// Points to compare: the analysis runs beside the caller (analysed() at once for the run
// alone), then arrives; the command waiting for it runs after it, seeing it, once.
TEST_F(WorkbenchFixture, TheWaitingCommandRunsOnceTheAnalysisIsThere)
{
    Run({{0.2, 0.17, 79.5, std::nullopt}, {0.5, std::nullopt, 80, std::nullopt}});
    work.Analyse();
    ASSERT_TRUE(work.AnalysisPending());
    EXPECT_EQ(analysed.count(), 1) << "the run alone, until the analysis is there";
    EXPECT_TRUE(work.Session().Comparison().rows.empty());

    std::vector<std::size_t> seen;
    work.WhenAnalysed([&] { seen.push_back(1000); }); // overtaken by the next one
    work.WhenAnalysed([&] { seen.push_back(work.Session().Comparison().rows.size()); });
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.AnalysisPending(); }, 30000));
    EXPECT_EQ(seen, std::vector<std::size_t>{2}) << "the last command, after the analysis";
    EXPECT_EQ(analysed.count(), 2);
    EXPECT_EQ(Waiting(), (std::vector<bool>{true, false}));

    // Nothing under way: a command runs at once.
    work.WhenAnalysed([&] { seen.push_back(7); });
    EXPECT_EQ(seen, (std::vector<std::size_t>{2, 7}));
}

// No points, no fit: nothing runs beside the caller; the empty analysis is there at once.
TEST_F(WorkbenchFixture, WithoutPointsNothingRunsBeside)
{
    Run({});
    work.Analyse();
    EXPECT_FALSE(work.AnalysisPending());
    EXPECT_EQ(analysed.count(), 1);
    bool ran = false;
    work.WhenAnalysed([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(waiting.isEmpty());
}

// "Neu" while a long fit runs and a command waits for it: the analysis is cancelled, the
// command dropped and never run, the wait over.
TEST_F(WorkbenchFixture, ACommandWaitingGoesWithItsRun)
{
    Run(LongWork(), true);
    work.Analyse();
    bool ran = false;
    work.WhenAnalysed([&] { ran = true; });
    EXPECT_EQ(Waiting(), std::vector<bool>{true});

    work.ClearRun();
    EXPECT_FALSE(work.AnalysisPending());
    EXPECT_EQ(Waiting(), (std::vector<bool>{true, false}));
    EXPECT_FALSE(work.Session().HasRun());
    EXPECT_EQ(work.Session().Points().size(), 2000u) << "the points stay";
    QTest::qWait(300);
    EXPECT_FALSE(ran);
    EXPECT_EQ(analysed.count(), 1) << "nothing of the dropped run arrives";
}

// An analysis made elsewhere (the Messwerte dialog's) is taken for the state it answers, in
// place of the one under way, and the waiting command follows; for another state it is not.
TEST_F(WorkbenchFixture, AnAnalysisMadeElsewhereIsTakenForItsStateOnly)
{
    Run(LongWork(), true);
    work.Analyse();
    const TAnalysisRequest request = work.Session().Request();
    TAnalysis marked;
    marked.comparison.rows.resize(2000);
    marked.comparison.rows[0].dT = 1.5;

    TAnalysisRequest other = request;
    other.points.pop_back();
    EXPECT_FALSE(work.TakeAnalysis(other, marked));
    EXPECT_TRUE(work.AnalysisPending());
    EXPECT_TRUE(work.Session().Comparison().rows.empty());

    bool ran = false;
    work.WhenAnalysed([&] { ran = true; });
    ASSERT_TRUE(work.TakeAnalysis(request, marked));
    EXPECT_FALSE(work.AnalysisPending()) << "the one under way gives way";
    EXPECT_TRUE(ran);
    ASSERT_EQ(work.Session().Comparison().rows.size(), 2000u);
    EXPECT_EQ(work.Session().Comparison().rows[0].dT, 1.5);
}

// An analysis that cannot be made leaves every point compared with nothing and the fit failed
// with the reason.
TEST(Workbench, AFailedAnalysisKeepsEveryPointComparedWithNothing)
{
    TAnalysisRequest request;
    request.points = {{0.2, 0.17, 79.5, std::nullopt}, {0.5, std::nullopt, 80, 950.0}};
    request.run = MinimumAzeotrope;
    request.fit = true;
    const TAnalysis failed = FailedAnalysis(request, QStringLiteral("kein Speicher"));
    EXPECT_EQ(failed.comparison.p0, 1000);
    EXPECT_EQ(failed.comparison.summary.points, 2);
    EXPECT_EQ(failed.comparison.summary.unsolved, 2);
    ASSERT_EQ(failed.comparison.rows.size(), 2u);
    EXPECT_TRUE(failed.comparison.rows[1].unsolved);
    EXPECT_FALSE(failed.comparison.rows[1].dT);
    ASSERT_TRUE(failed.fit);
    EXPECT_FALSE(failed.fit->ok);
    EXPECT_EQ(failed.fit->message.Text(), QStringLiteral("kein Speicher"));

    request.fit = false;
    EXPECT_FALSE(FailedAnalysis(request, QStringLiteral("kein Speicher")).fit);
}

// The session file's state: the path made absolute, the work as saved kept to compare with.
TEST(Workbench, TheSessionFileAsLastSaved)
{
    TWorkbench work;
    EXPECT_TRUE(work.SessionPath().isEmpty());
    TSessionFile empty;
    work.Forget(empty);
    EXPECT_EQ(work.SavedSession(), empty);
    TSessionFile saved;
    saved.inputs[0] = 78.3;
    work.MarkSaved(saved, QStringLiteral("versuch.velmarin"));
    EXPECT_EQ(work.SavedSession(), saved);
    EXPECT_TRUE(QFileInfo(work.SessionPath()).isAbsolute());
    EXPECT_TRUE(work.SessionPath().endsWith(QStringLiteral("/versuch.velmarin")));
}

// The Messwerte dialog's draft runs on the one runner: the session's long analysis gives way,
// the command waiting for it keeps waiting and is not run by the draft's result; once the draft
// ends unchanged, the session's analysis starts again.
TEST_F(WorkbenchFixture, ADraftTakesTheRunnerAndGivesItBack)
{
    Run(LongWork(), true);
    work.Analyse();
    bool ran = false;
    work.WhenAnalysed([&] { ran = true; });
    QSignalSpy drafted(&work, &TWorkbench::draftAnalysed);

    TAnalysisRequest draft = work.Session().Request();
    draft.points = {{0.2, 0.17, 79.5, std::nullopt}};
    draft.fit = false;
    work.AnalyseDraft(draft);
    EXPECT_FALSE(work.AnalysisPending()) << "the session's analysis gave way";
    EXPECT_TRUE(work.DraftPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drafted.isEmpty(); }, 30000));
    ASSERT_TRUE(work.DraftResult());
    EXPECT_EQ(work.DraftResult()->comparison.rows.size(), 1u);
    EXPECT_EQ(*work.DraftRequest(), draft);
    EXPECT_FALSE(ran) << "a draft's result is not the session's";
    EXPECT_TRUE(work.Session().Comparison().rows.empty());

    work.EndDraft(); // the dialog given up: the session's points stay the long ones
    EXPECT_TRUE(work.AnalysisPending()) << "the session's own analysis again";
    EXPECT_FALSE(work.DraftResult());
    EXPECT_FALSE(ran);
    work.ClearRun();
}

// A draft of exactly the session's state: still running when the draft ends, it becomes the
// session's analysis and the waiting command follows it; finished, it is taken at once.
TEST_F(WorkbenchFixture, ADraftOfTheSessionsStateIsTheSessionsAnalysis)
{
    const TMeasuredPoints points{{0.2, 0.17, 79.5, std::nullopt}, {0.6, std::nullopt, 81, 950.0}};
    Run(points);
    work.AnalyseDraft(work.Session().Request());
    bool ran = false;
    work.EndDraft();
    EXPECT_TRUE(work.AnalysisPending()) << "the draft's analysis is the session's now";
    work.WhenAnalysed([&] { ran = work.Session().Comparison().rows.size() == 2; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !work.AnalysisPending(); }, 30000));
    EXPECT_TRUE(ran);

    Run(points, false);
    work.Session().SetPoints({points[0]});
    QSignalSpy drafted(&work, &TWorkbench::draftAnalysed);
    work.AnalyseDraft(work.Session().Request());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drafted.isEmpty(); }, 30000));
    work.EndDraft();
    EXPECT_FALSE(work.AnalysisPending()) << "taken, not computed again";
    EXPECT_EQ(work.Session().Comparison().rows.size(), 1u);
}

// A draft given up never reports.
TEST_F(WorkbenchFixture, ADraftGivenUpNeverReports)
{
    Run(LongWork(), true);
    QSignalSpy drafted(&work, &TWorkbench::draftAnalysed);
    work.AnalyseDraft(work.Session().Request());
    work.CancelDraft();
    EXPECT_FALSE(work.DraftPending());
    QTest::qWait(300);
    EXPECT_TRUE(drafted.isEmpty());
}

// "Starten" without a window: the checks before anything begins, then the run of what the
// fields hold in its order — begin, the canvas shown, the sweep, the report of the run with
// the fields' texts — and the session file keeping the fields. The expected report is the
// checked-in file whose rows agree with the 60-digit reference.
TEST(Workbench, ARunOfWhatTheFieldsHold)
{
    LocaleScope german("de_DE");
    TWorkbench work;
    QSignalSpy inputsChanged(&work, &TWorkbench::inputsChanged);
    std::vector<std::string> steps;
    TDiagram diagram;
    const TRunDrawing drawing{
        diagram, [&] { steps.push_back("begin"); }, [&] { steps.push_back("show"); }, {}, false};

    TMaskInputs fields;
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        fields[k] = MinimumAzeotrope.*InputFields[k].value;
    fields[3].reset();
    work.SetInputs(fields);
    EXPECT_EQ(inputsChanged.count(), 1);
    TRunEnd end = work.Run(drawing, true);
    ASSERT_TRUE(end.refusal);
    EXPECT_EQ(end.refusal->Field, 3);
    EXPECT_EQ(end.refusal->Message, QString::fromUtf8("Bitte alle Felder ausfüllen!"));
    EXPECT_TRUE(steps.empty()) << "nothing begins";
    EXPECT_FALSE(work.Session().HasRun());
    EXPECT_TRUE(work.Report().isEmpty());

    work.SetInput(3, MinimumAzeotrope.Hv2);
    EXPECT_EQ(inputsChanged.count(), 1) << "an editor's own change is not sent back to it";
    end = work.Run(drawing, true);
    EXPECT_FALSE(end.refusal);
    EXPECT_FALSE(end.error);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "show"}));
    ASSERT_TRUE(work.Session().HasRun());
    const QByteArray expected =
        ReadAll(QStringLiteral(VELMARIN_REPORT_DATA "/minimum-azeotrope.de.report.txt"));
    EXPECT_EQ(ReportText(work.Report()).toUtf8(), expected);

    TMaskInputs saved = work.SessionFile().inputs;
    EXPECT_EQ(saved[0], 78.3);
    EXPECT_EQ(saved[7], 1000.0);
    work.ClearRun();
    EXPECT_TRUE(work.Report().isEmpty()) << "no run stands after \"Neu\"";
    EXPECT_EQ(work.SessionFile().inputs, saved) << "the fields stay";
}

// Opening a session file: the run that stood goes (once), the fields, the points, the fit's
// settings, the view and the head are the file's, the work counts as saved there, and the
// answer says whether a run can start.
TEST_F(WorkbenchFixture, OpeningASessionTakesTheFilesWork)
{
    QSignalSpy cleared(&work, &TWorkbench::runCleared);
    QSignalSpy views(&work, &TWorkbench::viewChanged);
    QSignalSpy inputs(&work, &TWorkbench::inputsChanged);
    Run({{0.3, std::nullopt, 80.0, std::nullopt}});
    TSessionFile file;
    file.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    file.points = {{0.834, 0.491, 84.1, std::nullopt, true}};
    file.fit = true;
    file.settings = {0.2, 0.003, true};
    file.view = TView::Activity;
    file.head.names = QStringLiteral("Gruppe 3");
    file.calibration = TCalibrationSettings{
        {{TStandardAmount::Volumes, 10, 0, 1.3614}, {TStandardAmount::Volumes, 0, 10, 1.333}},
        {46.069, 18.015, 0.7893, 0.9982},
        1,
        0.0002};

    EXPECT_TRUE(work.Open(file, QStringLiteral("versuch.velmarin")));
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_FALSE(work.Session().HasRun());
    EXPECT_EQ(inputs.count(), 1);
    ASSERT_EQ(views.count(), 1);
    EXPECT_EQ(views[0][0].value<TView>(), TView::Activity);
    EXPECT_EQ(work.SessionFile(), file);
    EXPECT_EQ(work.SavedSession(), file);
    EXPECT_TRUE(work.SessionPath().endsWith(QStringLiteral("/versuch.velmarin")));

    file.inputs[6].reset();
    EXPECT_FALSE(work.Open(file, QStringLiteral("halb.velmarin"))) << "a field is empty";
    EXPECT_EQ(cleared.count(), 1) << "no run stood";
    EXPECT_EQ(work.SessionFile().inputs[6], std::nullopt);
}
