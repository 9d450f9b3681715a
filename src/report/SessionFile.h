// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The student's work as one file (".velmarin"): the eight inputs, the measured points with their
// pressures and "verwenden" flags, the fit's switch and uncertainties, the view and the head of
// the lab protocol. UTF-8 JSON (Qt's QJsonDocument), readable and diffable by hand:
//
//   {"format": "velmarin-sitzung", "version": 1,
//    "eingaben": {"T1": 78.3, "T2": 100, "Hv1": 38.6, "Hv2": 40.7, "X1az": 0.894,
//                 "X2az": 0.106, "Taz": 78.15, "p0": 1013.25},
//    "messwerte": [{"x": 0.981, "y": 0.83, "T": 95.5, "p": null, "verwenden": true}, …],
//    "anpassung": {"an": true, "sigmaT": 0.1, "sigmaY": 0.001,
//                  "fehlerAusUnsicherheiten": false},
//    "ansicht": "txy",
//    "protokoll": {"titel": "Siedediagramm eines azeotropen Gemisches", "namen": "Gruppe 3",
//                  "datum": "17.12.2026", "komponente1": "Ethanol", "komponente2": "Wasser"}}
//
// "protokoll" may be missing (files of the first builds of format 1): the default head then.
// Format 2 adds the refractometer's calibration, written only where the work has one (a file
// without one stays format 1, which every build reads):
//
//    "kalibrierung": {"grad": 3, "sigmaN": 0.0002,
//                     "M1": 46.069, "M2": 18.015, "rho1": 0.7893, "rho2": 0.9982,
//                     "standards": [{"V1": 10, "V2": 0, "n_D": 1.3614}, {"x": 0.5, "n_D": 1.36},
//                                   {"m1": 2.37, "m2": 6.99, "n_D": 1.3464}, …]}
//
// (a property not known is null).
// Numbers are JSON numbers (the shortest text that reads back to the same double), whatever the
// desktop's decimal separator; an empty field is null. A file is read strictly: every key and
// type is checked and every value must lie within its field's or column's limits, so that what
// is read is what the window could have held; one from a newer format version is refused.

#include "diagram/Views.h"
#include "measured/Calibration.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/ProtocolHead.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace velmarin {

//! The newest format version this program reads, and writes where the work needs it.
constexpr int SessionFormatVersion = 2;
//! The largest session file read: far more than a table of points in any lab.
constexpr qint64 MaxSessionFileSize = 16 * 1024 * 1024;

struct TSessionFile
{
    //! The mask's eight fields in tab order; empty where the field is empty.
    std::array<std::optional<double>, 8> inputs{};
    TMeasuredPoints points;
    bool fit = false;
    TFitSettings settings;
    TView view = TView::Boiling;
    TProtocolHead head;
    std::optional<TCalibrationSettings> calibration;
    TDayConditions day;
    bool ideal = false; //!< the ideal mixture (Raoult's law) shown beside the model
    bool consistency = false; //!< the consistency tests in the report and the protocol

    bool operator==(const TSessionFile& o) const
    {
        return inputs == o.inputs && points == o.points && fit == o.fit && settings == o.settings &&
               view == o.view && head == o.head && calibration == o.calibration && day == o.day &&
               ideal == o.ideal && consistency == o.consistency;
    }
    bool operator!=(const TSessionFile& o) const { return !(*this == o); }
};

//! A session file that cannot be taken; the message says what is wrong, in German.
class SessionFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! The mask's eight values as a session keeps them: 0, which is an empty field to the program,
//! as empty.
std::array<std::optional<double>, 8> SessionInputs(const TInputData& inputs);

//! The file's bytes: UTF-8 JSON, indented, ending in a line break.
QByteArray SessionBytes(const TSessionFile& session);

//! The session the bytes hold; throws SessionFileError naming the first thing wrong.
TSessionFile ReadSession(const QByteArray& bytes);

//! Reads the session file at `path`; throws SessionFileError (also where the file cannot be
//! read: the system's reason).
TSessionFile LoadSessionFile(const QString& path);

//! A calibration on its own, for another session or the batch tool: UTF-8 JSON holding what a
//! session keeps of it under "kalibrierung".
QByteArray CalibrationFileBytes(const TCalibrationSettings& calibration);
//! The calibration the bytes hold (a calibration file, or a session with one); throws
//! SessionFileError naming the first thing wrong.
TCalibrationSettings ReadCalibrationFile(const QByteArray& bytes);
TCalibrationSettings LoadCalibrationFile(const QString& path);

} // namespace velmarin
