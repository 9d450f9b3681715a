// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The student's measured points: what one point holds, the table's four columns with their
// limits, and the two ways points come in — a block pasted from a spreadsheet, taken line by
// line, and a file, taken whole or not at all — and the one way they are saved.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

namespace velmarin {

//! One measured point. It needs T and at least one of x and y.
struct TMeasuredPoint
{
    std::optional<double> x; //!< mole fraction of component 2 in the boiling liquid [-]
    std::optional<double> y; //!< mole fraction of component 2 in the condensate [-]
    double T = 0;            //!< boiling temperature read [°C]
    std::optional<double> p; //!< pressure at the measurement [mbar]; empty: the outside pressure
    bool used = true;        //!< "verwenden": the fit takes it; shown and compared either way

    bool operator==(const TMeasuredPoint& o) const
    {
        return x == o.x && y == o.y && T == o.T && p == o.p && used == o.used;
    }
    bool operator!=(const TMeasuredPoint& o) const { return !(*this == o); }
};

using TMeasuredPoints = std::vector<TMeasuredPoint>;

//! The table's columns in their order, which is also the order in files and pastes.
enum MeasuredColumn
{
    ColumnX,
    ColumnY,
    ColumnT,
    ColumnP,
    MeasuredColumnCount
};

struct TMeasuredColumnSpec
{
    const char* title; //!< the column's heading, UTF-8
    double minValue;
    double maxValue;
};

//! Headings and limits: mole fractions 0 to 1, temperatures and pressures as the mask's fields.
const std::array<TMeasuredColumnSpec, MeasuredColumnCount>& MeasuredColumns();

//! A cell's text read for `column`: empty text gives an empty value; a number within the
//! column's limits gives it; anything else gives the German reason it cannot stand.
struct TCellReading
{
    std::optional<double> value;
    QString error; //!< empty when the text can stand
};
TCellReading ReadCell(int column, const QString& text, const QString& separator);

//! A table row's four values, any of them empty.
using TMeasuredCells = std::array<std::optional<double>, MeasuredColumnCount>;

//! Why a row's values make no point (T missing, or both x and y), or empty.
QString PointProblem(const TMeasuredCells& cells);
//! The point a row makes; the row must have no problem.
TMeasuredPoint PointOf(const TMeasuredCells& cells);
TMeasuredCells CellsOf(const TMeasuredPoint& point);

//! Points taken from a pasted block: every line that could be read, and the others named.
struct TPastedPoints
{
    TMeasuredPoints points;
    QStringList problems; //!< "Zeile 3: …", for the first lines not taken
    int moreProblems = 0; //!< lines not taken beyond those named
    bool headerSkipped = false;
};

//! The most unreadable lines of a paste that are named one by one.
constexpr int MaxNamedProblems = 5;
//! The most characters of a cell quoted in a message; a longer one ends in "…".
constexpr int QuotedLength = 40;
TPastedPoints ReadPastedPoints(const QString& text);

//! A file of measured points that cannot be read, with the first line that fails.
class MeasuredFileError : public std::runtime_error
{
public:
    MeasuredFileError(int line, const QString& reason);
    int Line() const { return line_; }
    QString Message() const { return QString::fromUtf8(what()); }

private:
    int line_;
};

//! The most points a file or a table holds.
constexpr int MaxMeasuredPoints = 10000;
//! The largest file read [bytes].
constexpr qint64 MaxMeasuredFileSize = 16 * 1024 * 1024;

//! A file's bytes as LibreOffice Calc or Excel write CSV (';', decimal comma, UTF-8 with or
//! without byte-order mark, Windows-1252 or UTF-16 from Excel, CR LF or LF) or as tab-separated
//! text with decimal points; a header line is recognised and skipped. Throws MeasuredFileError
//! at the first line that cannot be read.
TMeasuredPoints ReadMeasuredFile(const QByteArray& bytes);

//! Reads the file at `path` (a regular file of at most MaxMeasuredFileSize bytes); throws
//! MeasuredFileError.
TMeasuredPoints LoadMeasuredFile(const QString& path);

//! The points as German spreadsheets write CSV: UTF-8 with byte-order mark, a header, ';'
//! between columns, decimal comma, CR LF; empty cells where a value is missing.
QByteArray MeasuredPointsCsv(const TMeasuredPoints& points);

} // namespace velmarin
