// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeasuredTable.h"

#include "app/Fonts.h"
#include "app/SnapshotChange.h"
#include "report/MeasuredData.h"
#include "texts/NumberTexts.h"
#include "texts/SpokenTexts.h"
#include "texts/WindowTexts.h"

#include <QComboBox>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmarin {

namespace {

//! The readings' columns stand between a point's values and the comparison's, which the other
//! places head as they always did.
constexpr int ReadingColumns = MeasuredColumnCount - PlainColumnCount;
// The table's columns are the headings' columns with the readings' block pushed in between, so
// both counts must differ by exactly that block. A column added to one enum alone stops the build
// here.
static_assert(int(MeasuredTableColumnCount) == MeasuredHeadingCount + ReadingColumns,
              "the table shows every column");
// HeadingOf shifts by one constant for everything behind the readings. These three checks pin the
// start and the end of that stretch, so that a reordered enum cannot quietly put a title over the
// wrong column.
static_assert(int(ColumnDTFitted) == HeadingDTFitted + ReadingColumns &&
                  int(ColumnUse) == HeadingUse + ReadingColumns &&
                  int(ColumnNote) == HeadingNote + ReadingColumns,
              "the table's columns in the headings' order");

//! The heading of a table column.
const TMeasuredHeading& HeadingOf(int column, bool fitted)
{
    // Built on the first call and kept, because the function returns a reference. Apart from the
    // table title, these headings keep their default values.
    static const std::array<TMeasuredHeading, ReadingColumns> readings = [] {
        std::array<TMeasuredHeading, ReadingColumns> h;
        for (int c = PlainColumnCount; c < MeasuredColumnCount; ++c)
            h[std::size_t(c - PlainColumnCount)].table = ColumnTitle(c);
        return h;
    }();
    if (column >= PlainColumnCount && column < MeasuredColumnCount)
        return readings[std::size_t(column - PlainColumnCount)];
    // Columns before the readings use their own number; those behind them step back over the
    // block. ColumnTAtP0, the first behind it, thus lands on heading PlainColumnCount. The column
    // is not checked against the end here, so callers pass one below MeasuredTableColumnCount, as
    // headerData makes sure.
    return MeasuredHeadings(
        fitted)[std::size_t(column < PlainColumnCount ? column : column - ReadingColumns)];
}

//! The reading a composition's column is given by, and its side (0 liquid, 1 vapour); −1 for
//! other columns.
int ReadingOf(int column)
{
    return column == ColumnX ? ColumnNLiquid : column == ColumnY ? ColumnNVapour : -1;
}
// Answers for the composition and for its reading alike, whereas ReadingOf answers for the
// composition alone. Together they recognise a reading's column: ColumnNLiquid has side 0 but
// ReadingOf gives −1. setData and ClearCells rely on that combination.
int SideOf(int column)
{
    return column == ColumnX || column == ColumnNLiquid   ? 0
           : column == ColumnY || column == ColumnNVapour ? 1
                                                          : -1;
}

QString Shown(const std::optional<double>& v, int decimals)
{
    return v ? FixedNumberText(*v, decimals) : QString();
}

bool IsPointColumn(int column)
{
    // The readings' columns count too. What passes here is a valid index into a row's cells and
    // decimals, so callers ask this before they index either.
    return column >= 0 && column < MeasuredColumnCount;
}

} // namespace

int TMeasuredTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent would be a cell, and cells of a table have no children. Qt's models expect 0
    // there.
    return parent.isValid() ? 0 : int(rows_.size());
}

int TMeasuredTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : MeasuredTableColumnCount;
}

QVariant TMeasuredTableModel::data(const QModelIndex& index, int role) const
{
    // A valid index can still be older than the last removal, so its row is checked against the
    // rows there are now.
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    const TRow& r = rows_[std::size_t(index.row())];
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Both roles give the same text, so an editor opens on exactly what the cell shows. As it
        // is a string and not a double, Qt's default editor for it is a line edit, which the
        // delegate expects.
        if (IsPointColumn(column)) {
            const std::optional<double>& v = r.cells[std::size_t(column)];
            return v ? WrittenNumberText(*v, r.decimals[std::size_t(column)]) : QString();
        }
        // ForgetComparisons clears the flag and leaves the old figures in the row, so each of
        // these columns has to ask `compared` before it reads them.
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
            // What keeps the row from being a point comes first; then what the model says,
            // and where a reading gives a composition only roughly.
            const QString problem = RowProblem(index.row());
            if (!problem.isEmpty())
                return problem;
            QStringList notes;
            if (r.compared)
                notes << PointNote(r.comparison.NoteFacts());
            // A σ exists just where the side has a reading, since Derive resets it for a typed
            // composition. Typed values therefore get no such note.
            for (int side = 0; side < 2; ++side)
                if (r.sigma[side] && *r.sigma[side] > FlatSlopeSigma)
                    notes << FlatReadingText(ColumnTitle(side == 0 ? ColumnX : ColumnY),
                                             *r.sigma[side]);
            // An empty text would leave a stray separator: with nothing from the model and one
            // flat reading, the note would begin with "; ".
            notes.removeAll(QString());
            return notes.join(QStringLiteral("; "));
        }
        default: return QString();
        }
    case Qt::AccessibleTextRole: {
        // A screen reader reading a row speaks every cell, an empty one as empty, so that the
        // numbers keep their places.
        if (column == ColumnUse)
            return UseStateText(r.used);
        // Reuses the shown text, so that speech and display agree. The checkbox column had to be
        // answered before this: it has no display text and would be spoken as empty.
        const QString shown = data(index, Qt::DisplayRole).toString();
        return shown.isEmpty() ? QStringLiteral("leer") : shown;
    }
    case Qt::ToolTipRole: {
        const int side = SideOf(column);
        // The tip appears on the composition and on its reading alike: for ColumnNLiquid the side
        // is 0, which leads back to ColumnX and from there to the reading's own cell.
        if (side < 0 || !r.cells[std::size_t(ReadingOf(side == 0 ? ColumnX : ColumnY))])
            return {};
        const int composition = side == 0 ? ColumnX : ColumnY;
        return r.cells[std::size_t(composition)] && r.sigma[side]
                   ? ReadCompositionText(ColumnTitle(composition),
                                         *r.cells[std::size_t(composition)], *r.sigma[side])
                   : QVariant();
    }
    case Qt::FontRole: {
        // A composition the calibration gives, told apart from a typed one.
        const int reading = ReadingOf(column);
        // A reading's own column also leaves here, because ReadingOf gives −1 for it: the typed
        // reading stays upright and the composition derived from it turns italic.
        if (reading < 0 || !r.cells[std::size_t(reading)])
            return {};
        QFont font = WindowFont();
        font.setItalic(true);
        return font;
    }
    case ChoicesRole: {
        const int side = column == ColumnX ? 0 : column == ColumnY ? 1 : -1;
        // The delegate offers a choice exactly where this list is not empty. One match needs no
        // choice and none leaves nothing to choose from.
        if (side < 0 || r.matches[side].size() != 2)
            return {};
        QStringList choices;
        for (const TSampleComposition& m : r.matches[side])
            choices << ReadCompositionText(ColumnTitle(column), m.x, m.sigma);
        return choices;
    }
    case BranchRole: {
        const int side = column == ColumnX ? 0 : column == ColumnY ? 1 : -1;
        return side < 0 ? QVariant() : QVariant(int(r.branches[side]));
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
    // The heading depends on whether the last comparison shown held a fit, which is why
    // ShowComparison announces a header change when that switches.
    if (role == Qt::DisplayRole)
        return HeadingOf(section, fitted_).table;
    // In words: a speech engine given "ΔT [K]" switches to a Greek voice.
    if (role == Qt::AccessibleTextRole)
        return SpokenText(HeadingOf(section, fitted_).table);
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
        case ColumnNLiquid:
        case ColumnNVapour:
            return QStringLiteral("Brechungsindex der Probe: x(2) bzw. y(2) folgt daraus mit der "
                                  "Kalibrierkurve.");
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
    // A composition given by a reading is the calibration's; where the reading fits two, the
    // student chooses which.
    const int reading = ReadingOf(index.column());
    const bool given = reading >= 0 && index.row() < int(rows_.size()) &&
                       rows_[std::size_t(index.row())].cells[std::size_t(reading)];
    // The order of the conditions matters: SideOf is used as an index only once `given` holds, and
    // then the column is a composition with side 0 or 1. For other point columns it could be −1.
    if (IsPointColumn(index.column()) &&
        (!given || rows_[std::size_t(index.row())].matches[SideOf(index.column())].size() == 2))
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
    TRow& r = rows_[std::size_t(row)];
    const int reading = ReadingOf(index.column());
    // Every branch tests its input before it calls Remember, and calls Remember before it touches
    // the row. Refused input so leaves no step to undo, and the step kept holds the row as it was.
    if (role == Qt::CheckStateRole && index.column() == ColumnUse) {
        Remember(UseChangeName(row + 1));
        r.used = value.toInt() == Qt::Checked;
    } else if (role == BranchRole && reading >= 0 && r.cells[std::size_t(reading)]) {
        const int branch = value.toInt();
        // The number becomes an enum value below, so it must lie in the enum's range. A combo box
        // without a current entry gives −1 and is turned away here.
        if (branch < int(TBranch::Unchosen) || branch > int(TBranch::Upper))
            return false;
        Remember(CellChangeName(row + 1, ColumnTitle(index.column())));
        r.branches[SideOf(index.column())] = TBranch(branch);
        Derive(r);
    } else if (role == Qt::EditRole && IsPointColumn(index.column())) {
        // An invalid variant is allowed through, as it means an emptied cell. Where a reading fits
        // two compositions, flags() lets the cell open, yet a typed number is still refused: that
        // cell changes through BranchRole.
        if ((value.isValid() && !value.canConvert<double>()) ||
            (reading >= 0 && r.cells[std::size_t(reading)]))
            return false; // a composition a reading gives is not typed over
        Remember(CellChangeName(row + 1, ColumnTitle(index.column())));
        r.cells[std::size_t(index.column())] =
            value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
        // The old count of decimals belonged to the old value. The delegate sends the new one
        // straight afterwards; without that call, the value stands with no count given.
        r.decimals[std::size_t(index.column())] = -1;
        if (SideOf(index.column()) >= 0 && reading < 0) { // a reading: its composition follows
            // Derive does not empty a composition whose reading is gone. If the reading behind x =
            // 0.42 were deleted and x left standing, 0.42 would from then on pass as a typed,
            // exact value.
            if (!value.isValid())
                r.cells[std::size_t(SideOf(index.column()) == 0 ? ColumnX : ColumnY)].reset();
            Derive(r);
        }
    } else if (role == DecimalsRole && IsPointColumn(index.column())) {
        // Part of the edit just made: no change of its own to undo.
        const int decimals = value.toInt();
        // A count from 0 to 17 is kept, anything else becomes −1: 17 stays 17, 18 turns into −1.
        // The early return below skips the undo step, the dropping of comparisons and
        // PointsChanged, as the value itself is the same.
        r.decimals[std::size_t(index.column())] =
            static_cast<signed char>(decimals >= 0 && decimals <= 17 ? decimals : -1);
        emit dataChanged(index, index);
        return true;
    } else {
        return false;
    }
    ForgetComparisons();
    // The whole row is announced, not just the edited cell: a new reading also changes its
    // composition, and the note may change with either.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnNote));
    if (role == Qt::CheckStateRole)
        emit UseSwitched(row, r.used);
    emit PointsChanged();
    return true;
}

void TMeasuredTableModel::SetPoints(const TMeasuredPoints& points)
{
    // Fill records no step itself, so with the history emptied first, undo cannot go back behind
    // the points set here.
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
    for (const TMeasuredPoint& p : points) {
        TRow row{CellsOf(p), p.decimals, p.used, {}, false, {p.liquidBranch, p.vapourBranch}};
        row.sigma[0] = p.sigmaX;
        row.sigma[1] = p.sigmaY;
        Derive(row);
        rows_.push_back(std::move(row));
    }
    endResetModel();
    emit PointsChanged();
}

TMeasuredPoints TMeasuredTableModel::Points(std::vector<int>* rows) const
{
    TMeasuredPoints points;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const TRow& r = rows_[i];
        // The second condition catches rows whose values are complete but whose reading was found
        // wanting by Derive.
        if (!PointProblem(r.cells).isEmpty() || r.problem)
            continue;
        points.push_back(PointOf(r.cells, r.decimals));
        TMeasuredPoint& p = points.back();
        p.used = r.used;
        p.liquidBranch = r.branches[0];
        p.vapourBranch = r.branches[1];
        p.sigmaX = r.sigma[0];
        p.sigmaY = r.sigma[1];
        // Links a point's place to its table row: if the middle one of three rows is empty, the
        // result is 0 and 2, and point 1 belongs to row 2. Numbers are appended, so the caller
        // passes an empty vector.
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
    // Qt wants the last new row inclusive: three rows added to four are rows 4 to 6.
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows_.push_back(
            {rows[i], i < decimals.size() ? decimals[i] : ShortestDecimals, true, {}, false});
        Derive(rows_.back());
    }
    endInsertRows();
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::RemoveRows(const std::set<int>& rows)
{
    if (rows.empty())
        return;
    Remember(RowsRemovedName(rows.empty() ? 0 : *rows.begin() + 1, int(rows.size())));
    // From the last row to the first, so that the remaining numbers stay right. For rows 1 and 3,
    // removing 1 first would move the old row 3 to place 2.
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
    std::set<int> touched;
    for (const QModelIndex& i : cells)
        if (i.isValid() && IsPointColumn(i.column()) && i.row() < int(rows_.size())) {
            TRow& r = rows_[std::size_t(i.row())];
            const int reading = ReadingOf(i.column());
            // With x and its reading both selected, the order does not matter: x is either skipped
            // and then emptied along with the reading, or emptied with it already.
            if (reading >= 0 && r.cells[std::size_t(reading)])
                continue; // the reading's, not the student's
            r.cells[std::size_t(i.column())].reset();
            if (const int side = SideOf(i.column()); side >= 0 && reading < 0)
                r.cells[std::size_t(side == 0 ? ColumnX : ColumnY)].reset(); // its composition
            touched.insert(i.row());
        }
    // Derived once per row and after all cells are empty, so that no composition is computed from
    // a reading that is about to go.
    for (int row : touched)
        Derive(rows_[std::size_t(row)]);
    ForgetComparisons();
    emit PointsChanged();
}

void TMeasuredTableModel::SortByX()
{
    // Liquid and vapour values share one scale: a row with y = 0.2 alone comes before one with x =
    // 0.3. The infinite key puts rows without either behind every finite number.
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
    // Entry i of the comparison belongs to table row rows[i], not to row i. Numbers outside the
    // present table are passed over.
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

TMeasuredTableModel::TMeasuredTableModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Qt accepts an undo limit only while the stack is empty, so it is set before the first
    // change.
    changes_.setUndoLimit(MaxUndo);
}

TMeasuredTableModel::~TMeasuredTableModel()
{
    changes_.clear(); // its commands name this model
}

void TMeasuredTableModel::Remember(const QString& what)
{
    // Each step keeps a full set of rows, so it must be pushed before the rows change. The stack
    // owns the command and deletes it.
    changes_.push(new TSnapshotChange<std::vector<TRow>>(
        what, rows_, [this](std::vector<TRow>& rows) { SwapRows(rows); }));
}

void TMeasuredTableModel::SwapRows(std::vector<TRow>& rows)
{
    beginResetModel();
    // After the swap the step holds the rows just replaced, so the same call serves undo and redo
    // in turn.
    rows_.swap(rows);
    // Kept with another curve, perhaps: they read by the one that stands.
    for (TRow& r : rows_)
        Derive(r);
    endResetModel();
    ForgetComparisons();
    emit PointsChanged();
}

QString TMeasuredTableModel::Undo()
{
    return UndoOn(changes_);
}

QString TMeasuredTableModel::Redo()
{
    return RedoOn(changes_);
}

void TMeasuredTableModel::SetCalibration(const std::optional<TCalibrationSettings>& settings)
{
    calibration_.reset();
    sigmaN_ = settings ? settings->sigmaN : 0;
    if (settings)
        calibration_ = FitCalibration(settings->standards, settings->properties, settings->degree);
    // Without a reading no row depends on the curve, so the comparisons shown stay and nothing is
    // announced.
    if (!HasReadings())
        return;
    DeriveAll();
}

bool TMeasuredTableModel::HasReadings() const
{
    return std::any_of(rows_.begin(), rows_.end(), [](const TRow& r) {
        return r.cells[ColumnNLiquid].has_value() || r.cells[ColumnNVapour].has_value();
    });
}

QString TMeasuredTableModel::RowProblem(int row) const
{
    const TRow& r = rows_.at(std::size_t(row));
    // Asked before the check for missing values, so that a blank row shows no complaint.
    if (std::none_of(r.cells.begin(), r.cells.end(),
                     [](const std::optional<double>& v) { return v.has_value(); }))
        return {};
    if (QString problem = PointProblem(r.cells); !problem.isEmpty())
        return problem;
    return r.problem ? ReadingProblemText(*r.problem) : QString();
}

void TMeasuredTableModel::Derive(TRow& row) const
{
    // Cleared before anything can return, or a row whose last reading was deleted would keep its
    // old problem and be left out of Points().
    row.problem.reset();
    for (int side = 0; side < 2; ++side) {
        row.matches[side].clear();
        const int reading = side == 0 ? ColumnNLiquid : ColumnNVapour;
        if (!row.cells[std::size_t(reading)])
            row.sigma[side].reset(); // typed: exact, as the fit takes it
        else if (calibration_ && calibration_->ok)
            row.matches[side] =
                ReadSample(*calibration_, *row.cells[std::size_t(reading)], sigmaN_).matches;
    }
    // Without any reading, x and y are the student's own and stay untouched.
    if (!row.cells[ColumnNLiquid] && !row.cells[ColumnNVapour])
        return;
    // The row takes a detour through a point, because TakeReadings works on one. PointOf gets just
    // cells and decimals, so the chosen branches are handed over separately.
    TMeasuredPoint point = PointOf(row.cells, row.decimals);
    point.liquidBranch = row.branches[0];
    point.vapourBranch = row.branches[1];
    row.problem = TakeReadings(point, calibration_ ? &*calibration_ : nullptr, sigmaN_);
    row.cells = CellsOf(point);
    row.decimals[ColumnX] = point.decimals[ColumnX];
    row.decimals[ColumnY] = point.decimals[ColumnY];
    // Taken side by side: with a liquid reading and a typed y, x gets its σ from here while y
    // keeps the empty one set above.
    if (row.cells[ColumnNLiquid])
        row.sigma[0] = point.sigmaX;
    if (row.cells[ColumnNVapour])
        row.sigma[1] = point.sigmaY;
}

void TMeasuredTableModel::DeriveAll()
{
    for (TRow& r : rows_)
        Derive(r);
    ForgetComparisons();
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(int(rows_.size()) - 1, ColumnNote));
    emit PointsChanged();
}

void TMeasuredTableModel::ForgetComparisons()
{
    for (TRow& r : rows_)
        r.compared = false;
    // Announces the comparison's columns alone. It emits at once, so callers run it after their
    // insert, remove or reset has ended.
    if (!rows_.empty())
        emit dataChanged(index(0, ColumnTAtP0), index(int(rows_.size()) - 1, ColumnNote));
}

QWidget* TMeasuredCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const QStringList choices = index.data(TMeasuredTableModel::ChoicesRole).toStringList();
    if (choices.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    // The reading fits two compositions: the student picks one, never the program.
    auto* box = new QComboBox(parent);
    // The prompt takes entry 0, so the box's index equals the BranchRole number: 0 for no choice,
    // 1 and 2 for the two matches in their order.
    box->addItem(ChooseBranchText());
    box->addItems(choices);
    box->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return box;
}

void TMeasuredCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor))
        box->setCurrentIndex(index.data(TMeasuredTableModel::BranchRole).toInt());
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->setText(index.data(Qt::EditRole).toString());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

bool TMeasuredCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* line = qobject_cast<QLineEdit*>(object);
        if (line && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // Committed before closing, since the value is read from the editor. Returning true
            // keeps the key from the base class, which would otherwise handle the same press
            // again.
            emit commitData(line);
            emit closeEditor(line, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void TMeasuredCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (model->setData(index, box->currentIndex(), TMeasuredTableModel::BranchRole))
            emit Taken();
        return;
    }
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !IsPointColumn(index.column())) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    const TCellReading reading = ReadCell(index.column(), line->text(), DecimalSeparator());
    if (!reading.error.isEmpty()) {
        // Returns before the model is touched, so the cell keeps its value and no undo step
        // arises.
        emit Refused(index.row(), index.column(), reading.error);
        return;
    }
    // Text read without error but without a value becomes an invalid variant, which empties the
    // cell.
    if (model->setData(index, reading.value ? QVariant(*reading.value) : QVariant(),
                       Qt::EditRole)) {
        // Must follow the value: the EditRole call resets the decimals to −1 and would wipe out a
        // count sent earlier.
        model->setData(index, int(reading.decimals), TMeasuredTableModel::DecimalsRole);
        emit Taken();
    }
}

} // namespace velmarin
