// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The curve data of a run, for spreadsheets and plotting programs: beside the report, whose
// bytes stay as they are.

#include "simulation/Equilibrium.h"
#include "simulation/SimulationTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace velmarin {

//! For LibreOffice Calc and Excel: UTF-8 behind a byte-order mark, CR LF, a header line with
//! units ("x(2) flüssig;y(2) Dampf;T [°C]"), then the 101 rows: x with two decimals, y and T
//! with six, in QLocale()'s form. Columns are separated by ';' where the decimal separator is a
//! comma, by ',' where it is a point, as those programs read them there. A failed point's y
//! and T are empty cells.
QByteArray CurveDataCsv(const TPointTable& points);
//! One line of a CSV file in the locale's form: the cells joined by CsvColumnSeparator(), a
//! cell holding the separator, a quote or a line break in quotes (RFC 4180), then CR LF.
QString CsvLine(const QStringList& cells);

//! The same rows as text, without the byte-order mark: a further block of the same file.
QString CurveDataCsvText(const TPointTable& points);

//! Text for a spreadsheet as Calc and Excel recognise UTF-8: behind a byte-order mark.
QByteArray Utf8WithByteOrderMark(const QString& text);

//! For gnuplot, pgfplots, Python and Origin: '#' comment lines with the eight inputs and the
//! van Laar coefficients, a commented header line, then the 101 rows x, y, T separated by tabs,
//! always with a decimal point (x two decimals, y and T six); "nan" for a failed point's y and
//! T. UTF-8, LF line ends.
//! The DAT file's rows alone: x, y, T tab-separated with a decimal point, nan for a failed
//! point.
QByteArray CurveDataDatRows(const TPointTable& points);

QByteArray CurveDataDat(const TInputData& inputs, long double a12, long double a21,
                        const TPointTable& points);

//! The curve data of the views beside the boiling diagram: the equilibrium diagram's x and y,
//! or (`activity`) the activity coefficients' x, γ1, γ2, lg γ1 and lg γ2; CSV in the locale's
//! form as CurveDataCsv, DAT with a point as CurveDataDat.
QByteArray ViewCurveCsv(bool activity, const TInputData& inputs, const TSimulationState& run);
QByteArray ViewCurveDat(bool activity, const TInputData& inputs, const TSimulationState& run);

//! Their rows with their header line, for further blocks: CSV text without the byte-order
//! mark, DAT lines with a commented header; empty cells and "nan" where γ is not a number.
QString ActivityCsvText(const std::vector<TActivityRow>& rows);
std::string ActivityDatRows(const std::vector<TActivityRow>& rows);
QString EquilibriumCsvText(const TPointTable& rows);
std::string EquilibriumDatRows(const TPointTable& rows);

} // namespace velmarin
