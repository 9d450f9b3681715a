// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasuredTable.h"

#include "report/MeasuredData.h"
#include "texts/NumberTexts.h"
#include "texts/WindowTexts.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmarin {

namespace {

static_assert(int(MeasuredTableColumnCount) == MeasuredHeadingCount, "the table shows every column");
static_assert(int(ColumnDTFitted) == HeadingDTFitted && int(ColumnUse) == HeadingUse &&
                  int(ColumnNote) == HeadingNote,
              "the table's columns in the headings' order");

QString Shown(const std::optional<double>& v, int decimals)
{
    return v ? FixedNumberText(*v, decimals) : QString();
}

bool IsPointColumn(int column)
{
    return column >= 0 && column < MeasuredColumnCount;
}

} // namespace

int TMeasuredTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TMeasuredTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MeasuredTableColumnCount;
}

QVariant TMeasuredTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TRow& r = rows_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (IsPointColumn(column)) {
            const std::optional<double>& v = r.cells[std::size_t(column)];
            return v ? WrittenNumberText(*v, r.decimals[std::size_t(column)]) : QString();
        }
        switch (column) {
        case ColumnTAtP0:
            return r.compared ? Shown(r.comparison.TAtP0, ShownTemperatureDecimals) : QString();
        case ColumnDT:
            return r.compared ? Shown(r.comparison.dT, ShownTemperatureDecimals) : QString();
        case ColumnDy:
            return r.compared ? Shown(r.comparison.dy, ShownCompositionDecimals) : QString();
        case ColumnDTFitted:
            return r.compared ? Shown(r.comparison.dTFitted, ShownTemperatureDecimals) : QString();
        case ColumnDyFitted:
            return r.compared ? Shown(r.comparison.dyFitted, ShownCompositionDecimals) : QString();
        case ColumnNote: {
            // What keeps the row from being a point comes first; then what the model says.
            const QString problem = PointProblem(r.cells);
            return !problem.isEmpty() || !r.compared ? problem
                                                     : PointNote(r.comparison.NoteFacts());
        }
        default: return QString();
        }
    case Qt::AccessibleTextRole: {
        // A screen reader reading a row speaks every cell, an empty one as empty, so that the
        // numbers keep their places.
        if (column == ColumnUse)
            return {};
        const QString shown = data(index, Qt::DisplayRole).toString();
        return shown.isEmpty() ? QStringLiteral("leer") : shown;
    }
    case Qt::CheckStateRole:
        return column == ColumnUse ? QVariant(r.used ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        return column == ColumnNote  ? int(Qt::AlignLeft | Qt::AlignVCenter)
               : column == ColumnUse ? int(Qt::AlignCenter)
                                     : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TMeasuredTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= MeasuredTableColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return MeasuredHeadings(fitted_)[std::size_t(section)].table;
    if (role == Qt::ToolTipRole) {
        switch (section) {
        case ColumnTAtP0:
            return QStringLiteral("Die Siedetemperatur auf den Außendruck p0 umgerechnet: sie "
                                  "setzt den Messpunkt ins Diagramm, das bei p0 gilt.");
        case ColumnDT:
            return QStringLiteral("Gemessene Temperatur minus Modell mit den Koeffizienten des "
                                  "Azeotrops, beide beim Druck des Messpunkts.");
        case ColumnDTFitted:
            return QStringLiteral("Gemessene Temperatur minus Modell mit den angepassten "
                                  "Koeffizienten, beide beim Druck des Messpunkts; daraus "
                                  "folgt „Ausreißer?“.");
        case ColumnUse:
            return QStringLiteral("Nur verwendete Messpunkte gehen in die Anpassung ein; die "
                                  "anderen bleiben in der Tabelle und erscheinen grau im "
                                  "Diagramm.");
        default:
            return {};
        }
    }
    return {};
}

Qt::ItemFlags TMeasuredTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsPointColumn(index.column()))
        f |= Qt::ItemIsEditable;
    if (index.column() == ColumnUse)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

bool TMeasuredTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return false;
    const int row = index.row();
    if (role == Qt::CheckStateRole && index.column() == ColumnUse) {
        Remember(UseChangeName(row + 1));
        rows_[std::size_t(row)].used = value.toInt() == Qt::Checked;
    } else if (role == Qt::EditRole && IsPointColumn(index.column())) {
        if (value.isValid() && !value.canConvert<double>())
            return false;
        Remember(CellChangeName(row + 1, ColumnTitle(index.column())));
        rows_[std::size_t(row)].cells[std::size_t(index.column())] =
            value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
        rows_[std::size_t(row)].decimals[std::size_t(index.column())] = -1;
    } else if (role == DecimalsRole && IsPointColumn(index.column())) {
        // Part of the edit just made: no change of its own to undo.
        const int decimals = value.toInt();
        rows_[std::size_t(row)].decimals[std::size_t(index.column())] =
            static_cast<signed char>(decimals >= 0 && decimals <= 17 ? decimals : -1);
        emit dataChanged(index, index);
        return true;
    } else {
        return false;
    }
    ForgetComparisons();
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnNote));
    emit PointsChanged();
    return true;
}

void TMeasuredTableModel::SetPoints(const TMeasuredPoints& points)
{
    changes_.clear();
    Fill(points);
}

void TMeasuredTableModel::ReplacePoints(const TMeasuredPoints& points, const QString& what)
{
    Remember(what);
    Fill(points);
}

void TMeasuredTableModel::Fill(const TMeasuredPoints& points)
{
    beginResetModel();
    rows_.clear();
    for (const TMeasuredPoint& p : points)
        rows_.push_back({CellsOf(p), p.decimals, p.used, {}, false});
    endResetModel();
    emit PointsChanged();
}

TMeasuredPoints TMeasuredTableModel::Points(std::vector<int>* rows) const
{
    TMeasuredPoints points;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!PointProblem(rows_[i].cells).isEmpty())
            continue;
        points.push_back(PointOf(rows_[i].cells, rows_[i].decimals));
        points.back().used = rows_[i].used;
        if (rows)
            rows->push_back(int(i));
    }
    return points;
}

TMeasuredCells TMeasuredTableModel::Cells(int row) const
{
    return rows_.at(std::size_t(row)).cells;
}

void TMeasuredTableModel::AppendRows(const std::vector<TMeasuredCells>& rows,
                                     const std::vector<TMeasuredDecimals>& decimals)
{
    if (rows.empty())
        return;
    Remember(RowsAddedName(int(rows.size())));
    const int first = int(rows_.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows_.push_back(
            {rows[i], i < decimals.size() ? decimals[i] : ShortestDecimals, true, {}, false});
    endInsertRows();
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::RemoveRows(const std::set<int>& rows)
{
    if (rows.empty())
        return;
    Remember(RowsRemovedName(rows.empty() ? 0 : *rows.begin() + 1, int(rows.size())));
    for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
        if (*r < 0 || *r >= int(rows_.size()))
            continue;
        beginRemoveRows({}, *r, *r);
        rows_.erase(rows_.begin() + *r);
        endRemoveRows();
    }
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::Clear()
{
    ReplacePoints({}, ClearedName());
}

void TMeasuredTableModel::ClearCells(const QModelIndexList& cells)
{
    if (cells.isEmpty())
        return;
    Remember(CellsClearedName());
    for (const QModelIndex& i : cells)
        if (i.isValid() && IsPointColumn(i.column()) && i.row() < int(rows_.size()))
            rows_[std::size_t(i.row())].cells[std::size_t(i.column())].reset();
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::SortByX()
{
    auto key = [](const TRow& r) {
        if (r.cells[ColumnX])
            return *r.cells[ColumnX];
        return r.cells[ColumnY] ? *r.cells[ColumnY] : HUGE_VAL;
    };
    Remember(SortedName());
    beginResetModel();
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&key](const TRow& a, const TRow& b) { return key(a) < key(b); });
    endResetModel();
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::ShowComparison(const TComparison& comparison, const std::vector<int>& rows)
{
    for (std::size_t i = 0; i < comparison.rows.size() && i < rows.size(); ++i) {
        if (rows[i] < 0 || rows[i] >= int(rows_.size()))
            continue;
        TRow& r = rows_[std::size_t(rows[i])];
        r.comparison = comparison.rows[i];
        r.compared = true;
    }
    if (fitted_ != comparison.fitted) {
        fitted_ = comparison.fitted;
        emit headerDataChanged(Qt::Horizontal, ColumnDT, ColumnDyFitted);
    }
    if (!rows_.empty())
        emit dataChanged(index(0, ColumnTAtP0), index(int(rows_.size()) - 1, ColumnNote));
}

//! Made before the change it names: the rows it keeps are those before it, and its first
//! redo (the push) leaves the change to the model. Undone and redone, it swaps them with the
//! rows shown.
class TMeasuredTableModel::TRowsChange : public QUndoCommand
{
public:
    TRowsChange(TMeasuredTableModel& model, const QString& what)
        : QUndoCommand(what), model_(model), rows_(model.rows_)
    {
    }
    void undo() override { model_.SwapRows(rows_); }
    void redo() override
    {
        if (!std::exchange(pushed_, true))
            return;
        model_.SwapRows(rows_);
    }

private:
    TMeasuredTableModel& model_;
    std::vector<TRow> rows_;
    bool pushed_ = false;
};

TMeasuredTableModel::TMeasuredTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    changes_.setUndoLimit(MaxUndo);
}

TMeasuredTableModel::~TMeasuredTableModel()
{
    changes_.clear(); // its commands name this model
}

void TMeasuredTableModel::Remember(const QString& what)
{
    changes_.push(new TRowsChange(*this, what));
}

void TMeasuredTableModel::SwapRows(std::vector<TRow>& rows)
{
    beginResetModel();
    rows_.swap(rows);
    endResetModel();
    ForgetComparisons();
    emit PointsChanged();
}

QString TMeasuredTableModel::Undo()
{
    if (!changes_.canUndo())
        return {};
    const QString what = changes_.undoText();
    changes_.undo();
    return what;
}

QString TMeasuredTableModel::Redo()
{
    if (!changes_.canRedo())
        return {};
    const QString what = changes_.redoText();
    changes_.redo();
    return what;
}

void TMeasuredTableModel::ForgetComparisons()
{
    for (TRow& r : rows_)
        r.compared = false;
    if (!rows_.empty())
        emit dataChanged(index(0, ColumnTAtP0), index(int(rows_.size()) - 1, ColumnNote));
}

void TMeasuredCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void TMeasuredCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !IsPointColumn(index.column())) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const TCellReading reading = ReadCell(index.column(), line->text(), DecimalSeparator());
    if (!reading.error.isEmpty()) {
        emit Refused(index.row(), index.column(), reading.error);
        return;
    }
    if (model->setData(index, reading.value ? QVariant(*reading.value) : QVariant(),
                       Qt::EditRole)) {
        model->setData(index, int(reading.decimals), TMeasuredTableModel::DecimalsRole);
        emit Taken();
    }
}

} // namespace velmarin
