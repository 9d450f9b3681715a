// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasuredDialog.h"

#include "app/CalibrationDialog.h"
#include "app/DialogCommands.h"
#include "app/FileDialogs.h"
#include "app/FocusFramed.h"
#include "app/Fonts.h"
#include "app/MeasuredTable.h"
#include "app/MessageBoxes.h"
#include "app/ReadOnlyText.h"
#include "app/WindowHints.h"
#include "app/WindowLook.h"
#include "app/a11y/Accessibility.h"
#include "files/SaveFile.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"
#include "texts/ConsistencyTexts.h"
#include "texts/NumberTexts.h"
#include "texts/SpokenTexts.h"
#include "texts/WindowTexts.h"
#include "work/Workbench.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <utility>

namespace velmarin {

namespace {

//! The table of points; empty, it says how points come in.
class TPointsView : public TFocusFramedTable
{
public:
    using TFocusFramedTable::TFocusFramedTable;

protected:
    void PaintOver(QPainter& painter) override
    {
        if (!model() || model()->rowCount() > 0)
            return;
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(6, 6, -6, -6),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, NoPointsYetText());
    }
};

//! The summary's parts one to a line: read line by line, no "·" to be spoken.
QString OnePartALine(QString text)
{
    // For example "a · b · c" becomes three lines. The text is taken by value because replace
    // works in place.
    return text.replace(QStringLiteral(" · "), QStringLiteral("\n"));
}

} // namespace

TMeasuredDialog::TMeasuredDialog(TWorkbench& work, QWidget* parent)
    : TEditingDialog(parent), Work(work)
{
    setObjectName(QStringLiteral("MeasuredDialog"));
    setWindowTitle(QStringLiteral("Messwerte"));
    setFont(WindowFont());
    setPalette(ClassicPalette());
    setSizeGripEnabled(true);

    CreateTable();
    QVBoxLayout* rowButtons = CreateRowButtons();
    CreateFitControls(rowButtons);
    CreateDayControls(rowButtons);
    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(Table, 1);
    tableRow->addLayout(rowButtons);

    // The summary and the fit can be read again at any time, with Tab and the arrows.
    Summary = new TReadOnlyText("MeasuredSummary", QStringLiteral("Zusammenfassung"), this);
    FitResult = new TReadOnlyText("FitResult", QStringLiteral("Anpassung"), this);
    ConsistencyResult = new TReadOnlyText("ConsistencyResult", QStringLiteral("Konsistenz"), this);
    ConsistencyResult->setVisible(false);
    Message = CreateMessageLabel("MeasuredMessage");
    PrepareAnnouncements(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tableRow, 1);
    layout->addWidget(Summary);
    layout->addWidget(FitResult);
    layout->addWidget(ConsistencyResult);
    layout->addWidget(Message);
    layout->addLayout(CreateDialogButtons());

    CreateFileDialogs();
    CreateRunner();
    KeepTheLook(this);
    // Room for every column with its note where the screen has it (the fitted deviations
    // included); never beyond the screen.
    ResizeWithinScreen(this, QSize(1140, 480));
    DescribeTipsInWords(this);
    Refresh();
}

void TMeasuredDialog::CreateTable()
{
    Model = new TMeasuredTableModel(this);
    Table = new TPointsView(this);
    Table->setObjectName(QStringLiteral("MeasuredTable"));
    Table->setAccessibleName(QStringLiteral("Messwerte"));
    Table->setModel(Model);
    // As in a spreadsheet: what is typed on a cell starts its edit.
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // The deviations against the fitted model show once a fit stands beside them.
    const auto fittedColumns = [this] {
        for (int column : {ColumnDTFitted, ColumnDyFitted})
            Table->setColumnHidden(column, !Model->Fitted());
    };
    fittedColumns();
    connect(Model, &QAbstractItemModel::headerDataChanged, this, fittedColumns);
    auto* cells = new TMeasuredCellDelegate(Table);
    Table->setItemDelegate(cells);
    // Never a silent change: a refused text leaves the cell as it was, and the dialog says why.
    connect(cells, &TMeasuredCellDelegate::Refused, this,
            [this](int row, int column, const QString& reason) {
                Say(CellRefusedText(row + 1, ColumnTitle(column), reason));
            });
    connect(cells, &TMeasuredCellDelegate::Taken, this, [this] { Message->clear(); });
    // A point switched on or off is said first, then what it made of the comparison and fit.
    connect(Model, &TMeasuredTableModel::UseSwitched, this,
            [this](int row, bool used) { switched_ = UseSwitchedText(row + 1, used); });
    connect(Model, &TMeasuredTableModel::PointsChanged, this, &TMeasuredDialog::Refresh);
    // Pasted or loaded rows in a table that had none: the keys start at the first of them. A
    // table rebuilt (an undo, a redo, a load) keeps the keys on the cell they were on where it
    // is still there, so that a listener hears that cell's new state, not the first cell's.
    connect(Model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        const QModelIndex at = Table->currentIndex();
        keptCell_ = at.isValid() ? QPoint(at.column(), at.row()) : QPoint(-1, -1);
    });
    connect(Model, &TMeasuredTableModel::PointsChanged, this, [this] {
        if (Table->currentIndex().isValid() || Model->rowCount() == 0)
            return;
        const QPoint kept = std::exchange(keptCell_, QPoint(-1, -1));
        if (kept.y() >= 0 && kept.y() < Model->rowCount() && !Table->isColumnHidden(kept.x()))
            GoToCell(kept.y(), kept.x());
        else
            GoToCell(0, ColumnX);
    });
    // After an edit the screen reader is back on the cell, not on the table as a whole.
    connect(cells, &QAbstractItemDelegate::closeEditor, this,
            [this] { QTimer::singleShot(0, this, [this] { AnnounceCurrentCell(); }); });

    // Room for a number of the locale's form beneath each heading; compact rows.
    QHeaderView* header = Table->horizontalHeader();
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("-273,15 ")) + 12);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    Table->setTabKeyNavigation(false); // Tab leaves the table for the buttons

    // Strg+V puts points into the table from anywhere in the dialog (after "Leeren" the keys are
    // on a button); a field being edited keeps it for its own text.
    AddPasteKey(this, [this](const QString& text) { PasteBlock(text); });
    auto* clear = new QAction(Table);
    clear->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, this, &TMeasuredDialog::ClearCells);
    Table->addAction(clear);

    // Strg+Z and Strg+Umschalt+Z take back and bring back every change of the points; a field
    // being edited keeps them for its own text.
    // From wherever the keys are: what was taken back is said once, first, with what it made of
    // the comparison and fit where those are being computed anew.
    AddUndoKeys(this, Model, [this](const QString& text) { Say(text); });
}

QVBoxLayout* TMeasuredDialog::CreateRowButtons()
{
    auto* rowButtons = new QVBoxLayout;
    connect(DialogButton("AddRow", QStringLiteral("Zeile &hinzufügen"), rowButtons, this),
            &QPushButton::clicked, this, [this] {
                Model->AppendRows({{}});
                GoToCell(Model->rowCount() - 1, ColumnX);
                Table->setFocus();
            });
    connect(DialogButton("RemoveRows", QStringLiteral("Zeilen e&ntfernen"), rowButtons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::RemoveRows);
    connect(DialogButton("SortByX", QStringLiteral("Nach &x sortieren"), rowButtons, this),
            &QPushButton::clicked, Model, &TMeasuredTableModel::SortByX);
    connect(DialogButton("PasteRows", QStringLiteral("&Einfügen"), rowButtons, this),
            &QPushButton::clicked, this,
            [this] { PasteBlock(QGuiApplication::clipboard()->text()); });
    // The refractometer's standards, by which points given by n_D get their compositions.
    connect(DialogButton("CalibrationButton", QStringLiteral("&Kalibrierung …"), rowButtons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::EditCalibration);
    rowButtons->addSpacing(12);
    return rowButtons;
}

void TMeasuredDialog::CreateFitControls(QVBoxLayout* column)
{
    // A check box, so that the fit's state shows and a screen reader says it: on, the fit
    // follows every change of the points and settings.
    FitCoefficients = new QCheckBox(QStringLiteral("Koeffizienten an&passen"), this);
    FitCoefficients->setObjectName(QStringLiteral("FitCoefficients"));
    FitCoefficients->setToolTip(QStringLiteral("A12 und A21 an die Messwerte anpassen (kleinste "
                                               "Quadrate von ΔT/σT und Δy/σy)"));
    column->addWidget(FitCoefficients);
    // Its new state is said with what it makes of the fit: Qt 6.4 gives a screen reader no
    // focus event when the mnemonic (Alt+P) moves the keys to it, so Orca 43 says nothing else.
    connect(FitCoefficients, &QCheckBox::toggled, this, [this](bool on) {
        switched_ = FitSwitchedText(on);
        Refresh();
    });
    // Side by side, their captions above them, as the day's fields: the dialog keeps its height
    // at 200 %.
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    auto sigma = [this, grid](int k, const char* name, const QString& caption, double value,
                              double step, const QString& suffix) {
        auto* label = new QLabel(caption, this);
        auto* box = new QDoubleSpinBox(this);
        box->setObjectName(QLatin1String(name));
        box->setDecimals(4);
        box->setRange(0.0001, 100);
        box->setSingleStep(step);
        box->setValue(value);
        box->setSuffix(suffix);
        box->setAccessibleName(label->text().remove(u'&'));
        label->setBuddy(box);
        grid->addWidget(label, 0, k);
        grid->addWidget(box, 1, k);
        connect(box, &QDoubleSpinBox::valueChanged, this, &TMeasuredDialog::Refresh);
        return box;
    };
    const TFitSettings defaults;
    SigmaT = sigma(0, "SigmaT", QStringLiteral("Unsicherheit σ&T:"), defaults.sigmaT, 0.01,
                   QStringLiteral(" K"));
    SigmaY =
        sigma(1, "SigmaY", QStringLiteral("Unsicherheit σ&y:"), defaults.sigmaY, 0.001, QString());
    SigmaY->setMaximum(1);
    ErrorsFromUncertainties =
        new QCheckBox(QStringLiteral("&Fehler aus den angegebenen Unsicherheiten"), this);
    ErrorsFromUncertainties->setObjectName(QStringLiteral("ErrorsFromUncertainties"));
    ErrorsFromUncertainties->setToolTip(
        QStringLiteral("Aus: die Standardfehler werden mit χ²/(n−2) auf die Streuung der "
                       "Messpunkte skaliert. An: sie folgen allein aus σT und σy."));
    column->addWidget(ErrorsFromUncertainties);
    connect(ErrorsFromUncertainties, &QCheckBox::toggled, this, &TMeasuredDialog::Refresh);

    // The tests are computed with every analysis; the box shows them, and says so.
    CheckConsistency = new QCheckBox(QStringLiteral("Kons&istenz prüfen"), this);
    CheckConsistency->setObjectName(QStringLiteral("CheckConsistency"));
    CheckConsistency->setToolTip(
        QStringLiteral("Flächentests nach Redlich–Kister und Herington, van Ness, Fredenslund "
                       "und Gamma-Offset; auch im Bericht und im Protokoll"));
    column->addWidget(CheckConsistency);
    connect(CheckConsistency, &QCheckBox::toggled, this, [this](bool on) {
        ShowConsistency();
        if (isVisible())
            Announce(this,
                     SpokenText(ConsistencySwitchedText(on) +
                                (ConsistencyResult->isVisible() ? u' ' + ConsistencyResult->text()
                                                                : QString())));
    });
}

void TMeasuredDialog::CreateDayControls(QVBoxLayout* column)
{
    // Side by side, their captions above them: the dialog keeps its height at 200 %.
    auto* grid = new QGridLayout;
    const auto box = [this, grid](int k, const char* name, const QString& caption,
                                  const QString& spoken, double low, double high,
                                  const QString& tip) {
        auto* label = new QLabel(caption, this);
        auto* b = new QDoubleSpinBox(this);
        b->setObjectName(QLatin1String(name));
        b->setDecimals(2);
        // The lowest value is "not given".
        b->setRange(low, high);
        b->setSpecialValueText(QStringLiteral("—"));
        b->setValue(low);
        b->setToolTip(tip);
        b->setAccessibleName(spoken);
        label->setBuddy(b);
        grid->addWidget(label, 0, k);
        grid->addWidget(b, 1, k);
        connect(b, &QDoubleSpinBox::valueChanged, this, &TMeasuredDialog::Refresh);
        return b;
    };
    const TMeasuredColumnSpec& p = MeasuredColumns()[ColumnP];
    DayPressure = box(0, "DayPressure", QStringLiteral("Luft&druck [mbar]:"),
                      QStringLiteral("Luftdruck am Messtag [mbar]"), p.minValue - 1, p.maxValue,
                      QStringLiteral("Der Luftdruck am Messtag: der Druck aller Messpunkte ohne "
                                     "eigenen Druck. Der Außendruck der Eingabe bleibt der Druck, "
                                     "bei dem die Siedepunkte und das Azeotrop gelten."));
    DayPressure->setSingleStep(1);
    RoomTemperature = box(1, "RoomTemperature", QStringLiteral("Raumte&mp. [°C]:"),
                          QStringLiteral("Raumtemperatur am Messtag [°C]"),
                          LowestRoomTemperature - 1, HighestRoomTemperature,
                          QStringLiteral("Die Raumtemperatur am Messtag, für das Protokoll."));
    RoomTemperature->setSingleStep(0.5);
    column->addLayout(grid);
    column->addStretch();
}

void TMeasuredDialog::SetDay(const TDayConditions& day)
{
    {
        const QSignalBlocker a(DayPressure), b(RoomTemperature);
        DayPressure->setValue(day.pressure.value_or(DayPressure->minimum()));
        RoomTemperature->setValue(day.roomTemperature.value_or(RoomTemperature->minimum()));
    }
    openedDay_ = Day();
    Refresh();
}

TDayConditions TMeasuredDialog::Day() const
{
    const auto given = [](const QDoubleSpinBox* b) {
        return b->value() > b->minimum() ? std::optional<double>(b->value()) : std::nullopt;
    };
    return {given(DayPressure), given(RoomTemperature)};
}

QLabel* TMeasuredDialog::CreateMessageLabel(const char* name)
{
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLayout* TMeasuredDialog::CreateDialogButtons()
{
    auto* buttons = new QHBoxLayout;
    connect(DialogButton("LoadButton", QStringLiteral("&Laden …"), buttons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::Load);
    connect(DialogButton("SaveButton", QStringLiteral("&Speichern …"), buttons, this),
            &QPushButton::clicked, this, [this] {
                if (const auto path = SaveAs(Points()))
                    Say(SavedToText(*path));
            });
    connect(DialogButton("ClearButton", QStringLiteral("Lee&ren"), buttons, this),
            &QPushButton::clicked, this, [this] {
                Model->Clear();
                Say(TableClearedText());
            });
    AddCloseButtons(buttons, "OkButton", "CancelButton");
    return buttons;
}

void TMeasuredDialog::CreateFileDialogs()
{
    LoadDialog = CreateOpenDialog(this, "MeasuredLoadDialog", QStringLiteral("Messwerte laden"),
                                  {QStringLiteral("Messwerte (*.csv *.txt *.tsv *.dat)"),
                                   QStringLiteral("Alle Dateien (*)")});
    SaveDialog = CreateSaveDialog(this, "MeasuredSaveDialog", QStringLiteral("Messwerte speichern"),
                                  {{"CSV für Tabellenkalkulationen (*.csv)", "csv"}},
                                  QStringLiteral("Messwerte"));
}

void TMeasuredDialog::CreateRunner()
{
    connect(&Work, &TWorkbench::draftAnalysed, this, &TMeasuredDialog::ShowAnalysis);
    connect(&Work, &TWorkbench::draftFailed, this, [this](const QString& reason) {
        Summary->setText(reason);
        Announce(this, SpokenText(reason));
        FitResult->clear();
        FitResult->setVisible(false);
        ConsistencyResult->clear();
        ShowConsistency();
    });
}

void TMeasuredDialog::showEvent(QShowEvent* event)
{
    // The size the user gave it, while it fits the screen the dialog opens on.
    if (const QSize room = RoomOnScreen(this); width() > room.width() || height() > room.height())
        ResizeWithinScreen(this, size());
    QDialog::showEvent(event);
    // The keys go to the points, never to a button that would act on them unasked.
    if (!Table->currentIndex().isValid() && Model->rowCount() > 0)
        GoToCell(0, ColumnX);
    Table->setFocus(Qt::OtherFocusReason);
}

void TMeasuredDialog::SetCalibration(const std::optional<TCalibrationSettings>& calibration)
{
    calibration_ = openedCalibration_ = calibration;
    Model->SetCalibration(calibration);
    ShowReadingColumns();
}

bool TMeasuredDialog::EditCalibration()
{
    if (!CalibrationDialog)
        CalibrationDialog = new TCalibrationDialog(this);
    CalibrationDialog->SetCalibration(calibration_);
    // An old message is not read again when the keys come back to this dialog (Orca reads a
    // dialog's text when it is active again).
    Message->clear();
    if (CalibrationDialog->exec() != QDialog::Accepted ||
        CalibrationDialog->Calibration() == calibration_)
        return false;
    calibration_ = CalibrationDialog->Calibration();
    Model->SetCalibration(calibration_);
    ShowReadingColumns();
    Say(CalibrationTakenText(CalibrationDialog->Curve().ok, Model->HasReadings()));
    return true;
}

void TMeasuredDialog::ShowReadingColumns()
{
    const bool shown = calibration_ || Model->HasReadings();
    for (int column : {ColumnNLiquid, ColumnNVapour})
        Table->setColumnHidden(column, !shown);
}

void TMeasuredDialog::SetPoints(const TMeasuredPoints& points)
{
    Model->SetPoints(points);
    ShowReadingColumns();
    opened_ = points;
    announced_.clear(); // the comparison and fit are heard when the dialog opens
    Message->clear();
}

TMeasuredPoints TMeasuredDialog::Points(std::vector<int>* rows) const
{
    return Model->Points(rows);
}

void TMeasuredDialog::SetFitWanted(bool on)
{
    FitCoefficients->setChecked(on);
    Refresh();
}

bool TMeasuredDialog::FitWanted() const
{
    return FitCoefficients->isChecked();
}

void TMeasuredDialog::SetConsistencyWanted(bool on)
{
    CheckConsistency->setChecked(on);
}

bool TMeasuredDialog::ConsistencyWanted() const
{
    return CheckConsistency->isChecked();
}

void TMeasuredDialog::ShowConsistency()
{
    ConsistencyResult->setVisible(CheckConsistency->isChecked() &&
                                  !ConsistencyResult->text().isEmpty());
}

void TMeasuredDialog::SetFitSettings(const TFitSettings& settings)
{
    // Without the blockers each setter could call Refresh by its own signal and start an analysis
    // with half of the settings old and half new. So all three are set silently and one Refresh
    // follows.
    const QSignalBlocker blockT(SigmaT), blockY(SigmaY), blockE(ErrorsFromUncertainties);
    SigmaT->setValue(settings.sigmaT);
    SigmaY->setValue(settings.sigmaY);
    ErrorsFromUncertainties->setChecked(settings.errorsFromUncertainties);
    Refresh();
}

TFitSettings TMeasuredDialog::FitSettings() const
{
    return {SigmaT->value(), SigmaY->value(), ErrorsFromUncertainties->isChecked()};
}

bool TMeasuredDialog::Computing() const
{
    return Work.DraftPending();
}

// Both values are copied into the dialog, so later edits of the table can be compared with the
// same run without asking the caller again. An empty run makes Refresh cancel the analysis.
void TMeasuredDialog::SetRun(const std::optional<TInputData>& run, const TFrameRange& frame)
{
    run_ = run;
    frame_ = frame;
    Refresh();
}

void TMeasuredDialog::GoToCell(int row, int column)
{
    Table->setCurrentIndex(Model->index(row, column));
}

// Sends a focus event for the cell by hand. Qt addresses a cell as a child of the table's
// accessible interface, so the cell is looked up by row and column and then named by its child
// index. Without an active screen reader, a current cell or the focus in the table, nothing is
// sent.
void TMeasuredDialog::AnnounceCurrentCell()
{
    const QModelIndex current = Table->currentIndex();
    if (!QAccessible::isActive() || !current.isValid() || !Table->hasFocus())
        return;
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    QAccessibleInterface* cell = cells ? cells->cellAt(current.row(), current.column()) : nullptr;
    if (!cell)
        return;
    QAccessibleEvent focus(Table, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void TMeasuredDialog::ClearCells()
{
    Model->ClearCells(Table->selectionModel()->selectedIndexes());
}

void TMeasuredDialog::RemoveRows()
{
    // A set, because a selection may hold several cells of one row: cells in rows 2, 2 and 4 give
    // {2, 4}. Its ascending order is also what the model's removal from the end relies on.
    std::set<int> rows;
    for (const QModelIndex& i : Table->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    // With nothing selected, the row of the current cell is meant.
    if (rows.empty() && Table->currentIndex().isValid())
        rows.insert(Table->currentIndex().row());
    Model->RemoveRows(rows);
}

void TMeasuredDialog::PasteBlock(const QString& text)
{
    const TPastedPoints pasted = ReadPastedPoints(text);
    std::vector<TMeasuredCells> rows;
    std::vector<TMeasuredDecimals> decimals;
    for (const TMeasuredPoint& p : pasted.points) {
        if (Model->rowCount() + int(rows.size()) >= MaxMeasuredPoints)
            break;
        rows.push_back(CellsOf(p));
        decimals.push_back(p.decimals);
    }
    const int taken = int(rows.size());
    Model->AppendRows(rows, decimals);
    Say(PastedText(taken, pasted.headerSkipped,
                   taken < int(pasted.points.size()) ? MaxMeasuredPoints : 0, pasted.problems,
                   pasted.moreProblems));
}

void TMeasuredDialog::Load()
{
    const auto path = ChooseFile(LoadDialog);
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    try {
        const TMeasuredPoints points = LoadMeasuredFile(*path);
        Model->ReplacePoints(points, LoadChangeName(name));
        Say(LoadedText(int(points.size()), name));
    } catch (const MeasuredFileError& e) {
        Say(NotLoadedText(name, e.Message(), e.Line() > 0));
    }
}

std::optional<QString> TMeasuredDialog::SaveAs(const TMeasuredPoints& points)
{
    const auto path = ChooseFile(SaveDialog);
    if (!path)
        return std::nullopt;
    try {
        SaveFile(*path, MeasuredPointsCsv(points), Waiting::Refused);
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    return path;
}

void TMeasuredDialog::accept()
{
    for (int row = 0; row < Model->rowCount(); ++row) {
        const TMeasuredCells cells = Model->Cells(row);
        if (const QString problem = Model->RowProblem(row); !problem.isEmpty()) {
            Say(IncompletePointText(row + 1, problem));
            // Where the row needs its value: T, a composition (a reading's branch), a reading.
            const int column = !cells[ColumnT]                                  ? ColumnT
                               : !cells[ColumnNLiquid] && !cells[ColumnNVapour] ? ColumnX
                               : cells[ColumnNLiquid] && !cells[ColumnX]        ? ColumnX
                                                                                : ColumnY;
            GoToCell(row, column);
            Table->setFocus();
            return;
        }
    }
    TEditingDialog::accept();
}

void TMeasuredDialog::reject()
{
    RejectAsking(Points() != opened_ || calibration_ != openedCalibration_ || Day() != openedDay_,
                 DiscardPointChangesQuestion(), QStringLiteral("&Zurück zur Tabelle"), Table);
}

void TMeasuredDialog::done(int result)
{
    // Given up, what the dialog still computes is not wanted; taken, it may be the session's
    // now (the window ends the draft).
    if (result != QDialog::Accepted)
        Work.CancelDraft();
    TEditingDialog::done(result);
}

void TMeasuredDialog::Refresh()
{
    std::vector<int> rowOf;
    const TMeasuredPoints points = Points(&rowOf);
    const QString count = PointsCountText(int(points.size()));
    if (!FitCoefficients->isChecked())
        FitResult->clear();
    else if (!run_)
        FitResult->setText(FitAfterStartText());
    else
        FitResult->setText(FitRunningText());
    FitResult->setVisible(!FitResult->text().isEmpty());
    if (!run_) {
        pressureNote_.clear();
        Work.CancelDraft();
        Summary->setText(count + u'\n' + DeviationsAfterStartText());
        if (!switched_.isEmpty() && isVisible())
            Announce(this, SpokenText(switched_ + u' ' + FitResult->text()));
        switched_.clear();
        return;
    }
    // The deviations of other points are gone; the summary says the new ones are coming.
    ConsistencyResult->clear();
    ShowConsistency();
    Summary->setText(count + u'\n' + ComparisonRunningText());
    shownRows_ = rowOf;
    const TDayConditions day = Day();
    const bool ownPressures = std::any_of(points.begin(), points.end(),
                                          [](const TMeasuredPoint& p) { return p.p.has_value(); });
    pressureNote_ =
        day.pressure && std::fabs(*day.pressure - run_->P0) > DayPressureNoteAbove && !ownPressures
            ? ComparedAtDayPressureText(GeneralNumberText(*day.pressure),
                                        GeneralNumberText(run_->P0))
            : QString();
    if (!pressureNote_.isEmpty())
        Summary->setText(Summary->text() + u'\n' + pressureNote_);
    Work.AnalyseDraft(
        {AtDayPressure(points, day), *run_, frame_, FitCoefficients->isChecked(), FitSettings()});
}

void TMeasuredDialog::ShowAnalysis()
{
    const TAnalysis& analysis = *Work.DraftResult();
    const TComparison& comparison = analysis.comparison;
    Model->ShowComparison(comparison, shownRows_);
    Summary->setText(OnePartALine(MeasuredSummaryText(comparison.summary)) +
                     (ideal_ && comparison.summary.points > 0
                          ? u'\n' + IdealSummaryText(IdealFacts(analysis.ideal, comparison.summary,
                                                                analysis.fit))
                          : QString()) +
                     (pressureNote_.isEmpty() ? QString() : u'\n' + pressureNote_));
    if (analysis.fit) {
        FitResult->setText(OnePartALine(FitSummaryLines(FitFacts(*analysis.fit)).join(u'\n')));
        FitResult->setVisible(true);
    }
    ConsistencyResult->setText(comparison.summary.points > 0
                                   ? ConsistencyLines(analysis.consistency).join(u'\n')
                                   : QString());
    ShowConsistency();
    // A listener hears what changed first, then in brief what it made of the comparison and
    // the fit; the rest is in the summary and the fit's text, a Tab away.
    const QString now = Summary->text() + (analysis.fit ? u'\n' + FitResult->text() : QString());
    if (isVisible() && (!switched_.isEmpty() ||
                        (now != announced_ && (comparison.summary.points > 0 || analysis.fit)))) {
        QString brief = MeasuredSpokenSummary(comparison.summary);
        if (analysis.fit)
            brief += u' ' + FitSpokenSummary(FitFacts(*analysis.fit));
        Announce(this, SpokenText(switched_.isEmpty() ? brief
                                  : brief.isEmpty()   ? switched_
                                                      : switched_ + u' ' + brief));
    }
    announced_ = now;
    switched_.clear();
}

void TMeasuredDialog::Say(const QString& text)
{
    Message->setText(text);
    // While the comparison is computed anew, the message is said first with its result, in one
    // announcement: two in a row, the second would replace the first before it is heard.
    if (Computing())
        switched_ = switched_.isEmpty() ? text : switched_ + u' ' + text;
    else
        Announce(this, SpokenText(text));
}

} // namespace velmarin
