// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/PngFile.h"

#include <QImage>

#include <zlib.h>

#include <algorithm>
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

constexpr unsigned char FilterUp = 2; //!< each byte less the byte above it

} // namespace

QByteArray PngFile(const QImage& source, int dotsPerMetre)
{
    if (source.isNull())
        return {};
    const QImage image = source.format() == QImage::Format_RGB888
                             ? source
                             : source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width(), height = image.height();
    const std::size_t rowBytes = std::size_t(width) * 3;

    // The filtered rows: a filter byte, then the row less the one above (the first row less
    // zeros): a white field and a row like the one above become runs of zeros.
    std::vector<unsigned char> raw((rowBytes + 1) * std::size_t(height));
    unsigned char* to = raw.data();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = image.constScanLine(y);
        const unsigned char* above = y > 0 ? image.constScanLine(y - 1) : nullptr;
        *to++ = FilterUp;
        if (above)
            for (std::size_t i = 0; i < rowBytes; ++i)
                *to++ = static_cast<unsigned char>(row[i] - above[i]);
        else
            to = std::copy(row, row + rowBytes, to);
    }

    z_stream z{};
    if (::deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK)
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
