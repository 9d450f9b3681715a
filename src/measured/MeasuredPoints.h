// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The student's measured points: what one point holds, and the table's four columns with their
// limits and how a cell's text reads. Files and pasted blocks of points are read and written
// in report/MeasuredFile.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmarin {

//! The decimals each of a point's values (x, y, T, p and the two refractive indices) was
//! written with, where that is more than its shortest text has (the student's 0,830 or 89,0),
//! so that every outlet shows it as written; −1 where the shortest text is the one written.
using TMeasuredDecimals = std::array<signed char, 6>;
inline constexpr TMeasuredDecimals ShortestDecimals{{-1, -1, -1, -1, -1, -1}};

//! Which of two compositions a refractometer reading is taken as, where it fits two (the
//! calibration curve has a maximum or minimum inside its range): the student's choice, kept
//! with the point. The program never chooses.
enum class TBranch
{
    Unchosen,
    Lower, //!< the smaller x(2)
    Upper  //!< the larger x(2)
};

//! One measured point. It needs T and at least one of x and y, or a refractive index that
//! gives one of them.
struct TMeasuredPoint
{
    std::optional<double> x; //!< mole fraction of component 2 in the boiling liquid [-]
    std::optional<double> y; //!< mole fraction of component 2 in the condensate [-]
    double T = 0;            //!< boiling temperature read [°C]
    std::optional<double> p; //!< pressure at the measurement [mbar]; empty: the outside pressure
    bool used = true;        //!< "verwenden": the fit takes it; shown and compared either way
    TMeasuredDecimals decimals = ShortestDecimals; //!< as the values were written
    //! The point's own standard uncertainties of x and y (read off the calibration, or typed);
    //! empty: the fit takes σy of its settings, and x as exact.
    std::optional<double> sigmaX = std::nullopt, sigmaY = std::nullopt;
    //! The refractive indices n_D read of the liquid's sample and of the condensate; where one
    //! is there, x (or y) and its σ are what the calibration makes of it (TakeReadings).
    std::optional<double> nLiquid = std::nullopt, nVapour = std::nullopt;
    //! The branch each reading is taken on, where it fits two compositions.
    TBranch liquidBranch = TBranch::Unchosen, vapourBranch = TBranch::Unchosen;

    bool HasReadings() const { return nLiquid || nVapour; }

    bool operator==(const TMeasuredPoint& o) const
    {
        return x == o.x && y == o.y && T == o.T && p == o.p && used == o.used &&
               decimals == o.decimals && sigmaX == o.sigmaX && sigmaY == o.sigmaY &&
               nLiquid == o.nLiquid && nVapour == o.nVapour && liquidBranch == o.liquidBranch &&
               vapourBranch == o.vapourBranch;
    }
    bool operator!=(const TMeasuredPoint& o) const { return !(*this == o); }
};

using TMeasuredPoints = std::vector<TMeasuredPoint>;

//! The lab's conditions on the day the points were measured.
struct TDayConditions
{
    //! The air pressure [mbar]: the pressure of every point without its own.
    std::optional<double> pressure;
    std::optional<double> roomTemperature; //!< [°C], for the protocol

    bool operator==(const TDayConditions& o) const
    {
        return pressure == o.pressure && roomTemperature == o.roomTemperature;
    }
    bool operator!=(const TDayConditions& o) const { return !(*this == o); }
};

//! The points as measured: each without a pressure of its own at the day's, where there is one.
TMeasuredPoints AtDayPressure(TMeasuredPoints points, const TDayConditions& day);

//! The limits of the day's room temperature [°C].
constexpr double LowestRoomTemperature = -30, HighestRoomTemperature = 60;

//! The table's columns in their order, which is also the order in files and pastes.
enum MeasuredColumn
{
    ColumnX,
    ColumnY,
    ColumnT,
    ColumnP,
    ColumnNLiquid, //!< n_D of the liquid's sample
    ColumnNVapour, //!< n_D of the condensate
    MeasuredColumnCount
};

//! The columns every file of points has had: x, y, T and p. Those of the refractive indices
//! follow only where a point has one.
constexpr int PlainColumnCount = ColumnNLiquid;

static_assert(std::tuple_size_v<TMeasuredDecimals> == MeasuredColumnCount, "a point's values");

struct TMeasuredColumnSpec
{
    const char* title; //!< the column's heading, UTF-8
    const char* name;  //!< the column in a message: an English source text to translate
    double minValue;
    double maxValue;
};

//! Headings and limits: mole fractions 0 to 1, temperatures and pressures as the mask's
//! fields, refractive indices 1 to 3.
const std::array<TMeasuredColumnSpec, MeasuredColumnCount>& MeasuredColumns();

//! A cell's text read for `column`: empty text gives an empty value; a number within the
//! column's limits gives it; anything else gives the reason it cannot stand, in the messages'
//! language.
struct TCellReading
{
    std::optional<double> value;
    QString error; //!< empty when the text can stand
    signed char decimals = -1; //!< as written, where more than the shortest text's
};
TCellReading ReadCell(int column, const QString& text, const QString& separator);

//! A point's value as the student wrote it: with its decimals (the locale's separator), or the
//! shortest text that reads back to the same double where `decimals` is −1.
QString WrittenNumberText(double value, signed char decimals);
//! The same with `separator` whatever the locale (files for other programs).
std::string WrittenNumber(double value, signed char decimals, const char* separator);

//! The most characters of a cell quoted in a message; a longer one ends in "…".
constexpr int QuotedLength = 40;

//! A column's heading, as the table, the files and the report show it.
QString ColumnTitle(int column);
//! A column as a message names it, in the messages' language ("y(2) Dampf", "y(2) vapour").
QString ColumnInMessages(int column);

//! A table row's values, any of them empty.
using TMeasuredCells = std::array<std::optional<double>, MeasuredColumnCount>;

//! Why a row's values make no point (T missing, or all of x, y and the readings), or empty.
QString PointProblem(const TMeasuredCells& cells);
//! The point a row makes; the row must have no problem.
TMeasuredPoint PointOf(const TMeasuredCells& cells,
                       const TMeasuredDecimals& decimals = ShortestDecimals);
TMeasuredCells CellsOf(const TMeasuredPoint& point);

//! The most points a file or a table holds.
constexpr int MaxMeasuredPoints = 10000;
//! The largest file read [bytes].
constexpr qint64 MaxMeasuredFileSize = 16 * 1024 * 1024;

} // namespace velmarin
