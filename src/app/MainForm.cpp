// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainForm.h"

#include "app/AboutBox.h"
#include "app/Artwork.h"
#include "app/Blackboard.h"
#include "app/CaptionPanel.h"
#include "app/FileDialogs.h"
#include "app/Fonts.h"
#include "app/Gradient.h"
#include "app/HelpWindow.h"
#include "app/MeasuredDialog.h"
#include "app/MessageBoxes.h"
#include "app/NumberEdit.h"
#include "app/Printing.h"
#include "app/WindowHints.h"
#include "app/WindowLook.h"
#include "app/a11y/Accessibility.h"
#include "diagram/DiagramListener.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Overlays.h"
#include "files/SaveFile.h"
#include "inputs/InputFields.h"
#include "inputs/StartChecks.h"
#include "report/CurveData.h"
#include "report/Outlets.h"
#include "report/Report.h"
#include "simulation/MixtureModel.h"
#include "simulation/Sweep.h"
#include "texts/NumberTexts.h"
#include "texts/SpokenTexts.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "texts/WindowTexts.h"
#include "work/BackgroundJob.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace velmarin {

namespace {

//! The "Ansicht" menu's actions, a view each in the order of Views.
constexpr const char* ViewActionNames[] = {"ViewBoiling", "ViewEquilibrium", "ViewActivity",
                                           "ViewLgActivity", "ViewDayPressure"};
static_assert(std::size(ViewActionNames) == std::size(Views), "a name a view");

//! Runs a command; an error it lets through goes to the general error box.
void Guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
    }
}

QLabel* CreatePanel(QWidget* client, const char* name, QRect geometry, const QString& caption,
                    Qt::Alignment horizontal, bool multiLine, const QString& hint = {})
{
    auto* panel = new TCaptionPanel(caption, client);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    panel->setAlignment(horizontal | Qt::AlignVCenter);
    panel->setWordWrap(multiLine);
    panel->setFocusPolicy(Qt::NoFocus);
    panel->setToolTip(hint);
    return panel;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    // The window speaks German whatever the desktop's language: the messages it shares with
    // the batch tool too.
    SetMessageLanguage(TLanguage::German);
    InstallAccessibility();
    PrepareAnnouncements(this);
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Velmarin"));
    // The layout is fixed in pixels: the window keeps its own font, colours and style on
    // every desktop theme, dark ones included.
    setFont(WindowFont());
    setPalette(ClassicPalette());
    setWindowIcon(ProgramIcon());
    // Fixed size: no resizing, no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button)); // button face
    client->setPalette(palette);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    CreateMask(client);
    CreateMenu();
    CreateSessionCommands();
    KeepTheLook(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
    EditT1->setFocus();
}

TMainForm::~TMainForm() = default;

TNumberEdit* TMainForm::CreateField(QWidget* client, int tabOrder, int left, int top, int width)
{
    const TInputFieldSpec& spec = InputFields[std::size_t(tabOrder)];
    auto* field = new TNumberEdit(client);
    field->setObjectName(QLatin1String(spec.name));
    field->setGeometry(left, top, width, 21);
    field->SetLimits(spec.minValue, spec.maxValue);
    field->SetHasMinValue(spec.minValueAtStart);
    field->SetTabOrder(tabOrder);
    field->setAccessibleName(QString::fromUtf8(spec.spokenName));
    field->setAccessibleDescription(FieldLimitsText(spec.minValue, spec.maxValue));
    connect(field, &TNumberEdit::Entered, this,
            [this](TNumberEdit* sender) { Guarded([&] { EditEnter(sender); }); });
    if (!spec.minValueAtStart)
        connect(field, &TNumberEdit::Left, this,
                [this](TNumberEdit* sender) { Guarded([&] { CheckEditValue(sender); }); });
    // The work holds what the field reads, typed or set, at every change.
    connect(field, &QLineEdit::textChanged, this,
            [this, field] { Work.SetInput(std::size_t(field->TabOrder()), field->Held()); });
    connect(field, &TNumberEdit::SeveralNumbersPasted, this, &TMainForm::FillFromPaste);
    connect(field, &TNumberEdit::PasteDone, this,
            [this](const QString& said) { Announce(this, said); });
    return field;
}

void TMainForm::FillFromPaste(TNumberEdit* first, const QList<double>& values)
{
    if (first->IsCovered() || !first->hasFocus())
        return;
    // As if typed: each field entered (completing a mole fraction's partner), filled, and left
    // for the next one with its exit handler; the focus ends where Tab would take it.
    std::size_t k = std::size_t(first->TabOrder());
    {
        const TQuietFields quiet; // a screen reader hears the result, said below
        for (const double value : values) {
            if (k >= 8)
                break;
            EditTable[k]->setFocus(Qt::TabFocusReason);
            EditTable[k]->SetValue(value);
            ++k;
        }
    }
    const std::size_t filled = k - std::size_t(first->TabOrder());
    EditTable[k % 8]->setFocus(Qt::TabFocusReason);
    Announce(this, FieldsFilledText(int(filled)));
}

void TMainForm::CreateMask(QWidget* client)
{
    const QColor buttonFace = client->palette().color(QPalette::Button);
    const QColor white(255, 255, 255);
    // Drawn in this order, a later one over an earlier one where they overlap.
    JvGradientParameter = new TGradient(Qt::Horizontal, buttonFace, white, client);
    JvGradientParameter->setGeometry(0, 58, 217, 298);
    JvGradientA = new TGradient(Qt::Vertical, QColor(192, 220, 192), buttonFace, client);
    JvGradientA->setGeometry(216, 58, 189, 298);
    JvGradientB = new TGradient(Qt::Vertical, QColor(166, 202, 240), buttonFace, client);
    JvGradientB->setGeometry(404, 58, 189, 298);
    JvGradientKomponenten = new TGradient(Qt::Vertical, buttonFace, white, client);
    JvGradientKomponenten->setGeometry(216, 0, 377, 59);

    const auto left = Qt::AlignLeft;
    const auto centre = Qt::AlignHCenter;
    // The captions the report repeats come from the report.
    const TReportTexts captions;
    PanelK1 = CreatePanel(client, "PanelK1", {216, 0, 189, 59}, captions.CaptionK1, centre, false);
    PanelK2 = CreatePanel(client, "PanelK2", {404, 0, 189, 59}, captions.CaptionK2, centre, false);
    PanelRs = CreatePanel(client, "PanelRs", {24, 60, 81, 117}, captions.CaptionRs, left, true);
    PanelSp = CreatePanel(client, "PanelSp", {112, 60, 105, 59}, "Siedepunkt  [ °C ]", left, true,
                          "a = p0 * exp(b/T)");
    PanelHv = CreatePanel(client, "PanelHv", {112, 118, 105, 59},
                          "Verdampfungs - enthalpie  [ kJ/mol ]  ", left, true, "b = Hv / R");
    PanelAz = CreatePanel(client, "PanelAz", {24, 178, 81, 117}, captions.CaptionAz, left, true);
    PanelXaz =
        CreatePanel(client, "PanelXaz", {112, 178, 105, 59}, "Molenbruch  [ - ]", left, true);
    PanelTaz =
        CreatePanel(client, "PanelTaz", {112, 236, 105, 59}, "Siedepunkt  [ °C ]", left, true);
    PanelP0 =
        CreatePanel(client, "PanelP0", {0, 296, 217, 59}, "Außendruck  [ mbar ]", centre, true);

    // Left, top and width of each field of the table, in tab order.
    constexpr int Places[][3] = {{270, 80, 80},  {458, 80, 80},  {270, 138, 80}, {458, 138, 80},
                                 {270, 198, 80}, {458, 198, 80}, {364, 256, 81}, {364, 316, 81}};
    static_assert(std::size(Places) == InputFields.size());
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        EditTable[k] = CreateField(client, int(k), Places[k][0], Places[k][1], Places[k][2]);
        if (k > 0)
            setTabOrder(EditTable[k - 1], EditTable[k]);
    }
    EditT1 = EditTable[0];
    EditT2 = EditTable[1];
    EditHv1 = EditTable[2];
    EditHv2 = EditTable[3];
    EditX1az = EditTable[4];
    EditX2az = EditTable[5];
    EditTaz = EditTable[6];
    EditP0 = EditTable[7];

    Blackboard = new TBlackboard(client);
    Blackboard->setObjectName(QStringLiteral("Blackboard"));
    // After a run the diagram has the keyboard: a screen reader then speaks its name and
    // description, and no covered field swallows keys unseen.
    Blackboard->setFocusPolicy(Qt::StrongFocus);
}

void TMainForm::CreateMenu()
{
    auto item = [this](QMenu* menu, const char* name, const QString& caption, int image,
                       const char* shortcut, bool enabled, void (TMainForm::*handler)()) {
        QAction* action = menu->addAction(QIcon(MenuImage(image)), caption);
        action->setObjectName(QLatin1String(name));
        if (shortcut)
            action->setShortcut(QKeySequence(QLatin1String(shortcut)));
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
                [this, handler] { Guarded([&] { (this->*handler)(); }); });
        return action;
    };
    QMenuBar* bar = menuBar();
    MenuProgramm = bar->addMenu(QStringLiteral("Programm"));
    MenuProgramm->setObjectName(QStringLiteral("MenuProgramm"));
    // The student's work as one file, before "Beenden", which stays last.
    MenuOpen = item(MenuProgramm, "MenuOpen", "Öffnen …", -1, "Ctrl+O", true,
                    &TMainForm::MenuOpenClick);
    MenuSessionSave = item(MenuProgramm, "MenuSessionSave", "Sitzung speichern", -1, nullptr, true,
                           &TMainForm::MenuSessionSaveClick);
    MenuSessionSaveAs = item(MenuProgramm, "MenuSessionSaveAs", "Sitzung speichern unter …", -1,
                             nullptr, true, &TMainForm::MenuSessionSaveAsClick);
    MenuRecent = MenuProgramm->addMenu(QStringLiteral("Zuletzt geöffnet"));
    MenuRecent->setObjectName(QStringLiteral("MenuRecent"));
    MenuProgramm->addSeparator();
    MenuExit =
        item(MenuProgramm, "MenuExit", "Beenden", 0, nullptr, true, &TMainForm::MenuExitClick);
    MenuBerechnung = bar->addMenu(QStringLiteral("Berechnung"));
    MenuBerechnung->setObjectName(QStringLiteral("MenuBerechnung"));
    MenuNew = item(MenuBerechnung, "MenuNew", "Neu", 1, "Ctrl+N", false, &TMainForm::MenuNewClick);
    MenuStart =
        item(MenuBerechnung, "MenuStart", "Starten", 2, "Ctrl+B", true, &TMainForm::MenuStartClick);
    MenuMeasured = item(MenuBerechnung, "MenuMeasured", "Messwerte …", -1, nullptr, true,
                        &TMainForm::MenuMeasuredClick);
    MenuErgebnis = bar->addMenu(QStringLiteral("Ergebnis"));
    MenuErgebnis->setObjectName(QStringLiteral("MenuErgebnis"));
    MenuClipboard = item(MenuErgebnis, "MenuClipboard", "In Zwischenablage kopieren", 3, "Ctrl+C",
                         false, &TMainForm::MenuClipboardClick);
    MenuSave =
        item(MenuErgebnis, "MenuSave", "Speichern", 4, "Ctrl+S", false, &TMainForm::MenuSaveClick);
    // Beside the report, for lab reports: the picture, the curve data, a print.
    MenuCopyDiagram = item(MenuErgebnis, "MenuCopyDiagram", "Diagramm kopieren", -1, nullptr, false,
                           &TMainForm::MenuCopyDiagramClick);
    MenuSaveDiagram = item(MenuErgebnis, "MenuSaveDiagram", "Diagramm speichern …", -1, nullptr,
                           false, &TMainForm::MenuSaveDiagramClick);
    MenuExport = item(MenuErgebnis, "MenuExport", "Kurvendaten exportieren …", -1, nullptr, false,
                      &TMainForm::MenuExportClick);
    MenuPrint = item(MenuErgebnis, "MenuPrint", "Drucken …", -1, "Ctrl+P", false,
                     &TMainForm::MenuPrintClick);
    // The lab protocol: inputs, coefficients, diagrams and points on A4 pages.
    MenuProtocolPrint = item(MenuErgebnis, "MenuProtocolPrint", "Protokoll drucken …", -1, nullptr,
                             false, &TMainForm::MenuProtocolPrintClick);
    MenuProtocolPdf = item(MenuErgebnis, "MenuProtocolPdf", "Protokoll als PDF …", -1, nullptr,
                           false, &TMainForm::MenuProtocolPdfClick);
    // Beside the run's picture, on demand: the other views of the same run.
    MenuAnsicht = bar->addMenu(QStringLiteral("Ansicht"));
    MenuAnsicht->setObjectName(QStringLiteral("MenuAnsicht"));
    auto* views = new QActionGroup(this);
    const TView(&order)[std::size(Views)] = Views;
    const auto& names = ViewActionNames;
    for (std::size_t k = 0; k < std::size(order); ++k) {
        QAction* a = MenuAnsicht->addAction(ViewCaption(order[k]));
        a->setObjectName(QLatin1String(names[k]));
        a->setCheckable(true);
        a->setChecked(k == 0);
        views->addAction(a);
        const TView view = order[k];
        connect(a, &QAction::triggered, this, [this, view] { Work.SetView(view); });
    }
    // Beside every view, on demand: the ideal mixture (Raoult's law) to judge the model by.
    MenuAnsicht->addSeparator();
    QAction* ideal = MenuAnsicht->addAction(QStringLiteral("Ideale Mischung (Raoult)"));
    ideal->setObjectName(QStringLiteral("ViewIdeal"));
    ideal->setCheckable(true);
    connect(ideal, &QAction::triggered, this, [this](bool on) { Work.SetIdeal(on); });
    connect(&Work, &TWorkbench::idealChanged, this, [this, ideal](bool on) {
        ideal->setChecked(on);
        Blackboard->SetExtras(Extras());
        Guarded([this] { ShowView(); });
    });
    N1 = bar->addMenu(QStringLiteral("  ? "));
    SetSpokenName(N1->menuAction(), QStringLiteral("Hilfe"));
    N1->setObjectName(QStringLiteral("N1"));
    MenuHelp = item(N1, "MenuHelp", "Hilfe", -1, "F1", true, &TMainForm::MenuHelpClick);
    MenuInfo = item(N1, "MenuInfo", "Info", 5, nullptr, true, &TMainForm::MenuInfoClick);

    const QList<QKeySequence> keys = {MenuNew->shortcut(), MenuStart->shortcut(),
                                      MenuClipboard->shortcut(), MenuSave->shortcut(),
                                      MenuPrint->shortcut()};
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        EditTable[k]->SetMenuShortcuts(keys);

    auto* f10 = new QAction(this);
    f10->setShortcut(Qt::Key_F10);
    f10->setShortcutContext(Qt::WindowShortcut);
    connect(f10, &QAction::triggered, this, &TMainForm::OpenMenuBarForKeyboard);
    addAction(f10);

    SaveDialog = CreateSaveDialog(this, "SaveDialog", QString(), {{"Textdatei (*.txt)", "txt"}},
                                  QStringLiteral("Velmarin"));
    DiagramDialog = CreateSaveDialog(this, "DiagramDialog", QStringLiteral("Diagramm speichern"),
                                     {{"PNG-Bild (*.png)", "png"},
                                      {"SVG-Vektorgrafik (*.svg)", "svg"},
                                      {"PDF-Dokument (*.pdf)", "pdf"}},
                                     QStringLiteral("Siedediagramm"));
    ProtocolDialog = CreateSaveDialog(this, "ProtocolDialog",
                                      QStringLiteral("Protokoll als PDF speichern"),
                                      {{"PDF-Dokument (*.pdf)", "pdf"}},
                                      QStringLiteral("Protokoll"));
    MeasuredDialog = new TMeasuredDialog(Work, this);
    ProtocolWork.job = new TBackgroundJob(this);
    SaveWork.job = new TBackgroundJob(this);
    CopyWork.job = new TBackgroundJob(this);
    ViewJob = new TBackgroundJob(this);
    // What shows the analysis follows it; the commands that wait for it show the wait.
    connect(&Work, &TWorkbench::analysed, this, [this] {
        Blackboard->SetExtras(Extras());
        ShowView();
    });
    connect(&Work, &TWorkbench::runCleared, this, [this] {
        ViewJob->Cancel();
        Blackboard->SetReader({});
        Blackboard->hide();
        Blackboard->setAccessibleName(QString());
        Blackboard->setAccessibleDescription(QString());
        SetMaskCovered(false);
        SetResultCommandsEnabled(false);
        MenuStart->setEnabled(true);
        EditT1->setFocus();
    });
    connect(&Work, &TWorkbench::viewChanged, this, [this](TView view) {
        const char* name = ViewActionNames[std::find(std::begin(Views), std::end(Views), view) -
                                           std::begin(Views)];
        if (auto* a = MenuAnsicht->findChild<QAction*>(QLatin1String(name)))
            a->setChecked(true);
        Guarded([this] { ShowView(); });
    });
    // A session opened: each field shows what it holds, and holds what it shows (clamped).
    connect(&Work, &TWorkbench::inputsChanged, this, [this] {
        for (std::size_t k = 0; k < InputFields.size(); ++k) {
            EditTable[k]->SetValue(Work.Inputs()[k].value_or(0));
            Work.SetInput(k, EditTable[k]->Held());
        }
    });
    connect(&Work, &TWorkbench::waitingChanged, this, [](bool waiting) {
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        else
            QGuiApplication::restoreOverrideCursor();
    });
    ExportDialog = CreateSaveDialog(this, "ExportDialog",
                                    QStringLiteral("Kurvendaten exportieren"),
                                    {{"CSV für Tabellenkalkulationen (*.csv)", "csv"},
                                     {"Daten für gnuplot, Python, Origin (*.dat)", "dat"}},
                                    QStringLiteral("Velmarin"));
}

void TMainForm::FormCreate()
{
    Blackboard->setGeometry(0, 0, ClientWidth, ClientHeight);
    Blackboard->hide();
    SetUpWindowDiagram(Blackboard->Diagram());
    EditTable[8] = nullptr;
}

void TMainForm::showEvent(QShowEvent* event)
{
    if (!shownOnce_) {
        shownOnce_ = true;
        CentreOnScreen(this);
        SetFixedSizeWindowHints(this);
    }
    QMainWindow::showEvent(event);
}

void TMainForm::SetResultCommandsEnabled(bool enabled)
{
    for (QAction* a : {MenuNew, MenuClipboard, MenuSave, MenuCopyDiagram, MenuSaveDiagram,
                       MenuExport, MenuPrint, MenuProtocolPrint, MenuProtocolPdf})
        a->setEnabled(enabled);
}

void TMainForm::SetMaskCovered(bool covered)
{
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        EditTable[k]->SetCovered(covered);
    // Hidden under the diagram, the mask leaves the tab chain and is not showing to assistive
    // technology; the picture is the diagram's either way.
    for (QWidget* part : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part != Blackboard)
            part->setVisible(!covered);
}

void TMainForm::OpenMenuBarForKeyboard()
{
    // As a lone Alt does: the menu bar takes the keys with its first entry marked, and a screen
    // reader speaks each entry the arrows reach; Down or Enter opens a menu, Escape leaves.
    // The menu bar sees a lone Alt as its key's override followed by its release.
    QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &altUp);
}

void TMainForm::CheckEditValue(TNumberEdit* sender)
{
    sender->SetHasMinValue(!sender->IsEmpty());
    const bool fraction = InputFields[std::size_t(sender->TabOrder())].partner >= 0;
    EditTable[8] = fraction ? sender : nullptr;
}

void TMainForm::EditEnter(TNumberEdit*)
{
    TNumberEdit* fraction = EditTable[8];
    if (!fraction || fraction->IsEmpty())
        return;
    const double v = fraction->Value();
    if (!(fraction->MinValue() <= v && v <= fraction->MaxValue()))
        return;
    TNumberEdit* partner =
        EditTable[std::size_t(InputFields[std::size_t(fraction->TabOrder())].partner)];
    partner->SetHasMinValue(true);
    partner->SetValue(1 - fraction->Value());
}

void TMainForm::MenuStartClick()
{
    StartRun();
}

void TMainForm::StartRun()
{
    // Moving the focus commits the field being edited and completes the mole fractions.
    EditT2->setFocus();
    EditT1->setFocus();
    // The checks passed: the window is off while the run draws.
    const auto begin = [this] {
        Blackboard->SetExtras({});      // until this run's frame places them
        Blackboard->SetViewPicture({}); // the run draws its picture
        MenuStart->setEnabled(false);
        SetWindowOff(true);
        // The diagram is drawn at the screen's device pixels, shown one to one: a window moved
        // to a screen of another ratio draws at that ratio from its next run on.
        const double ratio = Blackboard->devicePixelRatioF();
        if (Blackboard->Bitmap().Ratio() != ratio)
            SetUpWindowDiagram(Blackboard->Diagram(), ratio);
    };
    const auto show = [this] {
        Blackboard->show();
        Blackboard->raise();
        SetMaskCovered(true);
    };
    const TRunEnd end = Work.Run({Blackboard->Diagram(), begin, show, [](double x) {
                                      return AskGoOnAfterFailedPoint(FailedPointMessage(x));
                                  }});
    if (end.refusal) {
        if (end.refusal->Field >= 0)
            EditTable[std::size_t(end.refusal->Field)]->setFocus();
        ShowInformation(end.refusal->Message);
        return;
    }
    // Input that arrived while the window was off is dropped, not delivered afterwards.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    SetWindowOff(false);
    // Disabling took the focus away. The diagram takes it where the run drew one; no field's
    // handlers run.
    if (Blackboard->isVisible())
        Blackboard->setFocus(Qt::ActiveWindowFocusReason);
    else
        EditT1->setFocus(Qt::ActiveWindowFocusReason);
    SetResultCommandsEnabled(true);
    if (!Work.Session().RunError().isEmpty())
        ShowGeneralError(Work.Session().RunError());
}

void TMainForm::SetWindowOff(bool off)
{
    // The window's own parts, not the window: disabling it disabled every hidden dialog it owns
    // too, and a screen reader got some 600 state changes of widgets nobody sees a run. The menu
    // bar off takes every menu command's key with it; the form's own actions go off as well.
    menuBar()->setEnabled(!off);
    centralWidget()->setEnabled(!off);
    for (QAction* a : actions())
        if (off) {
            a->setProperty("velmarinOnBeforeRun", a->isEnabled());
            a->setEnabled(false);
        } else if (a->property("velmarinOnBeforeRun").toBool()) {
            a->setEnabled(true);
        }
}

bool TMainForm::AnalysisPending() const
{
    return Work.AnalysisPending();
}

TPlot TMainForm::CurrentPlot() const
{
    return ViewPlot(Work.Session().View(), Work.Session().Inputs(), Work.Session().State(),
                    Extras());
}

std::optional<TPlot> TMainForm::LaidOutPlot() const
{
    try {
        TPlot plot = CurrentPlot();
        PlotGraph(plot); // the scaling, where a run that ended in an error can fail
        return plot;
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void TMainForm::ShowView()
{
    if (!Work.Session().HasRun())
        return;
    // The reading cursor belongs to the boiling diagram of a run whose model stands.
    Blackboard->SetReader({});
    if (Work.Session().View() == TView::Boiling && Blackboard->isVisible() &&
        Work.Session().RunError().isEmpty()) {
        if (const auto model = ModelOf(Work.Session().Inputs())) {
            auto reader = [](const TMixtureModel& m, const QString& coefficients) {
                return [m, coefficients](double x, std::optional<double> T) {
                    TReading r = ReadDiagram(m, x, T);
                    r.coefficients = coefficients;
                    return r;
                };
            };
            // With fitted lines shown the cursor reads them, and says so; A switches.
            if (const auto fitted = Extras().Fitted)
                Blackboard->SetReader(reader(*model, AzeotropeCoefficientsName()),
                                      reader(WithCoefficients(*model, fitted->A12, fitted->A21),
                                             FittedCoefficientsName()));
            else
                Blackboard->SetReader(reader(*model, QString()));
        }
    }
    // A view picture still being drawn for an earlier state is not wanted any more.
    ViewJob->Cancel();
    QImage view;
    if (Work.Session().View() != TView::Boiling) {
        // A run that ended before its scale was known has no view to lay out: the run's own
        // picture stands, and its error box has said why.
        std::optional<TPlot> plot;
        try {
            plot = CurrentPlot();
        } catch (const std::exception&) {
        }
        const double ratio = Blackboard->devicePixelRatioF();
        if (plot && plot->markers.size() > MarkersPaintedAtOnce) {
            // Thousands of markers take longer than a blink: drawn beside the window, the
            // picture shown so far stays until the view's is there.
            auto image = std::make_shared<QImage>();
            ViewJob->Start(
                [plot = std::move(*plot), ratio, image](const std::atomic<bool>& cancel) {
                    *image = PlotImage(plot, ratio, false, &cancel);
                },
                [this, image](const QString& error) {
                    if (error.isEmpty())
                        Blackboard->SetViewPicture(*image);
                });
            DescribeDiagram(Work.Session().RunError());
            return;
        }
        try {
            if (plot)
                view = PlotImage(*plot, ratio, false);
        } catch (const std::exception&) {
        }
    }
    Blackboard->SetViewPicture(view);
    DescribeDiagram(Work.Session().RunError());
}

TDiagramExtras TMainForm::Extras() const
{
    return OutletExtras(Work.Session().Outlets());
}

void TMainForm::MenuMeasuredClick()
{
    MeasuredDialog->SetCalibration(Work.Calibration());
    MeasuredDialog->SetDay(Work.Session().Day());
    MeasuredDialog->SetIdeal(Work.Session().Ideal());
    MeasuredDialog->SetPoints(Work.Session().Points());
    MeasuredDialog->SetFitWanted(Work.Session().FitWanted());
    MeasuredDialog->SetFitSettings(Work.Session().FitSettings());
    MeasuredDialog->SetConsistencyWanted(Work.Session().ConsistencyWanted());
    MeasuredDialog->SetRun(
        Work.Session().HasRun() ? std::optional<TInputData>(Work.Session().Inputs()) : std::nullopt,
        FrameRange(Blackboard->Graph()));
    if (MeasuredDialog->exec() == QDialog::Accepted) {
        Work.SetCalibration(MeasuredDialog->Calibration());
        Work.Session().SetDay(MeasuredDialog->Day());
        Work.Session().SetPoints(MeasuredDialog->Points());
        Work.Session().SetFit(MeasuredDialog->FitWanted(), MeasuredDialog->FitSettings());
        Work.Session().SetConsistencyWanted(MeasuredDialog->ConsistencyWanted());
    }
    // What the dialog computed for these very points and this run is not computed again.
    Work.EndDraft();
}

void TMainForm::DescribeDiagram(const QString& error)
{
    if (!Blackboard->isVisible()) // the run ended before it drew anything
        return;
    TDiagramFacts facts;
    facts.T1 = EditT1->text();
    facts.T2 = EditT2->text();
    facts.X2az = EditX2az->text();
    facts.Taz = EditTaz->text();
    facts.YMin = GeneralNumberText(Blackboard->Graph().YMin);
    facts.YMax = GeneralNumberText(Blackboard->Graph().YMax);
    const bool stopped = Work.Session().Summary().Stopped;
    facts.Gaps = RunGapsSentence(Work.Session().State().Points, stopped);
    facts.Error = error;
    facts.Measured = MeasuredSpokenSummary(Work.Session().Comparison().summary);
    const TView view = Work.Session().View();
    Blackboard->setAccessibleName(view == TView::Boiling ? QString::fromLatin1(DiagramName)
                                                         : ViewCaption(view));
    // Every curve and marker set the legend names, with its key numbers.
    const QString drawn =
        DrawnText(DrawnFacts(view, Work.Session().Inputs(), Work.Session().MeasuredPoints(),
                             Work.Session().Fit(), Work.Session().Ideal()));
    Blackboard->setAccessibleDescription(
        (view == TView::Boiling
             ? DiagramDescription(facts)
             : ViewDescription(view, Work.Session().Inputs(), Work.Session().State(), stopped,
                               Work.Session().Day().pressure)) +
        drawn);
}

void TMainForm::MenuNewClick()
{
    Work.ClearRun();
}

void TMainForm::MenuClipboardClick()
{
    Work.WhenAnalysed([this] { QGuiApplication::clipboard()->setText(ReportText(Work.Report())); });
}

void TMainForm::MenuSaveClick()
{
    Work.WhenAnalysed([this] {
        // A FIFO nobody reads, or a reader that takes nothing, must not freeze the window.
        // The report's dialog keeps the platform's title and its own folder.
        if (const auto path = ChooseFile(SaveDialog, QString(), false))
            SaveAndSay(*path, ReportBytes(Work.Report()));
    });
}

void TMainForm::MenuExportClick()
{
    Work.WhenAnalysed([this] { ExportCurveData(); });
}

void TMainForm::ExportCurveData()
{
    const auto path = ChooseFile(ExportDialog);
    if (!path)
        return;
    // The file's ending decides; a name without one takes the chosen type's.
    const bool dat =
        QFileInfo(*path).suffix().compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
    const TRunOutlets outlets = Work.Session().Outlets();
    SaveAndSay(*path, dat ? OutletDat(outlets) : OutletCsv(outlets));
}

void TMainForm::MenuCopyDiagramClick()
{
    Work.WhenAnalysed([this] {
        const auto plot = LaidOutPlot();
        if (!plot)
            return;
        // Sharp wherever it is pasted: vector graphics for office programs that take them, and
        // twice the pixels at 192 dpi, which they place at the picture's own size. Made beside
        // the window: thousands of markers take a while.
        struct TCopied
        {
            QImage image;
            QByteArray png, svg;
        };
        auto copied = std::make_shared<TCopied>();
        RunBeside(
            CopyWork, {"DiagramProgress", DiagramCopyWaitText(), DiagramCopyFailedText()},
            [plot = *plot, copied](const std::atomic<bool>&) {
                copied->image = PlotImage(plot, 2);
                copied->image.setDotsPerMeterX(DotsPerMetre(2));
                copied->image.setDotsPerMeterY(DotsPerMetre(2));
                copied->png = PlotPng(plot, 2);
                copied->svg = PlotSvg(plot);
            },
            [copied] {
                auto* data = new QMimeData;
                data->setImageData(copied->image);
                data->setData(QStringLiteral("image/png"), copied->png);
                data->setData(QStringLiteral("image/svg+xml"), copied->svg);
                QGuiApplication::clipboard()->setMimeData(data);
            });
    });
}

void TMainForm::MenuSaveDiagramClick()
{
    Work.WhenAnalysed([this] { SaveDiagram(); });
}

void TMainForm::SaveDiagram()
{
    const auto plot = LaidOutPlot();
    if (!plot)
        return;
    const TView view = Work.Session().View();
    const auto path = ChooseFile(DiagramDialog, DiagramNames[view]);
    if (!path)
        return;
    DiagramNames[view] = QFileInfo(*path).fileName();
    const QString suffix = QFileInfo(*path).suffix().toLower();
    // Made beside the window (thousands of markers take a while), saved from the window.
    auto bytes = std::make_shared<QByteArray>();
    RunBeside(
        SaveWork, {"DiagramProgress", DiagramSaveWaitText(), DiagramSaveFailedText()},
        [plot = *plot, suffix, bytes](const std::atomic<bool>&) {
            *bytes = suffix == QLatin1String("svg")   ? PlotSvg(plot)
                     : suffix == QLatin1String("pdf") ? PlotPdf(plot)
                                                      : PlotPng(plot, 2);
        },
        [this, path = *path, bytes] { SaveAndSay(path, *bytes); });
}

void TMainForm::SaveAndSay(const QString& path, const QByteArray& bytes)
{
    SaveFile(path, bytes, Waiting::Refused);
    Announce(this, SavedToText(path));
}

void TMainForm::MenuPrintClick()
{
    Work.WhenAnalysed([this] { PrintDiagram(); });
}

void TMainForm::PrintDiagram()
{
    // Laid out before the preview opens: its painting must not fail inside Qt's dialog.
    const auto plot = LaidOutPlot();
    if (!plot)
        return;
    PreviewAndPrint(this, *plot);
}

void TMainForm::MenuHelpClick()
{
    ShowHelp(this);
}

void TMainForm::MenuInfoClick()
{
    if (AboutBox)
        AboutBox->exec();
}

void TMainForm::MenuExitClick()
{
    close();
}

} // namespace velmarin
