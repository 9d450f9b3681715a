// SPDX-License-Identifier: GPL-3.0-or-later
#include "texts/NumberTexts.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace velmarin {

namespace {

//! The value in printf's "%.*Le" or "%.*Lf" form, but written by to_chars: always with a
//! point, whatever locale the C library holds (the window's toolkit sets it from the
//! environment, and printf would then write a German comma).
std::string Print(std::chars_format format, int precision, long double value)
{
    std::string text(64, '\0');
    for (;;) {
        const auto r =
            std::to_chars(text.data(), text.data() + text.size(), value, format, precision);
        if (r.ec == std::errc()) {
            text.resize(std::size_t(r.ptr - text.data()));
            return text;
        }
        text.resize(text.size() * 4); // a fixed form of a huge value needs thousands of digits
    }
}

//! The decimal exponent of a scientific form "d.ddde+XX" or "d.ddde-XX".
int ExponentOf(const std::string& scientific)
{
    const std::size_t e = scientific.find('e');
    const char* first = scientific.data() + e + 1;
    const char* last = scientific.data() + scientific.size();
    const bool negative = *first == '-';
    if (*first == '-' || *first == '+')
        ++first;
    int exponent = 0;
    std::from_chars(first, last, exponent);
    return negative ? -exponent : exponent;
}

//! True when |value| lies exactly halfway between two neighbours with `fractionDigits`
//! decimal places (negative: the neighbours are multiples of 10^-fractionDigits).
//! A binary fraction is such a tie exactly when |value| * 2^(d+1) is an odd integer, for
//! d = fractionDigits >= 0; for d < 0 when |value| mod 10^-d is half of 10^-d.
bool IsDecimalTie(long double magnitude, int fractionDigits)
{
    if (fractionDigits >= 0) {
        const long double scaled = std::ldexp(magnitude, fractionDigits + 1);
        return std::isfinite(scaled) && scaled == std::trunc(scaled) &&
               std::fmod(scaled, 2.0L) == 1.0L;
    }
    if (fractionDigits < -4930)
        return false;
    const long double unit = std::pow(10.0L, -fractionDigits);
    return std::fmod(magnitude, unit) == unit / 2;
}

//! Adds one to the last digit of a string of decimal digits (other characters are skipped);
//! returns true when the carry ran out of the front.
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it < '0' || *it > '9')
            continue;
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

bool AllZeroDigits(const std::string& text)
{
    for (char c : text)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

std::string NonFinite(long double value)
{
    if (std::isnan(value))
        return "NAN";
    return value < 0 ? "-INF" : "INF";
}

} // namespace

std::string FormatFixed(long double value, int decimals, std::string_view decimalSeparator)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);

    std::string text;
    if (IsDecimalTie(magnitude, decimals)) {
        // The tie has exactly decimals + 1 places, so this print is exact; round its last
        // digit away from zero by hand (to_chars would round to even).
        text = Print(std::chars_format::fixed, decimals + 1, magnitude);
        text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        if (IncrementDigits(text))
            text.insert(text.begin(), '1');
    } else {
        text = Print(std::chars_format::fixed, decimals, magnitude);
    }
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    if (negative && !AllZeroDigits(text))
        text.insert(text.begin(), '-');
    return text;
}

std::string FormatGeneral(long double value, std::string_view decimalSeparator)
{
    constexpr int Digits = 15;
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value == 0)
        return "0";
    const bool negative = std::signbit(value);
    const long double magnitude = std::fabs(value);

    // Digits and decimal exponent of the value rounded to 15 significant digits.
    std::string mantissa; // "d.dddddddddddddd"
    int exponent = 0;
    {
        const std::string sixteen = Print(std::chars_format::scientific, Digits, magnitude);
        const int exponent16 = ExponentOf(sixteen);
        if (sixteen[sixteen.find('e') - 1] == '5' &&
            IsDecimalTie(magnitude, Digits - 1 - exponent16)) {
            mantissa = sixteen.substr(0, sixteen.find('e') - 1);
            exponent = exponent16;
            if (IncrementDigits(mantissa)) {
                mantissa = "1." + std::string(Digits - 1, '0');
                ++exponent;
            }
        } else {
            const std::string fifteen = Print(std::chars_format::scientific, Digits - 1, magnitude);
            mantissa = fifteen.substr(0, fifteen.find('e'));
            exponent = ExponentOf(fifteen);
        }
    }
    std::string digits;
    for (char c : mantissa)
        if (c != '.')
            digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text;
    if (exponent < -4 || exponent >= Digits) {
        text = digits.substr(0, 1);
        if (digits.size() > 1) {
            text += decimalSeparator;
            text += digits.substr(1);
        }
        text += 'E';
        char buffer[16];
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, exponent).ptr);
    } else if (exponent < 0) {
        text = "0";
        text += decimalSeparator;
        text += std::string(std::size_t(-exponent - 1), '0');
        text += digits;
    } else {
        const std::size_t integerDigits = std::size_t(exponent) + 1;
        if (digits.size() <= integerDigits) {
            text = digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text = digits.substr(0, integerDigits);
            text += decimalSeparator;
            text += digits.substr(integerDigits);
        }
    }
    if (negative)
        text.insert(text.begin(), '-');
    return text;
}

// With the locale: QLocale()'s separator, and nothing else of any locale.

QString DecimalSeparator()
{
    return QLocale().decimalPoint();
}

QChar CsvColumnSeparator()
{
    return DecimalSeparator() == QLatin1String(",") ? u';' : u',';
}

QString GeneralNumberText(long double value)
{
    return QString::fromStdString(FormatGeneral(value, DecimalSeparator().toStdString()));
}

QString RefractiveIndexText(double nD)
{
    const QString shortest = GeneralNumberText(nD);
    const QString separator = DecimalSeparator();
    const int at = int(shortest.indexOf(separator));
    const int decimals = at < 0 ? 0 : int(shortest.size()) - at - int(separator.size());
    return decimals < 4 && !shortest.contains(u'E') ? FixedNumberText(nD, 4) : shortest;
}

QString FieldText(double value)
{
    return value == 0 ? QString() : GeneralNumberText(value);
}

QString FixedNumberText(long double value, int decimals)
{
    return QString::fromStdString(FormatFixed(value, decimals, DecimalSeparator().toStdString()));
}

double ReadNumberText(const QString& text)
{
    const QString separator = DecimalSeparator();
    QString kept;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if ((c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'E' ||
            c == u'e') {
            kept += c;
        } else if (text.mid(i, separator.size()) == separator) {
            kept += u'.';
            i += int(separator.size()) - 1;
        }
    }
    if (kept.isEmpty())
        return 0;
    if (kept.endsWith(u'-') || kept.endsWith(u'.'))
        kept += u'0';
    bool ok = false;
    const double value = kept.toDouble(&ok); // always with a point, whatever the C locale
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<double> ReadOneNumber(const QString& text, const QString& separator)
{
    QString plain = text.trimmed();
    if (separator != QLatin1String("."))
        plain.replace(separator, QLatin1String("."));
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok); // always the C locale's form
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

int UncertaintyDecimals(double sigma)
{
    if (!(sigma > 0) || !std::isfinite(sigma))
        return 4;
    int decimals = 1 - int(std::floor(std::log10(sigma)));
    // 0,0996 has its two digits as 0,10: one place fewer.
    if (std::round(sigma * std::pow(10.0, decimals)) >= 100)
        --decimals;
    return std::clamp(decimals, 0, 12);
}

QString WithUncertaintyText(double value, double sigma)
{
    const int decimals = UncertaintyDecimals(sigma);
    return FixedNumberText(value, decimals) + QStringLiteral(" ± ") +
           FixedNumberText(sigma, decimals);
}

} // namespace velmarin
