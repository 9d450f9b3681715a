// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Kalibrierung": the refractometer's standards, the pure components' molar masses and
// densities, the degree of the curve and the readings' uncertainty. The curve is fitted anew
// with every change (a thousand standards take well under a millisecond) and shown as a
// picture and in words; the picture can be copied, saved and printed. It edits a copy: "OK"
// hands it back, "Abbrechen" drops the changes.

#include "measured/Calibration.h"

#include "app/DialogCommands.h"

#include <optional>

QT_BEGIN_NAMESPACE
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QGridLayout;
class QLabel;
class QLayout;
class QSpinBox;
class QTableView;
QT_END_NAMESPACE

namespace velmarin {

class TReadOnlyText;
class TStandardsModel;
class TCalibrationPicture;

class TCalibrationDialog : public TEditingDialog
{
    Q_OBJECT
public:
    explicit TCalibrationDialog(QWidget* parent = nullptr);

    //! What the dialog shows and edits; none: an empty table with the defaults.
    void SetCalibration(const std::optional<TCalibrationSettings>& calibration);
    //! What it holds now: none where it holds no standard.
    std::optional<TCalibrationSettings> Calibration() const;
    //! The curve of what it holds now.
    const TCalibration& Curve() const { return curve_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TStandardsModel* Model = nullptr;
    QTableView* Table = nullptr;
    QComboBox* Given = nullptr;
    QDoubleSpinBox *M1 = nullptr, *M2 = nullptr, *Rho1 = nullptr, *Rho2 = nullptr;
    QSpinBox* Degree = nullptr;
    QDoubleSpinBox* SigmaN = nullptr;
    TCalibrationPicture* Picture = nullptr;
    TReadOnlyText* Result = nullptr;
    QLabel* Message = nullptr;
    QFileDialog *LoadDialog = nullptr, *SaveDialog = nullptr, *PictureDialog = nullptr;
    TCalibration curve_;
    std::optional<TCalibrationSettings> opened_;

    void CreateSettings(QGridLayout* grid);
    void CreateTable();
    QLayout* CreateButtons();
    TCalibrationSettings Settings() const;
    void Refresh();
    void PasteBlock(const QString& text);
    void Load();
    void Save();
    void CopyPicture();
    void SavePicture();
    void PrintPicture();
    void Say(const QString& text);
};

} // namespace velmarin
