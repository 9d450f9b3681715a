/*
 * Hands the unlocalised formatters the decimal point of the default locale, looked up anew on each
 * call, so a changed default applies to the next number.
 */
#include "report/NumberTexts.h"

#include "simulation/NumberText.h"

#include <QLocale>

namespace velmarin {

QString DecimalSeparator()
{
    return QLocale().decimalPoint();
}

QString GeneralNumberText(long double value)
{
    return QString::fromStdString(FormatGeneral(value, DecimalSeparator().toStdString()));
}

QString FixedNumberText(long double value, int decimals)
{
    return QString::fromStdString(FormatFixed(value, decimals, DecimalSeparator().toStdString()));
}

} // namespace velmarin
