// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CurveData.h"

#include "texts/NumberTexts.h"

#include "simulation/Equilibrium.h"

#include <QString>
#include <QStringList>

#include <cmath>

#include <string>

namespace velmarin {

// Writes curves as text in two forms: CSV in the locale's number format for spreadsheets, and DAT
// with a decimal point and tabs for plotting programs. Every CSV line here goes through CsvLine,
// which does the quoting and the line end. The functions ending in Text or Rows give bare blocks
// that can follow one another in a file, while CurveDataCsv and ViewCurveCsv put the byte-order
// mark in front. A row without a result keeps its x and its number of columns, with empty cells in
// CSV and "nan" in DAT.
QByteArray Utf8WithByteOrderMark(const QString& text)
{
    // The three bytes are U+FEFF in UTF-8. They belong at the start of a file only, so a block
    // that is appended must not pass through here.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray CurveDataCsv(const TPointTable& points)
{
    return Utf8WithByteOrderMark(CurveDataCsvText(points));
}

QString CsvLine(const QStringList& cells)
{
    // A cell holding the separator, a quote or a line break is quoted, its quotes doubled.
    const QChar column = CsvColumnSeparator();
    QStringList quoted;
    for (const QString& cell : cells) {
        if (cell.contains(column) || cell.contains(u'"') || cell.contains(u'\n') ||
            cell.contains(u'\r')) {
            // The inner quotes are doubled before the outer ones are added, or those would be
            // doubled as well. With ';' as separator the cell a;b"c becomes "a;b""c".
            QString inner = cell;
            inner.replace(QLatin1String("\""), QLatin1String("\"\""));
            quoted << u'"' + inner + u'"';
        } else {
            quoted << cell;
        }
    }
    // Empty cells are joined like the others: 0,30 and two empty cells give "0,30;;", so the row
    // still has three columns.
    return quoted.join(column) + QLatin1String("\r\n");
}

QString CurveDataCsvText(const TPointTable& points)
{
    QString text = CsvLine({QStringLiteral("x(2) flüssig"), QStringLiteral("y(2) Dampf"),
                            QStringLiteral("T [°C]")});
    for (const TSimPoint& p : points)
        text += IsFailedPoint(p) ? CsvLine({FixedNumberText(p.x, 2), QString(), QString()})
                                 : CsvLine({FixedNumberText(p.x, 2), FixedNumberText(p.y, 6),
                                            FixedNumberText(p.T, 6)});
    return text;
}

QByteArray CurveDataDat(const TInputData& in, long double a12, long double a21,
                        const TPointTable& points)
{
    // The point is passed explicitly, so that the file reads the same whatever the desktop's
    // locale.
    auto general = [](double v) { return FormatGeneral(v, "."); };
    std::string text = "# Velmarin: Siedediagramm (T-x-y), Siedelinie x(2) und Taulinie y(2)\n";
    text += "# T1 = " + general(in.T1) + " °C, T2 = " + general(in.T2) + " °C\n";
    text += "# Hv1 = " + general(in.Hv1) + " kJ/mol, Hv2 = " + general(in.Hv2) + " kJ/mol\n";
    text += "# X1az = " + general(in.X1az) + ", X2az = " + general(in.X2az) + ", Taz = " +
            general(in.Taz) + " °C\n";
    text += "# p0 = " + general(in.P0) + " mbar\n";
    text += "# A12 = " + FormatFixed(a12, 6, ".") + ", A21 = " + FormatFixed(a21, 6, ".") +
            " (van Laar, dekadisch)\n";
    text += "# x(2)\ty(2)\tT[°C]\n";
    // fromStdString takes the bytes over unconverted, so the "°" of the literals reaches the file
    // just as the string holds it.
    return QByteArray::fromStdString(text) + CurveDataDatRows(points);
}

QByteArray CurveDataDatRows(const TPointTable& points)
{
    std::string text;
    for (const TSimPoint& p : points) {
        text += FormatFixed(p.x, 2, ".") + '\t';
        // Two "nan" for y and T keep the row at three columns; left out, they would shift the
        // fields for a program that reads by column.
        text += IsFailedPoint(p) ? std::string("nan\tnan")
                          : FormatFixed(p.y, 6, ".") + '\t' + FormatFixed(p.T, 6, ".");
        text += '\n';
    }
    return QByteArray::fromStdString(text);
}

namespace {

//! A value with six decimals, or an empty cell where there is no number.
//! A γ or lg γ: six decimals; beyond a million seven significant digits with an exponent, so
//! that a γ near a pole stays a number to read (not a hundred digits); empty (nan) where it is
//! none.
constexpr double LargestFixed = 1e6;
QString CsvValue(double v)
{
    // Tested first because a NaN fails the comparison below and would be passed on to be written
    // as a fixed number.
    if (!std::isfinite(v))
        return QString();
    // One digit before the point and six behind it make the seven. QString::number always writes a
    // point, hence the replacement: 12345678,9 is written as 1,234568E+07 where the separator is a
    // comma.
    if (std::fabs(v) >= LargestFixed)
        return QString::number(v, 'E', 6).replace(u'.', DecimalSeparator());
    return FixedNumberText(v, 6);
}

// The DAT counterpart of CsvValue with the same limit, so that both files change to an exponent at
// the same size; it keeps the point and writes "nan" instead of an empty cell.
std::string DatValue(double v)
{
    if (!std::isfinite(v))
        return "nan";
    if (std::fabs(v) >= LargestFixed)
        return QString::number(v, 'E', 6).toStdString();
    return FormatFixed(v, 6, ".");
}

} // namespace

QString ActivityCsvText(const std::vector<TActivityRow>& rows)
{
    QString text = CsvLine({QStringLiteral("x(2)"), QStringLiteral("γ1"), QStringLiteral("γ2"),
                            QStringLiteral("lg γ1"), QStringLiteral("lg γ2")});
    for (const TActivityRow& r : rows)
        text += CsvLine({FixedNumberText(r.x, 2), CsvValue(r.gamma1), CsvValue(r.gamma2),
                         CsvValue(r.lgGamma1), CsvValue(r.lgGamma2)});
    return text;
}

std::string ActivityDatRows(const std::vector<TActivityRow>& rows)
{
    std::string text = "# x(2)\tgamma1\tgamma2\tlg_gamma1\tlg_gamma2\n";
    for (const TActivityRow& r : rows)
        text += FormatFixed(r.x, 2, ".") + '\t' + DatValue(r.gamma1) + '\t' + DatValue(r.gamma2) +
                '\t' + DatValue(r.lgGamma1) + '\t' + DatValue(r.lgGamma2) + '\n';
    return text;
}

QString EquilibriumCsvText(const TPointTable& rows)
{
    QString text = CsvLine({QStringLiteral("x(2) flüssig"), QStringLiteral("y(2) Dampf")});
    for (const TSimPoint& r : rows)
        text += CsvLine({FixedNumberText(r.x, 2),
                         IsFailedPoint(r) ? QString() : FixedNumberText(r.y, 6)});
    return text;
}

std::string EquilibriumDatRows(const TPointTable& rows)
{
    std::string text = "# x(2)\ty(2)\n";
    for (const TSimPoint& r : rows)
        text += FormatFixed(r.x, 2, ".") + '\t' +
                (IsFailedPoint(r) ? std::string("nan") : FormatFixed(r.y, 6, ".")) + '\n';
    return text;
}

QByteArray ViewCurveCsv(bool activity, const TInputData& in, const TSimulationState& run)
{
    // The activity rows are worked out from the inputs, the equilibrium rows taken from the
    // finished run, so `in` and `run` have to belong together.
    return Utf8WithByteOrderMark(activity ? ActivityCsvText(ActivityRows(in))
                                          : EquilibriumCsvText(run.Points));
}

QByteArray ViewCurveDat(bool activity, const TInputData& in, const TSimulationState& run)
{
    // The heading takes its coefficients from `run` but the rows come from `in`; with inputs
    // changed since the run the two would contradict each other.
    if (activity)
        return QByteArray::fromStdString(
            "# Velmarin: Aktivitätskoeffizienten, A12 = " + FormatFixed(run.A12, 6, ".") +
            ", A21 = " + FormatFixed(run.A21, 6, ".") + " (van Laar, dekadisch)\n" +
            ActivityDatRows(ActivityRows(in)));
    return QByteArray::fromStdString("# Velmarin: Gleichgewichtsdiagramm (x-y), Azeotrop x(2) = " +
                                     FormatGeneral(in.X2az, ".") + "\n" +
                                     EquilibriumDatRows(run.Points));
}

} // namespace velmarin
