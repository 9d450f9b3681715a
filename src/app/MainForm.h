// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: a view of its workbench (src/work), whose verbs its commands call. How data
// flows through the program:
//
// The user types eight numbers into TNumberEdit fields; the workbench holds what each field
// reads at every change of its text. Whenever the focus moves between fields, the field left
// commits its text (filtered, clamped, formatted), its exit handler CheckEditValue switches
// its lower limit on once it holds a value and remembers the mole fraction left last in
// EditTable slot 8, and EditEnter completes that fraction's partner to 1 minus its value.
// "Starten" (MenuStartClick) moves the focus to commit everything and asks the workbench to
// run: it checks the fields, runs the sweep of their values, which draws through a
// TDiagramListener into the Blackboard covering the input mask, keeps the run and starts its
// analysis. The report of the run ("In Zwischenablage kopieren", "Speichern") is the
// workbench's, made of the run, its field texts and its analysis. "Neu" hides the diagram and
// brings the mask back.
//
// Beside that run: the session's measured points ("Messwerte …"), compared with each run's
// model and drawn over its picture, optionally with fitted van Laar coefficients (both computed
// beside the window by the workbench, the commands that hand them on waiting); the views of
// "Ansicht" shown instead of the run's picture; the reading cursor on the boiling diagram.

#include "diagram/Diagram.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Views.h"
#include "measured/Analysis.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/Protocol.h"
#include "report/Report.h"
#include "report/SessionFile.h"
#include "simulation/SimulationTypes.h"
#include "simulation/Sweep.h"
#include "work/Workbench.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <optional>

QT_BEGIN_NAMESPACE
class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QProgressDialog;
QT_END_NAMESPACE

namespace velmarin {

class TBlackboard;
class TGradient;
class TNumberEdit;
class TAboutBox;
class TMeasuredDialog;
class TBackgroundJob;

class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    //! Client area below the menu bar [px], which the diagram fills
    static constexpr int ClientWidth = WindowDiagramWidth;
    static constexpr int ClientHeight = WindowDiagramHeight;

    void SetAboutBox(TAboutBox* box) { AboutBox = box; }

    //! The report of the last run, as "In Zwischenablage kopieren" and "Speichern" hand it on.
    QStringList Report() const { return Work.Report(); }
    //! The measured points of the session, which outlive runs and "Neu".
    const TMeasuredPoints& MeasuredPoints() const { return Work.Session().Points(); }
    //! The comparison (and fit) of the points with the run shown is still being computed; the
    //! commands that hand on the result wait for it.
    bool AnalysisPending() const;

    //! The mole-fraction field left last, whose partner the next field entered completes; null
    //! when another field was left since.
    TNumberEdit* LastFractionLeft() const { return EditTable[8]; }

    //! Opens the session file at `path` (the command line's, a recent one): the mask, the
    //! points, the fit's settings and the view, and a run where the inputs are complete. False,
    //! with the reason in the error box, where it cannot be read; the window's work then stays.
    bool OpenSession(const QString& path);
    //! What the window holds as a session file would keep it.
    TSessionFile CurrentSession() const;

protected:
    void showEvent(QShowEvent* event) override;
    //! Work changed since it was last saved or opened is not lost unasked.
    void closeEvent(QCloseEvent* event) override;

private:
    // What the user sees and drives; tests find it by its object name, as a user finds it by
    // its label.
    TNumberEdit* EditT1 = nullptr;
    TNumberEdit* EditT2 = nullptr;
    TNumberEdit* EditHv1 = nullptr;
    TNumberEdit* EditHv2 = nullptr;
    TNumberEdit* EditX1az = nullptr;
    TNumberEdit* EditX2az = nullptr;
    TNumberEdit* EditTaz = nullptr;
    TNumberEdit* EditP0 = nullptr;

    QLabel* PanelK1 = nullptr;
    QLabel* PanelK2 = nullptr;
    QLabel* PanelRs = nullptr;
    QLabel* PanelSp = nullptr;
    QLabel* PanelHv = nullptr;
    QLabel* PanelAz = nullptr;
    QLabel* PanelXaz = nullptr;
    QLabel* PanelTaz = nullptr;
    QLabel* PanelP0 = nullptr;

    QMenu* MenuProgramm = nullptr;
    QAction* MenuOpen = nullptr;
    QAction* MenuSessionSave = nullptr;
    QAction* MenuSessionSaveAs = nullptr;
    QMenu* MenuRecent = nullptr; //!< "Zuletzt geöffnet"
    QMenu* MenuBerechnung = nullptr;
    QMenu* N1 = nullptr;
    QAction* MenuExit = nullptr;
    QAction* MenuNew = nullptr;
    QAction* MenuStart = nullptr;
    QAction* MenuMeasured = nullptr;
    QAction* MenuClipboard = nullptr;
    QAction* MenuSave = nullptr;
    QAction* MenuCopyDiagram = nullptr;
    QAction* MenuSaveDiagram = nullptr;
    QAction* MenuExport = nullptr;
    QAction* MenuPrint = nullptr;
    QAction* MenuProtocolPrint = nullptr;
    QAction* MenuProtocolPdf = nullptr;
    QFileDialog* ProtocolDialog = nullptr;
    //! What is being made beside the window, and the window that offers to cancel it when it
    //! takes longer than half a second: a protocol, a picture to save and a picture to copy,
    //! each apart from the others (a copy never costs a save under way its file).
    struct TBeside
    {
        TBackgroundJob* job = nullptr;
        QProgressDialog* progress = nullptr;
    };
    TBeside ProtocolWork;
    TBeside SaveWork;
    TBeside CopyWork;
    //! The picture of a view with many markers, drawn beside the window.
    TBackgroundJob* ViewJob = nullptr;
    QAction* MenuInfo = nullptr;
    QAction* MenuHelp = nullptr;
    //! "Ansicht": the boiling diagram, the x-y diagram, the activity coefficients.
    QMenu* MenuAnsicht = nullptr;
    QFileDialog* SaveDialog = nullptr;
    QFileDialog* ExportDialog = nullptr;
    QFileDialog* DiagramDialog = nullptr;
    QFileDialog* SessionOpenDialog = nullptr;
    QFileDialog* SessionSaveDialog = nullptr;
    //! The picture's name each view proposes: its own at first, then the one last chosen.
    std::map<TView, QString> DiagramNames{
        {TView::Boiling, QStringLiteral("Siedediagramm")},
        {TView::Equilibrium, QStringLiteral("Gleichgewichtsdiagramm")},
        {TView::Activity, QStringLiteral("Aktivitaetskoeffizienten")}};

    TBlackboard* Blackboard = nullptr;
    TMeasuredDialog* MeasuredDialog = nullptr;

    //! Slots 0 to 7: the fields in tab order; slot 8: the mole fraction left last, or null.
    std::array<TNumberEdit*, 9> EditTable{};

    // Handlers
    void CheckEditValue(TNumberEdit* sender);
    //! A spreadsheet's row or column pasted into `first`: one number for it and each following
    //! field in tab order.
    void FillFromPaste(TNumberEdit* first, const QList<double>& values);
    void EditEnter(TNumberEdit* sender);
    void MenuNewClick();
    void MenuStartClick();
    //! "Starten", also after a session with complete inputs was opened: the fields committed,
    //! the workbench's run shown as it goes, then the keys on the diagram.
    void StartRun();
    //! "Messwerte …": the table of measured points.
    void MenuMeasuredClick();
    void MenuClipboardClick();
    void MenuSaveClick();
    //! "Kurvendaten exportieren …": the curve data as CSV or DAT, by the file's ending.
    void MenuExportClick();
    //! "Diagramm kopieren": the picture for documents on the clipboard.
    void MenuCopyDiagramClick();
    //! "Diagramm speichern …": the picture as PNG (twice the pixels), SVG or PDF, by the ending.
    void MenuSaveDiagramClick();
    //! "Drucken …": Qt's print preview, which leads to the print dialog.
    void MenuPrintClick();
    //! "Protokoll drucken …", "Protokoll als PDF …": the lab protocol of the run.
    void MenuProtocolPrintClick();
    void MenuProtocolPdfClick();
    //! "Protokoll": the head asked for and kept; false where the user cancels.
    bool AskForProtocolHead();
    //! The protocol of the run shown, as a copy for `make`, which runs beside the window;
    //! `then` follows on the window's thread where it succeeded.
    void MakeProtocol(
        std::function<void(const TProtocolSource& source, const std::atomic<bool>& cancel)> make,
        std::function<void()> then);
    //! What the window with "Abbrechen" says while something is made beside the window: its
    //! object name, its text, and the error box's sentence (%1: the reason) where it fails.
    struct TBesideTexts
    {
        const char* name;
        QString waiting;
        QString failed;
    };
    //! `work` beside the window in `lane`, the wait's cursor and (after half a second) its
    //! window shown; `then` follows on the window's thread where it succeeded. What the lane is
    //! still making gives way.
    void RunBeside(TBeside& lane, const TBesideTexts& texts,
                   std::function<void(const std::atomic<bool>&)> work, std::function<void()> then);
    //! What `lane` made is there or given up: the wait's cursor and window go.
    void EndBesideWait(TBeside& lane);
    void ExportCurveData();
    void SaveDiagram();
    //! While a run draws, no command starts and no input reaches the window.
    void SetWindowOff(bool off);
    //! Writes `bytes` to `path` and says where they went (a failure throws, as SaveFile does).
    void SaveAndSay(const QString& path, const QByteArray& bytes);
    void PrintDiagram();
    void MenuInfoClick();
    void MenuExitClick();
    // Sessions
    void CreateSessionCommands();
    void MenuOpenClick();
    void MenuSessionSaveClick();
    void MenuSessionSaveAsClick();
    //! Writes the session to `path`; false, with the reason in the error box, where it fails.
    bool SaveSessionTo(const QString& path);
    //! Asks for a file and saves there; false where the user cancels or the save fails.
    bool SaveSessionAs();
    //! Fills the window from a session read from `path`.
    void ApplySession(const TSessionFile& session, const QString& path);
    //! Whether the work may go (a close, another session opened): unchanged since it was last
    //! saved or opened, saved now, or given up — the user's answer to one question.
    bool MayLeaveSession();
    //! "Zuletzt geöffnet": the last sessions saved or opened, newest first.
    void RememberSession(const QString& path);
    void FillRecentMenu();
    //! The markers of the measured points and the fitted lines, for every picture.
    TDiagramExtras Extras() const;
    //! The view chosen, as a picture for documents.
    TPlot CurrentPlot() const;
    //! The same, once its scaling has worked; where it cannot be laid out (a run that ended in
    //! an error before its scale was known) the error box says why, and it is empty.
    std::optional<TPlot> LaidOutPlot() const;
    //! Shows the view chosen over the run's picture (or the run's picture itself).
    void ShowView();
    //! "Hilfe" (F1).
    void MenuHelpClick();

    void FormCreate();
    //! Tells a screen reader what the diagram of the run shows.
    void DescribeDiagram(const QString& error);
    //! "Neu" and the commands that hand on a run's result, on after a run, off after "Neu".
    void SetResultCommandsEnabled(bool enabled);
    //! While the diagram covers the mask, typing reaches no field.
    void SetMaskCovered(bool covered);
    //! F10 opens the menu bar for the keyboard (a lone Alt does too).
    void OpenMenuBarForKeyboard();
    void CreateMask(QWidget* client);
    void CreateMenu();
    TNumberEdit* CreateField(QWidget* client, int tabOrder, int left, int top, int width);

    TGradient* JvGradientParameter = nullptr;
    TGradient* JvGradientA = nullptr;
    TGradient* JvGradientB = nullptr;
    TGradient* JvGradientKomponenten = nullptr;
    QMenu* MenuErgebnis = nullptr;
    TAboutBox* AboutBox = nullptr;
    //! The work the window shows: the last run, the measured points, the fit and view asked
    //! for, their analysis, the protocol's head and the session file's state.
    TWorkbench Work;
    bool shownOnce_ = false;
};

} // namespace velmarin
