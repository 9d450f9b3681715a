// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number texts of the program, in one place: the plain forms, written with the separator
// handed in and the same bytes whatever any locale says, and the locale forms on top of them,
// which take QLocale()'s decimal separator and nothing else of the locale.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace velmarin {

//! General form of a number: at most 15 significant digits, no trailing zeros, no grouping;
//! exponent form ("1E-5", "1,5E-7", "1E15") below 0.0001 in magnitude (other than 0) and from
//! 16 integer digits on. Rounded from the exact value to nearest, ties away from zero.
//! Infinities and NaN read "INF", "-INF" and "NAN".
std::string FormatGeneral(long double value, std::string_view decimalSeparator);

//! Fixed form with `decimals` places: rounded from the exact value to nearest, ties away from
//! zero (0.0078125 gives 0,007813 with six), a zero before the separator, no minus sign on a
//! value that rounds to zero, no grouping, no padding.
std::string FormatFixed(long double value, int decimals, std::string_view decimalSeparator);

//! The decimal separator of QLocale(), the locale every number text of the program uses.
QString DecimalSeparator();

//! The column separator of CSV files in QLocale()'s form: ';' where the decimal separator is a
//! comma (as German spreadsheets have it), ',' otherwise.
QChar CsvColumnSeparator();

//! General form (15 significant digits, no trailing zeros) with QLocale()'s separator.
QString GeneralNumberText(long double value);

//! A refractive index as read: to its last digit, and at least to the four decimals of an Abbe
//! refractometer's scale (1,3330 stays 1,3330; a digital reading 1,33304 stays whole).
QString RefractiveIndexText(double nD);

//! What a number field shows of `value`: the general form, and nothing for 0.
QString FieldText(double value);

//! Fixed form with `decimals` places, ties away from zero, with QLocale()'s separator.
QString FixedNumberText(long double value, int decimals);

//! The decimals that give an uncertainty its two significant digits, as a result is written
//! (0,0043 → 4, 0,12 → 2, 0,0996 rounds to 0,10 → 2, 23 → 0): 0 at least, 12 at most; 4 where
//! there is no uncertainty to go by (0, negative or not finite).
int UncertaintyDecimals(double sigma);

//! "0,7478 ± 0,0043": a value and its uncertainty, both to the uncertainty's two significant
//! digits, with QLocale()'s separator.
QString WithUncertaintyText(double value, double sigma);

//! A text read as a number as a field reads it: only digits, signs, E and QLocale()'s
//! separator count; a trailing minus or separator gets a 0; an empty or unreadable rest, or
//! one beyond the double range, reads 0.
double ReadNumberText(const QString& text);

//! A text that must be exactly one number, as a paste or a file's cell carries it: optional
//! blanks around it, a sign, digits with `separator` or a point, an optional exponent. Empty
//! for anything else (a comma that is not `separator`, a letter, a value beyond the doubles).
std::optional<double> ReadOneNumber(const QString& text, const QString& separator);

} // namespace velmarin
