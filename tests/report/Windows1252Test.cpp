// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own Windows-1252 against ICU's (Qt's converter on this system): every byte
// decodes to the same character, every character of the Basic Multilingual Plane either encodes
// to the same byte or to none in both, and a character beyond it to none.

#include "report/Windows1252.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>

using namespace velmarin;

// The reference is ICU's table, which Linux's Qt has (Qt for Windows is built without ICU; the
// codec's bytes are the same there, as the reports written under Wine show).
#ifndef _WIN32
TEST(Windows1252, EveryByteAndCharacterAsIcuHasThem)
{
    QStringDecoder icuDecoder("windows-1252");
    ASSERT_TRUE(icuDecoder.isValid()) << "Qt without ICU: no reference here";
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Windows1252Text(all), icuDecoder(all));
    int encodable = 0;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        if (c.isSurrogate())
            continue;
        QStringEncoder icu("windows-1252");
        const QByteArray reference = icu.encode(QString(c));
        const std::optional<QByteArray> ours = Windows1252Bytes(QString(c));
        ASSERT_EQ(ours.has_value(), !icu.hasError()) << "U+" << std::hex << unsigned(u);
        if (ours) {
            EXPECT_EQ(*ours, reference) << "U+" << std::hex << unsigned(u);
            ++encodable;
        }
    }
    EXPECT_EQ(encodable, 256) << "one character a byte";
    EXPECT_FALSE(Windows1252Bytes(QString::fromUtf8("Messwert 😀")));
    EXPECT_EQ(Windows1252Bytes(QString::fromUtf8("T [°C] 78,3 €")),
              QByteArray("T [\xB0" "C] 78,3 \x80"));
}
#endif
