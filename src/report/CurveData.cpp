// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CurveData.h"

#include "texts/NumberTexts.h"

#include <QString>

#include <string>

namespace velmarin {

namespace {} // namespace

QByteArray CurveDataCsv(const TPointTable& points)
{
    const QChar column = CsvColumnSeparator();
    QString text = QStringLiteral("x(2) flüssig%1y(2) Dampf%1T [°C]\r\n").arg(column);
    for (const TSimPoint& p : points) {
        text += FixedNumberText(p.x, 2) + column;
        if (!IsFailedPoint(p))
            text += FixedNumberText(p.y, 6) + column + FixedNumberText(p.T, 6);
        else
            text += column;
        text += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray CurveDataDat(const TInputData& in, long double a12, long double a21,
                        const TPointTable& points)
{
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
    return QByteArray::fromStdString(text) + CurveDataDatRows(points);
}

QByteArray CurveDataDatRows(const TPointTable& points)
{
    std::string text;
    for (const TSimPoint& p : points) {
        text += FormatFixed(p.x, 2, ".") + '\t';
        text += IsFailedPoint(p) ? std::string("nan\tnan")
                          : FormatFixed(p.y, 6, ".") + '\t' + FormatFixed(p.T, 6, ".");
        text += '\n';
    }
    return QByteArray::fromStdString(text);
}

} // namespace velmarin
