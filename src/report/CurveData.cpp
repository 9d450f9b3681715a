// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/CurveData.h"

#include "texts/NumberTexts.h"

#include "simulation/Equilibrium.h"

#include <QString>
#include <QStringList>

#include <cmath>

#include <string>

namespace velmarin {

QByteArray Utf8WithByteOrderMark(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray CurveDataCsv(const TPointTable& points)
{
    return Utf8WithByteOrderMark(CurveDataCsvText(points));
}

QString CurveDataCsvText(const TPointTable& points)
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
    return text;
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

QByteArray ViewCurveCsv(bool activity, const TInputData& in, const TSimulationState& run)
{
    const QChar column = CsvColumnSeparator();
    QString text;
    if (activity) {
        text = QStringLiteral("x(2)%1γ1%1γ2%1lg γ1%1lg γ2\r\n").arg(column);
        for (const TActivityRow& r : ActivityRows(in))
            text += QStringList{FixedNumberText(r.x, 2), FixedNumberText(r.gamma1, 6),
                                FixedNumberText(r.gamma2, 6),
                                FixedNumberText(std::log10(r.gamma1), 6),
                                FixedNumberText(std::log10(r.gamma2), 6)}
                        .join(column) +
                    QLatin1String("\r\n");
    } else {
        text = QStringLiteral("x(2) flüssig%1y(2) Dampf\r\n").arg(column);
        for (const TSimPoint& r : run.Points)
            text += FixedNumberText(r.x, 2) + column +
                    (IsFailedPoint(r) ? QString() : FixedNumberText(r.y, 6)) + QLatin1String("\r\n");
    }
    return Utf8WithByteOrderMark(text);
}

QByteArray ViewCurveDat(bool activity, const TInputData& in, const TSimulationState& run)
{
    std::string text;
    if (activity) {
        text = "# Velmarin: Aktivitätskoeffizienten, A12 = " + FormatFixed(run.A12, 6, ".") +
               ", A21 = " + FormatFixed(run.A21, 6, ".") + " (van Laar, dekadisch)\n" +
               "# x(2)\tgamma1\tgamma2\tlg_gamma1\tlg_gamma2\n";
        for (const TActivityRow& r : ActivityRows(in))
            text += FormatFixed(r.x, 2, ".") + '\t' + FormatFixed(r.gamma1, 6, ".") + '\t' +
                    FormatFixed(r.gamma2, 6, ".") + '\t' +
                    FormatFixed(std::log10(r.gamma1), 6, ".") + '\t' +
                    FormatFixed(std::log10(r.gamma2), 6, ".") + '\n';
    } else {
        text = "# Velmarin: Gleichgewichtsdiagramm (x-y), Azeotrop x(2) = " +
               FormatGeneral(in.X2az, ".") + "\n# x(2)\ty(2)\n";
        for (const TSimPoint& r : run.Points)
            text += FormatFixed(r.x, 2, ".") + '\t' +
                    (IsFailedPoint(r) ? std::string("nan") : FormatFixed(r.y, 6, ".")) + '\n';
    }
    return QByteArray::fromStdString(text);
}

} // namespace velmarin
