// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Messwerte dialog's table on Qt's model/view: a model over the rows of points (their
// four values, whether the fit uses them, their comparison with the model once it is there)
// and a delegate that reads what the user types with the program's cell reader, so that a cell
// never holds a value it cannot stand for.

#include "measured/Calibration.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QUndoStack>

#include <set>
#include <vector>

namespace velmarin {

//! The table's columns after a point's values and readings: what the comparison shows (against the
//! azeotrope's model, then against the fitted one where a fit was made), the checkbox and the
//! note.
enum MeasuredTableColumn
{
    ColumnTAtP0 = MeasuredColumnCount,
    ColumnDT,
    ColumnDy,
    ColumnDTFitted,
    ColumnDyFitted,
    ColumnUse,
    ColumnNote,
    MeasuredTableColumnCount
};

class TMeasuredTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TMeasuredTableModel(QObject* parent = nullptr);
    ~TMeasuredTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    //! A value of a point's column (a double, or an invalid variant for an empty cell) as
    //! Qt::EditRole, the decimals it was written with (TCellReading::decimals) as
    //! DecimalsRole right after it; the checkbox as Qt::CheckStateRole.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    //! A composition given by a reading that fits two: the two as texts (ChoicesRole), and
    //! the one chosen (BranchRole: 0 none, 1 the smaller, 2 the larger; settable).
    static constexpr int DecimalsRole = Qt::UserRole + 1;
    static constexpr int ChoicesRole = Qt::UserRole + 2;
    static constexpr int BranchRole = Qt::UserRole + 3;

    //! The curve the readings of n_D are read by (none: they give no composition), with the
    //! readings' standard uncertainty; every row's compositions follow it.
    void SetCalibration(const std::optional<TCalibrationSettings>& settings);
    //! Some row holds a reading of n_D.
    bool HasReadings() const;
    //! Why row `row` makes no point (a value missing, a reading that gives no composition);
    //! empty where it makes one, or holds nothing at all.
    QString RowProblem(int row) const;

    //! The rows, each a point (with its checkbox) of `points`; a history begins.
    void SetPoints(const TMeasuredPoints& points);
    //! The same as a change that can be undone (a file loaded), named `what`.
    void ReplacePoints(const TMeasuredPoints& points, const QString& what);
    //! The complete points, in the table's order; rows left empty are not points. `rows`, where
    //! given, gets each point's row.
    TMeasuredPoints Points(std::vector<int>* rows = nullptr) const;
    TMeasuredCells Cells(int row) const;

    //! Rows after the last, each used by the fit, their values written with `decimals` (one for
    //! each row, or none); one change of the points.
    void AppendRows(const std::vector<TMeasuredCells>& rows,
                    const std::vector<TMeasuredDecimals>& decimals = {});
    void RemoveRows(const std::set<int>& rows);
    void Clear();
    //! Empties the given cells of the points' columns (the others are not the user's).
    void ClearCells(const QModelIndexList& cells);
    //! By the liquid's x; a point with y alone by its y; rows without either last. Rows of
    //! equal key keep their order.
    void SortByX();

    //! The comparison of the points in `rows` (as Points() gave them), shown beside them.
    void ShowComparison(const TComparison& comparison, const std::vector<int>& rows);
    //! The comparison shown holds the deviations against a fitted model too.
    bool Fitted() const { return fitted_; }

    //! Every change of the points can be undone and redone, the last `MaxUndo` of them. Each
    //! returns what it undid or redid ("Einfügen von 4 Messpunkten"), or empty where there was
    //! nothing to undo or redo.
    static constexpr int MaxUndo = 100;
    QString Undo();
    QString Redo();
    //! The changes, each named by what it did, as Qt's undo framework keeps them.
    const QUndoStack& Changes() const { return changes_; }

signals:
    //! The points changed: a value, a checkbox, rows added, removed or sorted.
    void PointsChanged();
    //! The student switched "verwenden" of a row (before PointsChanged).
    void UseSwitched(int row, bool used);

private:
    struct TRow
    {
        TMeasuredCells cells;
        TMeasuredDecimals decimals = ShortestDecimals;
        bool used = true;
        TPointComparison comparison;
        bool compared = false;
        TBranch branches[2] = {TBranch::Unchosen, TBranch::Unchosen}; //!< liquid, vapour
        // What the calibration makes of the readings (Derive()).
        std::array<std::optional<double>, 2> sigma = {};             //!< of x and y
        std::array<std::vector<TSampleComposition>, 2> matches = {}; //!< each reading's
        std::optional<TReadingProblem> problem = std::nullopt;
    };
    std::vector<TRow> rows_;
    std::optional<TCalibration> calibration_;
    double sigmaN_ = 0;

    //! The row's x and y, with their σ, from its readings against the curve.
    void Derive(TRow& row) const;
    void DeriveAll();
    bool fitted_ = false;
    QUndoStack changes_;

    //! Keeps the rows as they are before the change `what`; a new change ends the redo.
    void Remember(const QString& what);
    void Fill(const TMeasuredPoints& points); //!< the rows anew, one per point
    //! Shows `rows` and keeps the rows shown until now there instead.
    void SwapRows(std::vector<TRow>& rows);

    //! Drops the comparisons shown: they belong to the points before.
    void ForgetComparisons();
};

//! Edits a point's cell in a line editor and reads its text with the cell reader: a number of
//! the locale's form within the column's limits goes into the model; any other text is
//! refused with its reason (Refused) and the cell keeps its value.
class TMeasuredCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    //! A line editor, or for a composition whose reading fits two a choice of them.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

protected:
    //! Return and Enter take the value and close the editor at once: Qt does both a moment
    //! later, and F2 pressed in that moment went to the closing editor instead of opening the
    //! next.
    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    //! A text that cannot stand in the cell: its row, column and the German reason.
    void Refused(int row, int column, const QString& reason) const;
    //! A text read and taken into the cell.
    void Taken() const;
};

} // namespace velmarin
