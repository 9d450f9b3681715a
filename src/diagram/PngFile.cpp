// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/PngFile.h"

#include <QImage>

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace velmarin {

namespace {

void PutBigEndian(QByteArray& out, std::uint32_t v)
{
    const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

//! A chunk: its length, type, data and the CRC of type and data.
void PutChunk(QByteArray& out, const char (&type)[5], const QByteArray& data)
{
    PutBigEndian(out, std::uint32_t(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = ::crc32(0L, reinterpret_cast<const Bytef*>(out.constData() + start),
                              uInt(out.size() - start));
    PutBigEndian(out, std::uint32_t(crc));
}

constexpr unsigned char FilterNone = 0;

} // namespace

QByteArray PngFile(const QImage& source, int dotsPerMetre)
{
    if (source.isNull())
        return {};
    // 32-bit pixels as the painters leave them; an opaque picture reads alike premultiplied
    // or not.
    const bool direct = source.format() == QImage::Format_RGB32 ||
                        source.format() == QImage::Format_ARGB32 ||
                        source.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage image = direct ? source : source.convertToFormat(QImage::Format_RGB32);
    const int width = image.width(), height = image.height();

    // The rows as RGB, each after its filter byte: none (filters against the row above or the
    // pixel before buy little on these pictures and cost a pass over them).
    std::vector<unsigned char> raw((std::size_t(width) * 3 + 1) * std::size_t(height));
    unsigned char* to = raw.data();
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        *to++ = FilterNone;
        for (int x = 0; x < width; ++x) {
            *to++ = static_cast<unsigned char>(qRed(row[x]));
            *to++ = static_cast<unsigned char>(qGreen(row[x]));
            *to++ = static_cast<unsigned char>(qBlue(row[x]));
        }
    }

    z_stream z{};
    if (::deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray compressed;
    compressed.resize(qsizetype(::deflateBound(&z, uLong(raw.size()))));
    z.next_in = raw.data();
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(compressed.data());
    z.avail_out = uInt(compressed.size());
    const int done = ::deflate(&z, Z_FINISH);
    const uLong total = z.total_out;
    ::deflateEnd(&z);
    if (done != Z_STREAM_END)
        return {};
    compressed.truncate(qsizetype(total));

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    PutBigEndian(header, std::uint32_t(width));
    PutBigEndian(header, std::uint32_t(height));
    header.append(char(8)); // bits per sample
    header.append(char(2)); // colour type: RGB
    header.append(char(0)); // deflate
    header.append(char(0)); // adaptive filtering, a filter byte per row
    header.append(char(0)); // not interlaced
    PutChunk(out, "IHDR", header);
    QByteArray physical;
    PutBigEndian(physical, std::uint32_t(dotsPerMetre));
    PutBigEndian(physical, std::uint32_t(dotsPerMetre));
    physical.append(char(1)); // the unit is the metre
    PutChunk(out, "pHYs", physical);
    PutChunk(out, "IDAT", compressed);
    PutChunk(out, "IEND", {});
    return out;
}

} // namespace velmarin
