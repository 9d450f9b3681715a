// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Report.h"

#include "inputs/InputFields.h"
#include "report/Windows1252.h"
#include "texts/NumberTexts.h"

namespace velmarin {

namespace {

// Fixed texts carry their own alignment: labels 21 characters, units 11.
const QString LabelBoilingPoint = QStringLiteral("Siedepunkt           ");
// This label fills the 21 characters exactly, and the other labels are padded to its length. A
// longer label means padding them all again and raising LabelWidth.
const QString LabelEnthalpy = QStringLiteral("Verdampfungsenthalpie");
const QString LabelMoleFraction = QStringLiteral("Molenbruch           ");
const QString LabelPressure = QStringLiteral("Außendruck           ");
const QString LabelCoefficients = QStringLiteral("VanLaar - Koeff.     ");
const QString UnitTemperature = QStringLiteral("T  [°C]    ");
const QString UnitEnthalpy = QStringLiteral("Hv [kJ/mol]");
const QString UnitFraction = QStringLiteral("x  [-]     ");
const QString UnitPressure = QStringLiteral("p0 [mbar]  ");
const QString UnitCoefficient = QStringLiteral("A  [-]     ");
const QString StepsHeading = QStringLiteral("——————— Simulationsschritte ———————");
const QString HeadingX = QStringLiteral("X   ");
const QString HeadingY = QStringLiteral("Y       ");

// Used for the blank cells above the label and unit columns; the labels and units themselves are
// not padded by code.
constexpr int LabelWidth = 21; //!< characters of a label column, the labels' own spaces included
constexpr int UnitWidth = 11;  //!< characters of a unit column
constexpr int FieldWidth = 12; //!< characters an input's text is padded to

QString Field(const QString& text)
{
    // With truncation off, a text longer than 12 characters stays whole and pushes its column
    // wider: "78.3" gets eight spaces, a 14-character text none.
    return text.leftJustified(FieldWidth, u' ', false);
}

QString Columns(std::initializer_list<QString> columns)
{
    QStringList list(columns);
    return list.join(u'\t');
}

} // namespace

// Fills the input fields only; the captions keep the values a new TReportTexts has.
TReportTexts RunTexts(const TInputData& inputs)
{
    TReportTexts texts;
    // BuildReport reads the fields by fixed index, 0 to 7, so the order of InputFields decides
    // which number lands on which line; this check covers the count, not the order.
    static_assert(InputFields.size() == std::tuple_size_v<decltype(texts.Fields)>);
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        texts.Fields[k] = FieldText(inputs.*InputFields[k].value);
    return texts;
}

// Puts 21 fixed lines, blank ones included, before one line per point, so 101 points give 122
// lines and an empty table leaves the head alone.
QStringList BuildReport(const TReportTexts& t, long double a12, long double a21,
                        const TPointTable& points)
{
    QStringList lines;
    lines.reserve(ReportLineCount);
    const auto& f = t.Fields; // T1, T2, Hv1, Hv2, X1az, X2az, Taz, P0
    lines << Columns(
                 {QString(LabelWidth, u' '), QString(UnitWidth, u' '), t.CaptionK1, t.CaptionK2})
          << QString() << t.CaptionRs << QString()
          << Columns({LabelBoilingPoint, UnitTemperature, Field(f[0]), Field(f[1])})
          << Columns({LabelEnthalpy, UnitEnthalpy, Field(f[2]), Field(f[3])}) << QString()
          << t.CaptionAz << QString()
          << Columns({LabelMoleFraction, UnitFraction, Field(f[4]), Field(f[5])})
          << Columns({LabelBoilingPoint, UnitTemperature, Field(f[6])}) << QString()
          << Columns({LabelPressure, UnitPressure, Field(f[7])}) << QString()
          << Columns({LabelCoefficients, UnitCoefficient, FixedNumberText(a12, 6),
                      FixedNumberText(a21, 6)})
          << QString() << QString() << StepsHeading << QString()
          << Columns({HeadingX, HeadingY, UnitTemperature}) << QString();
    // The record holds temperature, x, y; the line prints x, y, temperature.
    for (const TSimPoint& p : points)
        lines << Columns(
            {FixedNumberText(p.x, 2), FixedNumberText(p.y, 6), FixedNumberText(p.T, 6)});
    return lines;
}

// Ends each line with CR LF, the last one too; an empty list gives an empty text.
QString ReportText(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

QByteArray ReportBytes(const QStringList& lines)
{
    const QString text = ReportText(lines);
    // The encoding is chosen for the text as a whole: if no Windows-1252 bytes come back, all of
    // it is written as UTF-8, with a byte order mark in front by which a reader can tell the two
    // apart.
    if (const std::optional<QByteArray> bytes = Windows1252Bytes(text))
        return *bytes;
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace velmarin
