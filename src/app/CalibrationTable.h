// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Kalibrierung dialog's table of standards on Qt's model/view: each row a standard given as
// x(2), or as the volumes or masses of the pure components mixed, with its n_D; its x(2) as
// computed and its deviation from the fitted curve beside it. Every change can be undone.

#include "measured/Calibration.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QUndoStack>

#include <optional>
#include <set>
#include <vector>

namespace velmarin {

enum StandardColumn
{
    StandardColumnX,        //!< x(2): typed, or computed from the amounts
    StandardColumnFirst,    //!< V1 [ml] or m1 [g]
    StandardColumnSecond,   //!< V2 [ml] or m2 [g]
    StandardColumnN,        //!< n_D
    StandardColumnResidual, //!< n_D minus the curve's, in units of 10⁻⁴
    StandardColumnCount
};

class TStandardsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    //! A row as typed: any value may still be missing.
    struct TRow
    {
        TStandardAmount given = TStandardAmount::MoleFraction;
        std::optional<double> first, second, nD;
    };

    explicit TStandardsModel(QObject* parent = nullptr);
    ~TStandardsModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    //! A typed value (a double, or an invalid variant for an empty cell) as Qt::EditRole.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    //! How new rows give their composition; the headings follow it.
    void SetGiven(TStandardAmount given);
    TStandardAmount Given() const { return given_; }
    //! The components' properties, for the x(2) shown of volumes and masses.
    void SetProperties(const TComponentProperties& properties);

    //! The rows, one a standard; a history begins.
    void SetStandards(const std::vector<TStandard>& standards);
    //! The complete rows as standards, in the table's order; `rows`, where given, gets each
    //! one's row.
    std::vector<TStandard> Standards(std::vector<int>* rows = nullptr) const;
    //! Why row `row` is no standard yet, or empty (also for a row that holds nothing).
    QString RowProblem(int row) const;

    //! Each standard's deviation from the curve (in the order Standards() gave them), or none.
    void ShowResiduals(const std::vector<double>& residuals, const std::vector<int>& rows);

    void AppendRows(const std::vector<TRow>& rows);
    void RemoveRows(const std::set<int>& rows);
    void Clear();
    //! Takes back or brings back the last change; what it was, or empty.
    static constexpr int MaxUndo = 100;
    QString Undo();
    QString Redo();

signals:
    void StandardsChanged();

private:
    struct TShownRow
    {
        TRow row;
        std::optional<double> residual = std::nullopt;
    };
    std::vector<TShownRow> rows_;
    TStandardAmount given_ = TStandardAmount::MoleFraction;
    TComponentProperties properties_;
    QUndoStack changes_;

    void Remember(const QString& what);
    void SwapRows(std::vector<TShownRow>& rows);
    void Changed();
};

//! What a row's cell takes: x(2) from 0 to 1, amounts of 0 and more, n_D from 1 to 3.
struct TStandardCellReading
{
    std::optional<double> value;
    QString error; //!< empty where the text can stand
};
TStandardCellReading ReadStandardCell(int column, const QString& text);

//! Rows taken from a pasted block or a spreadsheet's lines: "x(2)  n_D" for mole fractions,
//! "a1  a2  n_D" for volumes and masses; a heading line is skipped.
struct TPastedStandards
{
    std::vector<TStandardsModel::TRow> rows;
    QStringList problems; //!< "Zeile 3: …", for the first lines not taken
};
TPastedStandards ReadPastedStandards(const QString& text, TStandardAmount given);

//! Edits a standard's cell in a line editor read with ReadStandardCell: a text that cannot
//! stand is refused with its reason and the cell keeps its value.
class TStandardCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    void Refused(int row, const QString& column, const QString& reason) const;
};

} // namespace velmarin
