// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasuredDialog.h"

#include "app/AnalysisRunner.h"
#include "app/FileDialogs.h"
#include "app/Fonts.h"
#include "app/MessageBoxes.h"
#include "app/WindowLook.h"
#include "measured/VanLaarFit.h"
#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"
#include "report/SaveFile.h"
#include "texts/NumberTexts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

namespace velmarin {

namespace {

enum ShownColumn
{
    ColumnTAtP0 = MeasuredColumnCount,
    ColumnDT,
    ColumnDy,
    ColumnUse,
    ColumnNote,
    ShownColumnCount
};
static_assert(ShownColumnCount == MeasuredHeadingCount, "the table shows every column");

QPushButton* Button(const char* name, const QString& caption, QLayout* layout, QWidget* owner)
{
    auto* b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    layout->addWidget(b);
    return b;
}

QString Shown(const std::optional<double>& v, int decimals)
{
    return v ? FixedNumberText(*v, decimals) : QString();
}

} // namespace

TMeasuredDialog::TMeasuredDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MeasuredDialog"));
    setWindowTitle(QStringLiteral("Messwerte"));
    setFont(WindowFont());
    setPalette(ClassicPalette());
    setSizeGripEnabled(true);

    Table = new QTableWidget(0, ShownColumnCount, this);
    Table->setObjectName(QStringLiteral("MeasuredTable"));
    Table->setAccessibleName(QStringLiteral("Messwerte"));
    QStringList headings;
    for (const TMeasuredHeading& h : MeasuredHeadings())
        headings << h.table;
    Table->setHorizontalHeaderLabels(headings);
    Table->horizontalHeaderItem(ColumnTAtP0)->setToolTip(
        QStringLiteral("Die Siedetemperatur auf den Außendruck p0 umgerechnet: sie setzt den "
                       "Messpunkt ins Diagramm, das bei p0 gilt."));
    Table->horizontalHeaderItem(ColumnDT)->setToolTip(
        QStringLiteral("Gemessene Temperatur minus Modell, beide beim Druck des Messpunkts."));
    Table->horizontalHeaderItem(ColumnUse)->setToolTip(
        QStringLiteral("Nur verwendete Messpunkte gehen in die Anpassung ein; die anderen "
                       "bleiben in der Tabelle und erscheinen grau im Diagramm."));
    // Room for a number of the locale's form beneath each heading; compact rows.
    QHeaderView* header = Table->horizontalHeader();
    header->setMinimumSectionSize(fontMetrics().horizontalAdvance(QStringLiteral("-273,15 ")) + 12);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    Table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Table->setSelectionBehavior(QAbstractItemView::SelectItems);
    Table->setTabKeyNavigation(false); // Tab leaves the table for the buttons
    connect(Table, &QTableWidget::itemChanged, this, &TMeasuredDialog::CellEdited);

    auto* paste = new QAction(Table);
    paste->setShortcut(QKeySequence::Paste);
    paste->setShortcutContext(Qt::WidgetShortcut);
    connect(paste, &QAction::triggered, this,
            [this] { PasteBlock(QGuiApplication::clipboard()->text()); });
    Table->addAction(paste);
    auto* clear = new QAction(Table);
    clear->setShortcuts({QKeySequence::Delete, QKeySequence(Qt::Key_Backspace)});
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, this, &TMeasuredDialog::ClearCells);
    Table->addAction(clear);

    auto* rowButtons = new QVBoxLayout;
    connect(Button("AddRow", QStringLiteral("Zeile hinzufügen"), rowButtons, this),
            &QPushButton::clicked, this, [this] {
                AddRow({});
                Table->setCurrentCell(Table->rowCount() - 1, ColumnX);
                Table->setFocus();
            });
    connect(Button("RemoveRows", QStringLiteral("Zeilen entfernen"), rowButtons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::RemoveRows);
    connect(Button("SortByX", QStringLiteral("Nach x sortieren"), rowButtons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::SortByX);
    connect(Button("PasteRows", QStringLiteral("Einfügen"), rowButtons, this),
            &QPushButton::clicked, this,
            [this] { PasteBlock(QGuiApplication::clipboard()->text()); });
    rowButtons->addSpacing(12);
    FitButton = Button("FitButton", QStringLiteral("An&passen"), rowButtons, this);
    FitButton->setCheckable(true);
    FitButton->setToolTip(QStringLiteral("A12 und A21 an die Messwerte anpassen (kleinste "
                                         "Quadrate von ΔT/σT und Δy/σy)"));
    connect(FitButton, &QPushButton::toggled, this, &TMeasuredDialog::Refresh);
    auto sigma = [this, rowButtons](const char* name, const QString& caption, double value,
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
        rowButtons->addWidget(label);
        rowButtons->addWidget(box);
        connect(box, &QDoubleSpinBox::valueChanged, this, &TMeasuredDialog::Refresh);
        return box;
    };
    const TFitSettings defaults;
    SigmaT = sigma("SigmaT", QStringLiteral("Unsicherheit σ&T:"), defaults.sigmaT, 0.01,
                   QStringLiteral(" K"));
    SigmaY = sigma("SigmaY", QStringLiteral("Unsicherheit σ&y:"), defaults.sigmaY, 0.001,
                   QString());
    SigmaY->setMaximum(1);
    ErrorsFromUncertainties =
        new QCheckBox(QStringLiteral("&Fehler aus den angegebenen Unsicherheiten"), this);
    ErrorsFromUncertainties->setObjectName(QStringLiteral("ErrorsFromUncertainties"));
    ErrorsFromUncertainties->setToolTip(
        QStringLiteral("Aus: die Standardfehler werden mit χ²/(n−2) auf die Streuung der "
                       "Messpunkte skaliert. An: sie folgen allein aus σT und σy."));
    rowButtons->addWidget(ErrorsFromUncertainties);
    connect(ErrorsFromUncertainties, &QCheckBox::toggled, this, &TMeasuredDialog::Refresh);
    rowButtons->addStretch();

    auto* tableRow = new QHBoxLayout;
    tableRow->addWidget(Table, 1);
    tableRow->addLayout(rowButtons);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("MeasuredSummary"));
    Summary->setWordWrap(true);
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FitResult = new QLabel(this);
    FitResult->setObjectName(QStringLiteral("FitResult"));
    FitResult->setWordWrap(true);
    FitResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("MeasuredMessage"));
    Message->setWordWrap(true);
    Message->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QHBoxLayout;
    connect(Button("LoadButton", QStringLiteral("Laden …"), buttons, this), &QPushButton::clicked,
            this, &TMeasuredDialog::Load);
    connect(Button("SaveButton", QStringLiteral("Speichern …"), buttons, this),
            &QPushButton::clicked, this, [this] {
                if (SaveAs(Points()))
                    Say(QStringLiteral("Gespeichert."));
            });
    connect(Button("ClearButton", QStringLiteral("Leeren"), buttons, this), &QPushButton::clicked,
            this, [this] {
                Table->setRowCount(0);
                Refresh();
                Say(QStringLiteral("Die Tabelle ist leer; „Abbrechen“ nimmt das zurück."));
            });
    buttons->addStretch();
    QPushButton* ok = Button("OkButton", QStringLiteral("OK"), buttons, this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TMeasuredDialog::accept);
    connect(Button("CancelButton", QStringLiteral("Abbrechen"), buttons, this),
            &QPushButton::clicked, this, &TMeasuredDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tableRow, 1);
    layout->addWidget(Summary);
    layout->addWidget(FitResult);
    layout->addWidget(Message);
    layout->addLayout(buttons);

    LoadDialog = new QFileDialog(this);
    LoadDialog->setObjectName(QStringLiteral("MeasuredLoadDialog"));
    LoadDialog->setAcceptMode(QFileDialog::AcceptOpen);
    LoadDialog->setFileMode(QFileDialog::ExistingFile);
    LoadDialog->setNameFilters({QStringLiteral("Messwerte (*.csv *.txt *.tsv *.dat)"),
                                QStringLiteral("Alle Dateien (*)")});
    SaveDialog = CreateSaveDialog(this, "MeasuredSaveDialog",
                                  {{"CSV für Tabellenkalkulationen (*.csv)", "csv"}},
                                  QStringLiteral("Messwerte"));
    Runner = new TAnalysisRunner(this);
    connect(Runner, &TAnalysisRunner::Finished, this, &TMeasuredDialog::ShowAnalysis);
    connect(Runner, &TAnalysisRunner::Failed, this, [this](const QString& reason) {
        Summary->setText(reason);
        FitResult->clear();
        FitResult->setVisible(false);
    });
    KeepTheLook(this);
    // Room for every column with its note where the screen has it; never beyond the screen.
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(940, screen.width() - 40), std::min(480, screen.height() - 60));
    Refresh();
}

void TMeasuredDialog::SetPoints(const TMeasuredPoints& points)
{
    Table->setRowCount(0);
    for (const TMeasuredPoint& p : points)
        AddRow(CellsOf(p), p.used);
    Message->clear();
    Refresh();
}

TMeasuredPoints TMeasuredDialog::Points(std::vector<int>* rows) const
{
    TMeasuredPoints points;
    for (int row = 0; row < Table->rowCount(); ++row) {
        const TMeasuredCells cells = RowCells(row);
        if (PointProblem(cells).isEmpty()) {
            points.push_back(PointOf(cells));
            points.back().used = RowUsed(row);
            if (rows)
                rows->push_back(row);
        }
    }
    return points;
}

void TMeasuredDialog::SetFitWanted(bool on)
{
    FitButton->setChecked(on);
    Refresh();
}

bool TMeasuredDialog::FitWanted() const
{
    return FitButton->isChecked();
}

void TMeasuredDialog::SetFitSettings(const TFitSettings& settings)
{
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
    return Runner->Running();
}

void TMeasuredDialog::SetRun(const std::optional<TInputData>& run, const TFrameRange& frame)
{
    run_ = run;
    frame_ = frame;
    Refresh();
}

void TMeasuredDialog::AddRow(const TMeasuredCells& cells, bool used)
{
    const int row = Table->rowCount();
    filling_ = true;
    Table->insertRow(row);
    for (int c = 0; c < ShownColumnCount; ++c) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (c >= MeasuredColumnCount) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (c == ColumnNote)
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        if (c == ColumnUse) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(used ? Qt::Checked : Qt::Unchecked);
            item->setTextAlignment(Qt::AlignCenter);
        }
        Table->setItem(row, c, item);
    }
    filling_ = false;
    for (int c = 0; c < MeasuredColumnCount; ++c)
        SetCell(row, c, cells[std::size_t(c)]);
}

TMeasuredCells TMeasuredDialog::RowCells(int row) const
{
    TMeasuredCells cells;
    for (int c = 0; c < MeasuredColumnCount; ++c) {
        const QVariant v = Table->item(row, c)->data(Qt::UserRole);
        if (v.isValid())
            cells[std::size_t(c)] = v.toDouble();
    }
    return cells;
}

bool TMeasuredDialog::RowUsed(int row) const
{
    return Table->item(row, ColumnUse)->checkState() == Qt::Checked;
}

void TMeasuredDialog::SetCell(int row, int column, const std::optional<double>& value)
{
    filling_ = true;
    QTableWidgetItem* item = Table->item(row, column);
    item->setData(Qt::UserRole, value ? QVariant(*value) : QVariant());
    item->setText(value ? GeneralNumberText(*value) : QString());
    filling_ = false;
}

void TMeasuredDialog::CellEdited(QTableWidgetItem* item)
{
    if (filling_)
        return;
    if (item->column() == ColumnUse) {
        Refresh();
        return;
    }
    if (item->column() >= MeasuredColumnCount)
        return;
    const int row = item->row(), column = item->column();
    const TCellReading reading = ReadCell(column, item->text(), DecimalSeparator());
    if (!reading.error.isEmpty()) {
        // Never a silent change: the cell keeps its value, and the dialog says why.
        Say(QStringLiteral("Zeile %1, %2: %3. Der Wert bleibt, wie er war.")
                .arg(row + 1)
                .arg(QString::fromUtf8(MeasuredColumns()[std::size_t(column)].title),
                     reading.error));
        SetCell(row, column, RowCells(row)[std::size_t(column)]);
        return;
    }
    SetCell(row, column, reading.value);
    Message->clear();
    Refresh();
}

void TMeasuredDialog::ClearCells()
{
    for (QTableWidgetItem* item : Table->selectedItems())
        if (item->column() < MeasuredColumnCount)
            SetCell(item->row(), item->column(), std::nullopt);
    Refresh();
}

void TMeasuredDialog::RemoveRows()
{
    std::set<int> rows;
    for (QTableWidgetItem* item : Table->selectedItems())
        rows.insert(item->row());
    if (rows.empty() && Table->currentRow() >= 0)
        rows.insert(Table->currentRow());
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        Table->removeRow(*r);
    Refresh();
}

void TMeasuredDialog::SortByX()
{
    std::vector<std::pair<TMeasuredCells, bool>> rows;
    for (int row = 0; row < Table->rowCount(); ++row)
        rows.emplace_back(RowCells(row), RowUsed(row));
    // By the liquid's x; a point with only y by its y; rows without either last.
    auto key = [](const TMeasuredCells& c) {
        if (c[ColumnX])
            return *c[ColumnX];
        return c[ColumnY] ? *c[ColumnY] : HUGE_VAL;
    };
    std::stable_sort(rows.begin(), rows.end(), [&key](const auto& a, const auto& b) {
        return key(a.first) < key(b.first);
    });
    Table->setRowCount(0);
    for (const auto& [cells, used] : rows)
        AddRow(cells, used);
    Refresh();
}

void TMeasuredDialog::PasteBlock(const QString& text)
{
    const TPastedPoints pasted = ReadPastedPoints(text);
    int taken = 0;
    for (const TMeasuredPoint& p : pasted.points) {
        if (Table->rowCount() >= MaxMeasuredPoints)
            break;
        AddRow(CellsOf(p));
        ++taken;
    }
    QString said = taken == 1 ? QStringLiteral("1 Messpunkt übernommen")
                              : QStringLiteral("%1 Messpunkte übernommen").arg(taken);
    if (pasted.headerSkipped)
        said += QStringLiteral(" (Kopfzeile übersprungen)");
    said += u'.';
    if (taken < int(pasted.points.size()))
        said += QStringLiteral(" Die Tabelle fasst höchstens %1 Messpunkte.").arg(MaxMeasuredPoints);
    if (!pasted.problems.isEmpty()) {
        said += QStringLiteral(" Nicht lesbar: ") + pasted.problems.join(QStringLiteral("; "));
        if (pasted.moreProblems == 1)
            said += QStringLiteral(" und 1 weitere Zeile");
        else if (pasted.moreProblems > 1)
            said += QStringLiteral(" und %1 weitere Zeilen").arg(pasted.moreProblems);
        said += u'.';
    }
    Say(said);
    Refresh();
}

void TMeasuredDialog::Load()
{
    const auto path = ChooseFile(LoadDialog);
    if (!path)
        return;
    const QString name = QFileInfo(*path).fileName();
    try {
        const TMeasuredPoints points = LoadMeasuredFile(*path);
        SetPoints(points);
        Say(QStringLiteral("%1 Messpunkte aus „%2“ geladen.").arg(points.size()).arg(name));
        emit Saved(points);
    } catch (const MeasuredFileError& e) {
        Say((e.Line() > 0 ? QStringLiteral("„%1“ wurde nicht geladen: %2.").arg(name, e.Message())
                          : e.Message() + u'.') +
            QStringLiteral(" Die Tabelle bleibt, wie sie war."));
    }
}

bool TMeasuredDialog::SaveAs(const TMeasuredPoints& points)
{
    const auto path = ChooseFile(SaveDialog);
    if (!path)
        return false;
    try {
        SaveFile(*path, MeasuredPointsCsv(points), Waiting::Refused);
    } catch (const std::exception& e) {
        ShowGeneralError(QString::fromUtf8(e.what()));
        return false;
    }
    emit Saved(points);
    return true;
}

void TMeasuredDialog::accept()
{
    for (int row = 0; row < Table->rowCount(); ++row) {
        const TMeasuredCells cells = RowCells(row);
        const bool empty = std::none_of(cells.begin(), cells.end(),
                                        [](const std::optional<double>& v) { return v.has_value(); });
        const QString problem = PointProblem(cells);
        if (!empty && !problem.isEmpty()) {
            Say(QStringLiteral("Zeile %1: %2. Bitte ergänzen oder die Zeile entfernen.")
                    .arg(row + 1)
                    .arg(problem));
            Table->setCurrentCell(row, cells[ColumnT] ? ColumnX : ColumnT);
            Table->setFocus();
            return;
        }
    }
    QDialog::accept();
}

void TMeasuredDialog::done(int result)
{
    // What the dialog still computes belongs to it alone.
    Runner->Cancel();
    QDialog::done(result);
}

void TMeasuredDialog::Refresh()
{
    filling_ = true;
    for (int row = 0; row < Table->rowCount(); ++row) {
        for (int c = ColumnTAtP0; c < ShownColumnCount; ++c)
            Table->item(row, c)->setText(QString());
        Table->item(row, ColumnNote)->setText(PointProblem(RowCells(row)));
    }
    filling_ = false;
    std::vector<int> rowOf;
    const TMeasuredPoints points = Points(&rowOf);
    const QString count = points.size() == 1 ? QStringLiteral("1 Messpunkt")
                                             : QStringLiteral("%1 Messpunkte").arg(points.size());
    if (!FitButton->isChecked())
        FitResult->clear();
    else if (!run_)
        FitResult->setText(QStringLiteral("Die Anpassung folgt nach „Starten“."));
    else
        FitResult->setText(QStringLiteral("Anpassung läuft …"));
    FitResult->setVisible(!FitResult->text().isEmpty());
    if (!run_) {
        Runner->Cancel();
        Summary->setText(count +
                         QStringLiteral(" · die Abweichungen vom Modell erscheinen nach „Starten“."));
        return;
    }
    // The deviations of other points are gone; the summary says the new ones are coming.
    Summary->setText(count + QStringLiteral(" · Vergleich mit dem Modell läuft …"));
    shownRows_ = rowOf;
    Runner->Start({points, *run_, frame_, FitButton->isChecked(), FitSettings()});
}

void TMeasuredDialog::ShowAnalysis()
{
    const TAnalysis& analysis = *Runner->Result();
    const TComparison& comparison = analysis.comparison;
    filling_ = true;
    for (std::size_t i = 0; i < comparison.rows.size() && i < shownRows_.size(); ++i) {
        const TPointComparison& c = comparison.rows[i];
        const int row = shownRows_[i];
        Table->item(row, ColumnTAtP0)->setText(Shown(c.TAtP0, 2));
        Table->item(row, ColumnDT)->setText(Shown(c.dT, 2));
        Table->item(row, ColumnDy)->setText(Shown(c.dy, 3));
        Table->item(row, ColumnNote)->setText(c.Note());
    }
    filling_ = false;
    Summary->setText(MeasuredSummaryText(comparison.summary));
    if (analysis.fit) {
        FitResult->setText(FitSummaryLines(*analysis.fit).join(u'\n'));
        FitResult->setVisible(true);
    }
}

void TMeasuredDialog::Say(const QString& text)
{
    Message->setText(text);
}

} // namespace velmarin
