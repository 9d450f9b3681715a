#pragma once

#include <QString>

namespace velmarin {

//! The decimal separator of QLocale(), the locale every number text of the program uses.
QString DecimalSeparator();

//! General form (15 significant digits, no trailing zeros) with QLocale()'s separator.
QString GeneralNumberText(long double value);

//! Fixed form with `decimals` places, ties away from zero, with QLocale()'s separator.
QString FixedNumberText(long double value, int decimals);

} // namespace velmarin
