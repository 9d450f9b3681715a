// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/Windows1252.h"

#include <array>

namespace velmarin {

namespace {

//! The characters of the bytes 0x80 … 0x9F (the C1 control of the same number where Windows
//! assigns none).
constexpr std::array<char16_t, 32> High{
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

std::optional<char> ByteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t k = 0; k < High.size(); ++k)
        if (High[k] == c)
            return char(0x80 + k);
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> Windows1252Bytes(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        // A surrogate (half of a character beyond U+FFFF) has no byte either.
        const std::optional<char> b = c.isSurrogate() ? std::nullopt : ByteOf(c.unicode());
        if (!b)
            return std::nullopt;
        bytes += *b;
    }
    return bytes;
}

QString Windows1252Text(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        text += u >= 0x80 && u < 0xA0 ? QChar(High[u - 0x80]) : QChar(u);
    }
    return text;
}

} // namespace velmarin
