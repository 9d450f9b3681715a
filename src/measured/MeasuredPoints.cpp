// SPDX-License-Identifier: GPL-3.0-or-later
#include "measured/MeasuredPoints.h"

#include "inputs/InputFields.h"
#include "texts/NumberTexts.h"
#include "texts/Translations.h"

#include <QLocale>

#include <algorithm>
#include <stdexcept>

namespace velmarin {

namespace {

// Finds a field of the input mask by its name. An unknown name is a programming error and throws,
// so a renamed field shows up at the first use of the columns.
const TInputFieldSpec& Field(const char* name)
{
    for (const TInputFieldSpec& f : InputFields)
        if (qstrcmp(f.name, name) == 0)
            return f;
    throw std::logic_error("no such field");
}

//! The decimals after the separator of `text`; −1 for a text without them or with an exponent.
int DecimalsOf(const QString& text)
{
    // With an exponent, the digits after the separator are not the number's decimals.
    if (text.contains(u'e', Qt::CaseInsensitive))
        return -1;
    // The last comma or point counts, whichever it is: “0,830” gives 3 and “1.234,5” gives 1. A
    // whole number gives 0.
    const qsizetype separator = std::max(text.lastIndexOf(u','), text.lastIndexOf(u'.'));
    return separator < 0 ? 0 : int(text.size() - separator - 1);
}

} // namespace

QString ColumnTitle(int column)
{
    return QString::fromUtf8(MeasuredColumns()[std::size_t(column)].title);
}

// Translated at each call, since the table holds only the English source text; `column` must be
// below MeasuredColumnCount.
QString ColumnInMessages(int column)
{
    return Texts::tr(MeasuredColumns()[std::size_t(column)].name);
}

// Built once, at the first call. T and p take their limits from the input mask's fields, so table
// and mask accept the same range. The order must be that of MeasuredColumn, which indexes it.
const std::array<TMeasuredColumnSpec, MeasuredColumnCount>& MeasuredColumns()
{
    static const std::array<TMeasuredColumnSpec, MeasuredColumnCount> columns = [] {
        const TInputFieldSpec& t = Field("EditT1");
        const TInputFieldSpec& p = Field("EditP0");
        return std::array<TMeasuredColumnSpec, MeasuredColumnCount>{{
            {"x(2) flüssig", QT_TRANSLATE_NOOP("Velmarin", "x(2) liquid"), 0, 1},
            {"y(2) Dampf", QT_TRANSLATE_NOOP("Velmarin", "y(2) vapour"), 0, 1},
            {"T [°C]", QT_TRANSLATE_NOOP("Velmarin", "T [°C]"), t.minValue, t.maxValue},
            {"p [mbar]", QT_TRANSLATE_NOOP("Velmarin", "p [mbar]"), p.minValue, p.maxValue},
            {"n_D flüssig", QT_TRANSLATE_NOOP("Velmarin", "n_D liquid"), 1, 3},
            {"n_D Dampf", QT_TRANSLATE_NOOP("Velmarin", "n_D vapour"), 1, 3},
        }};
    }();
    return columns;
}

QString Quoted(const QString& text)
{
    // Control characters (a NUL among them) would cut a message short or garble it.
    QString shown;
    // Looks at one character more than can be shown, so a huge pasted text is not walked through.
    // Each character is replaced one for one, which keeps the length.
    for (const QChar c : text.left(QuotedLength + 1))
        shown += c.isPrint() || c == u' ' ? c : QChar(0xFFFD);
    if (text.size() > QuotedLength)
        shown = shown.left(QuotedLength) + u'…';
    return shown;
}

// An empty cell returns neither value nor error, so callers must tell it from a failed reading by
// `error`.
TCellReading ReadCell(int column, const QString& text, const QString& separator)
{
    TCellReading reading;
    if (text.trimmed().isEmpty())
        return reading;
    const std::optional<double> value = ReadOneNumber(text, separator);
    if (!value) {
        reading.error = Texts::tr("“%1” is not a number").arg(Quoted(text.trimmed()));
        return reading;
    }
    const TMeasuredColumnSpec& spec = MeasuredColumns()[std::size_t(column)];
    // Written as a negated “inside”, so that NaN, which fails every comparison, is refused too.
    if (!(*value >= spec.minValue && *value <= spec.maxValue)) {
        reading.error = Texts::tr("%1 is not between %2 and %3")
                            .arg(Quoted(text.trimmed()), GeneralNumberText(spec.minValue),
                                 GeneralNumberText(spec.maxValue));
        return reading;
    }
    reading.value = value;
    // Zeros the student wrote after the last digit that counts are kept: 0,830 stays 0,830.
    const int written = DecimalsOf(text.trimmed());
    // “0,830” has 3 decimals and the shortest text 0.83 has 2, so 3 is kept; “0,83” keeps −1. A
    // shortest text with an exponent gives −1 and nothing is kept.
    const int shortest = DecimalsOf(QString::number(*value, 'g', QLocale::FloatingPointShortest));
    if (shortest >= 0 && written > shortest && written <= 17)
        reading.decimals = static_cast<signed char>(written);
    return reading;
}

QString WrittenNumberText(double value, signed char decimals)
{
    return decimals >= 0 ? FixedNumberText(value, decimals) : GeneralNumberText(value);
}

std::string WrittenNumber(double value, signed char decimals, const char* separator)
{
    return decimals >= 0 ? FormatFixed(value, decimals, separator)
                         : FormatGeneral(value, separator);
}

// T is checked first, so a row lacking everything is reported for its T. A missing pressure is no
// problem.
QString PointProblem(const TMeasuredCells& cells)
{
    if (!cells[ColumnT])
        return Texts::tr("%1 is missing").arg(ColumnInMessages(ColumnT));
    if (!cells[ColumnX] && !cells[ColumnY] && !cells[ColumnNLiquid] && !cells[ColumnNVapour])
        return Texts::tr("x(2) or y(2) is missing");
    return {};
}

TMeasuredPoint PointOf(const TMeasuredCells& cells, const TMeasuredDecimals& decimals)
{
    // The 0 for a missing T never shows in a row that passed PointProblem; without that check it
    // would pass for a real 0 °C.
    TMeasuredPoint point{cells[ColumnX], cells[ColumnY], cells[ColumnT].value_or(0),
                         cells[ColumnP]};
    point.nLiquid = cells[ColumnNLiquid];
    point.nVapour = cells[ColumnNVapour];
    // Decimals only for the values there.
    for (int c = 0; c < MeasuredColumnCount; ++c)
        point.decimals[std::size_t(c)] = cells[std::size_t(c)] ? decimals[std::size_t(c)] : -1;
    return point;
}

// In the order of MeasuredColumn. Use, uncertainties, branches and decimals have no cell, so a
// point rebuilt from its cells alone loses them.
TMeasuredCells CellsOf(const TMeasuredPoint& point)
{
    return {point.x, point.y, point.T, point.p, point.nLiquid, point.nVapour};
}

// Works on its own copy, so the caller's points keep their empty pressures. A point's own pressure
// is never replaced, and without a day's pressure the points come back unchanged.
TMeasuredPoints AtDayPressure(TMeasuredPoints points, const TDayConditions& day)
{
    if (day.pressure)
        for (TMeasuredPoint& p : points)
            if (!p.p)
                p.p = day.pressure;
    return points;
}

} // namespace velmarin
