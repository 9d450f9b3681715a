// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CalibrationTable.h"

#include "app/SnapshotChange.h"
#include "report/MeasuredFile.h"
#include "texts/NumberTexts.h"
#include "texts/Translations.h"
#include "texts/WindowTexts.h"

#include <QLineEdit>

#include <algorithm>

namespace velmarin {

namespace {

//! A residual in the column's unit.
constexpr double ResidualUnit = 1e-4;

// A missing value becomes 0 here, so the result stands for a real standard only where the caller
// has checked the row: Standards() does so with RowProblem, data() by testing both amounts.
TStandard StandardOf(const TStandardsModel::TRow& r)
{
    return {r.given, r.first.value_or(0), r.second.value_or(0), r.nD.value_or(0)};
}

bool Empty(const TStandardsModel::TRow& r)
{
    return !r.first && !r.second && !r.nD;
}

//! The row's value shown in `column`, where the row gives it.
std::optional<double> Typed(const TStandardsModel::TRow& r, int column)
{
    // The field first has two meanings: x(2) in a row given by mole fraction, the first amount in
    // the others. The row's own given decides which column shows it, so a mole fraction row leaves
    // both amount columns empty.
    switch (column) {
    case StandardColumnX:
        return r.given == TStandardAmount::MoleFraction ? r.first : std::nullopt;
    case StandardColumnFirst:
        return r.given != TStandardAmount::MoleFraction ? r.first : std::nullopt;
    case StandardColumnSecond:
        return r.given != TStandardAmount::MoleFraction ? r.second : std::nullopt;
    case StandardColumnN:
        return r.nD;
    default:
        return std::nullopt;
    }
}

} // namespace

TStandardsModel::TStandardsModel(QObject* parent) : QAbstractTableModel(parent)
{
    // QUndoStack takes a limit only while it is empty, so it is set here, before the first change
    // can be pushed.
    changes_.setUndoLimit(MaxUndo);
}

TStandardsModel::~TStandardsModel()
{
    changes_.clear(); // its commands name this model
}

int TStandardsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TStandardsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : StandardColumnCount;
}

QVariant TStandardsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TShownRow& shown = rows_[std::size_t(index.row())];
    const TRow& r = shown.row;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        if (const std::optional<double> v = Typed(r, column))
            return column == StandardColumnN ? RefractiveIndexText(*v) : GeneralNumberText(*v);
        // The x(2) of a row given by amounts is computed each time it is shown and never stored,
        // so it follows the amounts and properties_. Both amounts must be there: StandardOf puts 0
        // for a missing one, and V1 = 2 with V2 still blank would otherwise be computed as a
        // mixture with a V2 of 0.
        if (column == StandardColumnX && r.given != TStandardAmount::MoleFraction) {
            const auto x = StandardComposition(StandardOf(r), properties_);
            return x && r.first && r.second ? FixedNumberText(*x, 4) : QString();
        }
        // A residual of 0.00023 is shown as 2.3 under the heading in units of 10⁻⁴.
        if (column == StandardColumnResidual && shown.residual)
            return FixedNumberText(*shown.residual / ResidualUnit, 2);
        return QString();
    }
    case Qt::AccessibleTextRole: {
        const QString text = data(index, Qt::DisplayRole).toString();
        return text.isEmpty() ? QStringLiteral("leer") : text;
    }
    case Qt::ToolTipRole:
        return index.column() == StandardColumnX ? RowProblem(index.row()) : QString();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TStandardsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Rows are numbered from 1 for the user, while the model and its signals count from 0.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    const bool masses = given_ == TStandardAmount::Masses;
    switch (section) {
    case StandardColumnX:
        return QStringLiteral("x(2)");
    case StandardColumnFirst:
        return masses ? QStringLiteral("m1 [g]") : QStringLiteral("V1 [ml]");
    case StandardColumnSecond:
        return masses ? QStringLiteral("m2 [g]") : QStringLiteral("V2 [ml]");
    case StandardColumnN:
        return QStringLiteral("n_D");
    case StandardColumnResidual:
        return QStringLiteral("Abweichung [10⁻⁴]");
    default:
        return {};
    }
}

Qt::ItemFlags TStandardsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Either x(2) or the two amounts can be edited, never both, since one is computed from the
    // other. The row's own given counts here, not the model's, as rows of different kinds can
    // stand in one table.
    const bool byFraction =
        rows_[std::size_t(index.row())].row.given == TStandardAmount::MoleFraction;
    const int c = index.column();
    if (c == StandardColumnN || (c == StandardColumnX && byFraction) ||
        ((c == StandardColumnFirst || c == StandardColumnSecond) && !byFraction))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TStandardsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags() also turns away an invalid index or a row past the end, so rows_ can be indexed
    // below without another check. An invalid variant passes, as it means an emptied cell.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) ||
        (value.isValid() && !value.canConvert<double>()))
        return false;
    // The step must be remembered before the value is written, or undo would bring back the new
    // value instead of the old.
    Remember(CellChangeName(
        index.row() + 1, headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString()));
    TRow& r = rows_[std::size_t(index.row())].row;
    const std::optional<double> v =
        value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
    (index.column() == StandardColumnN        ? r.nD
     : index.column() == StandardColumnSecond ? r.second
                                              : r.first) = v;
    Changed();
    return true;
}

void TStandardsModel::SetGiven(TStandardAmount given)
{
    // Rows already in the table keep their own given and their numbers; nothing is converted.
    given_ = given;
    emit headerDataChanged(Qt::Horizontal, 0, StandardColumnCount - 1);
}

void TStandardsModel::SetProperties(const TComponentProperties& properties)
{
    // Only the shown x(2) depends on the properties, so just that column is redrawn. No undo step
    // is made and StandardsChanged is not emitted, as the rows themselves stay as they are.
    properties_ = properties;
    if (!rows_.empty())
        emit dataChanged(index(0, StandardColumnX), index(int(rows_.size()) - 1, StandardColumnX));
}

void TStandardsModel::SetStandards(const std::vector<TStandard>& standards)
{
    // The old steps hold rows of the previous set, and undoing one would bring that set back.
    changes_.clear();
    beginResetModel();
    rows_.clear();
    // A mole fraction row has no second amount; its second is left empty here and becomes 0 again
    // in StandardOf.
    for (const TStandard& s : standards)
        rows_.push_back(
            {{s.given, s.first,
              s.given == TStandardAmount::MoleFraction ? std::nullopt
                                                       : std::optional<double>(s.second),
              s.nD}});
    endResetModel();
    emit StandardsChanged();
}

// Rows that are empty or incomplete are left out, so a standard's position can differ from its
// row. With rows 0 and 2 complete and row 1 blank, two standards come back and `rows` gets 0 and
// 2. The indices are appended, so the caller passes an empty vector; ShowResiduals takes the same
// list to find the way back.
std::vector<TStandard> TStandardsModel::Standards(std::vector<int>* rows) const
{
    std::vector<TStandard> standards;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TRow& r = rows_[i].row;
        if (Empty(r) || !RowProblem(int(i)).isEmpty())
            continue;
        standards.push_back(StandardOf(r));
        if (rows)
            rows->push_back(int(i));
    }
    return standards;
}

QString TStandardsModel::RowProblem(int row) const
{
    // at() throws for a row out of range, so callers pass only rows that exist.
    const TRow& r = rows_.at(std::size_t(row)).row;
    if (Empty(r))
        return {};
    QStringList missing;
    if (r.given == TStandardAmount::MoleFraction) {
        if (!r.first)
            missing << headerData(StandardColumnX, Qt::Horizontal, Qt::DisplayRole).toString();
    } else {
        for (int c : {int(StandardColumnFirst), int(StandardColumnSecond)})
            if (!Typed(r, c))
                missing << headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    if (!r.nD)
        missing << headerData(StandardColumnN, Qt::Horizontal, Qt::DisplayRole).toString();
    return missing.isEmpty() ? QString() : StandardIncompleteText(missing);
}

void TStandardsModel::ShowResiduals(const std::vector<double>& residuals,
                                    const std::vector<int>& rows)
{
    // All residuals go first, so a row that no longer takes part in the fit does not keep its old
    // number.
    for (TShownRow& r : rows_)
        r.residual.reset();
    // The shorter of the two lists sets the end, and indices outside the table are passed over.
    // With rows {0, 2}, the second residual lands in row 2.
    for (std::size_t i = 0; i < residuals.size() && i < rows.size(); ++i)
        if (rows[i] >= 0 && rows[i] < int(rows_.size()))
            rows_[std::size_t(rows[i])].residual = residuals[i];
    // Only dataChanged is emitted: StandardsChanged would send a listener that fits anew and calls
    // this method round in a loop.
    if (!rows_.empty())
        emit dataChanged(index(0, StandardColumnResidual),
                         index(int(rows_.size()) - 1, StandardColumnResidual));
}

void TStandardsModel::AppendRows(const std::vector<TRow>& rows)
{
    if (rows.empty())
        return;
    Remember(RowsAddedName(int(rows.size())));
    // Qt wants the last new row inclusive, hence the -1: two rows added to three are announced as
    // 3 to 4.
    beginInsertRows({}, int(rows_.size()), int(rows_.size() + rows.size()) - 1);
    for (const TRow& r : rows)
        rows_.push_back({r});
    endInsertRows();
    emit StandardsChanged();
}

void TStandardsModel::RemoveRows(const std::set<int>& rows)
{
    if (rows.empty())
        return;
    // The set is sorted, so its first element is the topmost row, named counting from 1.
    Remember(RowsRemovedName(*rows.begin() + 1, int(rows.size())));
    // The rows need not be adjacent, which a single beginRemoveRows could not express, so the
    // whole model is reset.
    beginResetModel();
    // Erasing runs from the bottom up so that the indices still to come stay right: with {1, 3},
    // erasing row 1 first would move row 3 to 2.
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        if (*r >= 0 && *r < int(rows_.size()))
            rows_.erase(rows_.begin() + *r);
    endResetModel();
    emit StandardsChanged();
}

void TStandardsModel::Clear()
{
    Remember(ClearedName());
    beginResetModel();
    rows_.clear();
    endResetModel();
    emit StandardsChanged();
}

QString TStandardsModel::Undo()
{
    return UndoOn(changes_);
}

QString TStandardsModel::Redo()
{
    return RedoOn(changes_);
}

// Every method that edits rows calls this before it touches rows_, so that the step gets the state
// to return to. Pushing also drops the steps that were undone and, past MaxUndo, the oldest one.
void TStandardsModel::Remember(const QString& what)
{
    changes_.push(new TSnapshotChange<std::vector<TShownRow>>(
        what, rows_, [this](std::vector<TShownRow>& rows) { SwapRows(rows); }));
}

// After the swap the step holds the rows the table had just before, so the same callback serves
// undo and redo. The number of rows may differ between the two states, hence the reset.
void TStandardsModel::SwapRows(std::vector<TShownRow>& rows)
{
    beginResetModel();
    rows_.swap(rows);
    endResetModel();
    emit StandardsChanged();
}

void TStandardsModel::Changed()
{
    // One typed value can also change the row's computed x(2) and its tooltip, so the whole table
    // is announced. An empty table has no valid index to name.
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, StandardColumnCount - 1));
    emit StandardsChanged();
}

// There are three outcomes: a blank text gives neither value nor error and empties the cell, a
// number in range gives a value, and anything else gives an error.
TStandardCellReading ReadStandardCell(int column, const QString& text)
{
    TStandardCellReading reading;
    if (text.trimmed().isEmpty())
        return reading;
    const std::optional<double> value = ReadOneNumber(text, DecimalSeparator());
    // Both ends are allowed. A 1.2 is thus refused as x(2) but taken as n_D or as an amount, which
    // may go up to 1e6.
    const double low = column == StandardColumnN ? 1 : 0;
    const double high = column == StandardColumnN ? 3 : column == StandardColumnX ? 1 : 1e6;
    if (!value)
        reading.error = Texts::tr("“%1” is not a number").arg(text.trimmed().left(QuotedLength));
    else if (!(*value >= low && *value <= high))
        reading.error = Texts::tr("%1 is not between %2 and %3")
                            .arg(text.trimmed().left(QuotedLength), GeneralNumberText(low),
                                 GeneralNumberText(high));
    else
        reading.value = value;
    return reading;
}

TPastedStandards ReadPastedStandards(const QString& text, TStandardAmount given)
{
    TPastedStandards pasted;
    const bool byFraction = given == TStandardAmount::MoleFraction;
    const std::vector<int> columns =
        byFraction ? std::vector<int>{StandardColumnX, StandardColumnN}
                   : std::vector<int>{StandardColumnFirst, StandardColumnSecond, StandardColumnN};
    // The pair \r\n stands first in the pattern, or a Windows line end would count as two and the
    // line numbers in the problems would be wrong.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool first = true;
    for (int number = 1; number <= lines.size(); ++number) {
        const QString line = lines[number - 1].trimmed();
        // Blank lines and those starting with # still count in the numbering, but leave `first`
        // set, so a heading below them is recognised.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList cells = TableLineCells(line);
        TStandardsModel::TRow row;
        row.given = given;
        QString problem;
        // A wrong number of cells sets the problem, which also keeps the loop below from running
        // and reading past the end of cells.
        if (cells.size() != int(columns.size()))
            problem = StandardColumnsText(int(columns.size()), byFraction);
        // The first bad cell ends the loop. A blank cell is no problem: the row is taken with that
        // value missing, and RowProblem names it later.
        for (std::size_t k = 0; k < columns.size() && problem.isEmpty(); ++k) {
            const TStandardCellReading cell = ReadStandardCell(columns[k], cells[int(k)]);
            if (!cell.error.isEmpty())
                problem = cell.error;
            (columns[k] == StandardColumnN        ? row.nD
             : columns[k] == StandardColumnSecond ? row.second
                                                  : row.first) = cell.value;
        }
        // A heading: the first line, of no number at all.
        const bool heading =
            first && std::none_of(cells.begin(), cells.end(), [](const QString& c) {
                return ReadOneNumber(c, DecimalSeparator()).has_value();
            });
        first = false;
        // This comes before the problems are recorded, since a heading's words have already failed
        // as numbers above.
        if (heading)
            continue;
        if (!problem.isEmpty()) {
            // Lines beyond the limit are still left out of the rows, only no longer named.
            if (pasted.problems.size() < MaxNamedProblems)
                pasted.problems << Texts::tr("Line %1: %2").arg(number).arg(problem);
            continue;
        }
        pasted.rows.push_back(row);
    }
    return pasted;
}

void TStandardCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TStandardCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const TStandardCellReading reading = ReadStandardCell(index.column(), line->text());
    // On a refusal the model is not touched, so the cell keeps its value and no undo step arises.
    // The row is sent counting from 0.
    if (!reading.error.isEmpty()) {
        emit Refused(index.row(), model->headerData(index.column(), Qt::Horizontal).toString(),
                     reading.error);
        return;
    }
    // A blank text goes on as an invalid variant, which setData takes as clearing the cell.
    model->setData(index, reading.value ? QVariant(*reading.value) : QVariant(), Qt::EditRole);
}

} // namespace velmarin
