// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Measured points in and out of files and the clipboard: a block pasted from a spreadsheet,
// taken line by line; a file, taken whole or not at all; and the one way they are saved.

#include "measured/MeasuredPoints.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace velmarin {

//! A line's cells: tab-separated as a spreadsheet copies, else ';'-separated as German CSV,
//! else separated by blanks. Blanks and quotes around a cell are not part of it; empty cells
//! a spreadsheet adds at the end are dropped.
QStringList TableLineCells(const QString& line);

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
