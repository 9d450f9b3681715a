// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Fonts.h"

#include "diagram/Diagram.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

#include <algorithm>

namespace velmarin {

namespace {

//! Adds the first of Wine's stand-ins for `family` that exists, where the family is missing.
void EnsureFamily(const QString& family, const char* fileName)
{
    if (QFontDatabase::families().contains(family))
        return;
    for (const char* folder : {"/usr/share/wine/fonts/", "/usr/share/fonts/truetype/wine/"}) {
        const QString path = QLatin1String(folder) + QLatin1String(fileName);
        if (QFile::exists(path) && QFontDatabase::addApplicationFont(path) >= 0)
            return;
    }
}

//! `family` at 11 pixels, from Wine's stand-in file where the system lacks it.
QFont WineFont(const QString& family, const char* wineFile)
{
    EnsureFamily(family, wineFile);
    return ElevenPixelFont({family});
}

quint16 BigEndian16(const QByteArray& table, int offset)
{
    return quint16((quint8(table[offset]) << 8) | quint8(table[offset + 1]));
}

} // namespace

QFont WindowFont()
{
    return WineFont(QStringLiteral("Tahoma"), "tahoma.ttf");
}

QFont AboutBoxFont(double devicePixelRatio)
{
    // Wine's MS Sans Serif holds only bitmaps, drawn for one pixel a pixel: on a scaled screen
    // its glyphs would stand small and far apart. There the scalable Tahoma, narrowed to MS Sans
    // Serif's text widths, takes its place.
    if (devicePixelRatio == 1)
        return WineFont(QStringLiteral("MS Sans Serif"), "ms_sans_serif.ttf");
    QFont font = WindowFont();
    font.setLetterSpacing(QFont::PercentageSpacing, AboutBoxSpacing);
    return font;
}

int LineSpacing(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray head = raw.fontTable("head");
    const QByteArray os2 = raw.fontTable("OS/2");
    if (head.size() < 20 || os2.size() < 78)
        return std::max(metrics.lineSpacing(), metrics.height());
    const int unitsPerEm = BigEndian16(head, 18);
    const int winAscent = BigEndian16(os2, 74);
    const int winDescent = BigEndian16(os2, 76);
    if (unitsPerEm == 0)
        return metrics.height();
    const int spacing = qRound((winAscent + winDescent) * raw.pixelSize() / unitsPerEm);
    return std::max(spacing, metrics.height());
}

} // namespace velmarin
