// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Messwerte": the table of the student's measured points. It edits a copy of the session's
// points; "OK" hands them back, "Abbrechen" drops the changes. Beside each point it shows its
// temperature at the outside pressure and its deviations from the model of the run shown, and
// on request the fitted van Laar coefficients: both computed beside the window, so that the
// table takes keys while they run.

#include "measured/Analysis.h"
#include "measured/Calibration.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "simulation/SimulationTypes.h"

#include "app/DialogCommands.h"

#include <QPoint>

#include <optional>
#include <vector>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QDoubleSpinBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
QT_END_NAMESPACE

namespace velmarin {

class TWorkbench;
class TReadOnlyText;
class TMeasuredTableModel;

class TMeasuredDialog : public TEditingDialog
{
    Q_OBJECT
public:
    //! The points' comparison and fit are computed on `work`'s one runner, as a draft.
    explicit TMeasuredDialog(TWorkbench& work, QWidget* parent = nullptr);

    void SetPoints(const TMeasuredPoints& points);
    //! The complete points of the table, in its order; rows left empty are not points.
    //! `rows`, where given, gets each point's table row.
    TMeasuredPoints Points(std::vector<int>* rows = nullptr) const;
    //! The refractometer's calibration the readings of n_D are read by ("Kalibrierung …"
    //! edits it beside the points; "OK" hands both back).
    void SetCalibration(const std::optional<TCalibrationSettings>& calibration);
    const std::optional<TCalibrationSettings>& Calibration() const { return calibration_; }
    //! Opens "Kalibrierung" on the dialog's calibration; true where it was changed there.
    bool EditCalibration();
    //! The day's air pressure (the pressure of every point without its own) and room
    //! temperature.
    void SetDay(const TDayConditions& day);
    TDayConditions Day() const;
    //! The ideal mixture shown beside the model: the summary says how far the points are from
    //! it.
    void SetIdeal(bool on) { ideal_ = on; }
    //! The run the deviations refer to; none: no deviations are shown.
    void SetRun(const std::optional<TInputData>& run, const TFrameRange& frame);

    //! "Koeffizienten anpassen": the van Laar coefficients fitted to the points, shown and drawn.
    void SetFitWanted(bool on);
    bool FitWanted() const;
    //! The stated uncertainties σT, σy and where the standard errors come from.
    void SetFitSettings(const TFitSettings& settings);
    TFitSettings FitSettings() const;

    //! "Konsistenz prüfen": the points' consistency tests shown, and in the report and the
    //! protocol once "OK" hands the choice back.
    void SetConsistencyWanted(bool on);
    bool ConsistencyWanted() const;

    //! A comparison (or fit) is under way.
    bool Computing() const;

    //! Asks for a file and saves `points` there as CSV; the file, when they were saved.
    std::optional<QString> SaveAs(const TMeasuredPoints& points);

    //! Takes a block as a spreadsheet copies it: a point a line, an optional header.
    void PasteBlock(const QString& text);

public slots:
    void accept() override;
    //! With changed points, asks before it throws them away; the answer that keeps them is
    //! the default.
    void reject() override;
    void done(int result) override;

protected:
    //! Opens with the focus in the table.
    void showEvent(QShowEvent* event) override;

private:
    QTableView* Table = nullptr;
    TMeasuredTableModel* Model = nullptr;
    QLabel* Message = nullptr;
    TReadOnlyText* Summary = nullptr;
    TReadOnlyText* FitResult = nullptr;
    TReadOnlyText* ConsistencyResult = nullptr;
    QString announced_;     //!< the analysis last spoken
    QString switched_;      //!< the fit's switch just changed: its new state, said next
    QPoint keptCell_{-1, -1}; //!< the current cell (column, row) while the table is rebuilt
    TMeasuredPoints opened_; //!< the points the dialog was given
    std::optional<TCalibrationSettings> calibration_, openedCalibration_;
    TDayConditions openedDay_;
    QDoubleSpinBox* DayPressure = nullptr;
    QDoubleSpinBox* RoomTemperature = nullptr;
    bool ideal_ = false;
    QString pressureNote_; //!< which pressure the comparison uses, where that is to be said
    class TCalibrationDialog* CalibrationDialog = nullptr;
    QCheckBox* FitCoefficients = nullptr;
    QDoubleSpinBox* SigmaT = nullptr;
    QDoubleSpinBox* SigmaY = nullptr;
    QCheckBox* ErrorsFromUncertainties = nullptr;
    QCheckBox* CheckConsistency = nullptr;
    TWorkbench& Work;
    std::vector<int> shownRows_; //!< the table row of each point of the running analysis
    QFileDialog* LoadDialog = nullptr;
    QFileDialog* SaveDialog = nullptr;

    std::optional<TInputData> run_;
    TFrameRange frame_;

    // The parts of the dialog, made in this order.
    void CreateTable();
    //! Rows: add, remove, sort, paste.
    QVBoxLayout* CreateRowButtons();
    //! "Koeffizienten anpassen", the uncertainties and where the standard errors come from;
    //! "Konsistenz prüfen".
    void CreateFitControls(QVBoxLayout* column);
    //! The day's air pressure and room temperature, and the note of the pressure compared at.
    void CreateDayControls(QVBoxLayout* column);
    QLabel* CreateMessageLabel(const char* name);
    void AnnounceCurrentCell();
    //! Laden, Speichern, Leeren, OK, Abbrechen.
    QLayout* CreateDialogButtons();
    void CreateFileDialogs();
    void CreateRunner();

    //! The table's current cell moves to (row, column).
    void GoToCell(int row, int column);
    //! The readings' columns show where there is a calibration or a reading.
    void ShowReadingColumns();
    void RemoveRows();
    void ClearCells();
    void Load();
    void Refresh();
    void ShowAnalysis();
    //! The consistency section shows where it is asked for and computed.
    void ShowConsistency();
    void Say(const QString& text);
};

} // namespace velmarin
