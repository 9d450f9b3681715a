// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/PdfColours.h"

#include <QBuffer>
#include <QPdfWriter>

#include <zlib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace velmarin {

namespace {

//! A PDF writer that refuses a new page once its work is given up.
class TPdfWriter : public QPdfWriter
{
public:
    // `cancel` may be null, and then no page is refused. The writer does not own the flag, so it
    // must outlive the writer.
    TPdfWriter(QIODevice* device, const std::atomic<bool>* cancel)
        : QPdfWriter(device), cancel_(cancel)
    {
    }
    bool newPage() override
    {
        // A relaxed load is enough: the flag stands for itself and no other data is read on the
        // strength of it.
        if (cancel_ && cancel_->load(std::memory_order_relaxed))
            return false;
        return QPdfWriter::newPage();
    }

private:
    const std::atomic<bool>* cancel_;
};

// Unpacks a whole zlib stream, 16 KiB at a time. Data that is damaged or ends too early gives
// nothing rather than the part unpacked so far.
std::optional<QByteArray> Inflate(const QByteArray& data)
{
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return std::nullopt;
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    int status = Z_OK;
    char chunk[16384];
    // Input that stops short cannot loop for ever: once inflate can make no progress it returns
    // Z_BUF_ERROR, which ends the loop and fails the Z_STREAM_END test below.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        status = inflate(&z, Z_NO_FLUSH);
        // What the chunk holds is its size less the room left over; the last round seldom fills
        // it.
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> Deflate(const QByteArray& data)
{
    // compressBound gives the worst case, so one call of compress2 has room enough. `size` goes in
    // as that capacity and comes back as the length written, to which `out` is then cut.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return std::nullopt;
    out.truncate(qsizetype(size));
    return out;
}

//! The number after `key` in `text` from `from` on, or -1.
long long NumberAfter(const QByteArray& text, const QByteArray& key, qsizetype from = 0)
{
    const qsizetype at = text.indexOf(key, from);
    if (at < 0)
        return -1;
    qsizetype i = at + key.size();
    while (i < text.size() && text[i] == ' ')
        ++i;
    // With "/Contents 12 0 R" and the key "/Contents " the result is 12: reading ends at the first
    // character that is no digit. A key followed by something other than a digit gives -1, just as
    // a missing key does.
    long long value = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        any = true;
    }
    return any ? value : -1;
}

struct TObject
{
    int number;
    QByteArray bytes; //!< "N 0 obj" … "endobj\n"
};

//! The objects in the file's order, from the cross-reference table: each runs from its offset
//! to the next object's (or to the table).
std::optional<std::vector<TObject>> ObjectsOf(const QByteArray& pdf, qsizetype& xrefAt)
{
    // The last "startxref" is the one that counts. `xrefAt` is also a result for the caller, who
    // looks for the trailer from there on.
    xrefAt = qsizetype(NumberAfter(pdf, "startxref\n", pdf.lastIndexOf("startxref")));
    if (xrefAt <= 0 || xrefAt >= pdf.size() || !pdf.mid(xrefAt).startsWith("xref\n"))
        return std::nullopt;
    // The count includes entry 0, the head of the free list, so a table of one entry holds no
    // object.
    const long long count = NumberAfter(pdf, "xref\n0 ", xrefAt);
    if (count <= 1)
        return std::nullopt;
    // Steps over two line ends, that of "xref" and that of "0 count", to the first entry.
    qsizetype entry = pdf.indexOf('\n', pdf.indexOf('\n', xrefAt) + 1) + 1;
    std::map<qsizetype, int> byOffset;
    // Entries have a fixed width of 20 bytes: ten digits of offset, a space, five of generation, a
    // space, then the letter at index 17, 'n' for an object in use and 'f' for a free one.
    for (int n = 0; n < count; ++n, entry += 20) {
        if (entry + 20 > pdf.size())
            return std::nullopt;
        const QByteArray line = pdf.mid(entry, 20);
        if (line[17] != 'n')
            continue;
        const qsizetype offset = line.left(10).toLongLong();
        if (offset <= 0 || offset >= xrefAt)
            return std::nullopt;
        // The table is ordered by object number, the map by offset; its next entry is therefore
        // the next object in the file, where this one ends.
        byOffset[offset] = n;
    }
    std::vector<TObject> objects;
    for (auto it = byOffset.begin(); it != byOffset.end(); ++it) {
        const auto next = std::next(it);
        const qsizetype end = next == byOffset.end() ? xrefAt : next->first;
        TObject o{it->second, pdf.mid(it->first, end - it->first)};
        // Checks that the offset really leads to the object the table promises; otherwise the
        // pieces cut here could not be put together again.
        if (!o.bytes.startsWith(QByteArray::number(it->second) + " 0 obj"))
            return std::nullopt;
        objects.push_back(std::move(o));
    }
    return objects;
}

//! A PDF text string of any text: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray PdfText(const QString& text)
{
    // The length is given because these are raw bytes, not text. An "Ä" (U+00C4) becomes
    // <FEFF00C4>; characters beyond 16 bits pass as their two surrogates, and hexadecimal needs no
    // escaping of brackets.
    QByteArray utf16("\xFE\xFF", 2);
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

} // namespace

// Works on a copy of the objects and builds a new file from them. Every early return hands back
// `pdf` itself, so a failure halfway also drops an author already entered.
QByteArray WithDeviceColourSpaces(const QByteArray& pdf, const QString& author)
{
    qsizetype xrefAt = 0;
    auto objects = ObjectsOf(pdf, xrefAt);
    if (!objects || objects->empty())
        return pdf;
    if (!author.isEmpty()) {
        // The document information dictionary, as the trailer names it, gains the author;
        // where it is not shaped as Qt writes it, the file goes without one.
        const long long info = NumberAfter(pdf, "/Info ", pdf.indexOf("trailer", xrefAt));
        const auto it = std::find_if(objects->begin(), objects->end(),
                                     [info](const TObject& o) { return o.number == info; });
        if (info > 0 && it != objects->end() && it->bytes.count("\n<<\n") == 1)
            it->bytes.replace("\n<<\n", "\n<<\n/Author " + PdfText(author) + "\n");
    }
    // The pages' content streams.
    std::set<int> contents;
    // The line end in the pattern keeps out the page tree's node, "/Type /Pages".
    for (const TObject& o : *objects)
        if (o.bytes.contains("/Type /Page\n")) {
            const long long n = NumberAfter(o.bytes, "/Contents ");
            if (n > 0)
                contents.insert(int(n));
        }
    std::map<int, QByteArray> lengths; // objects holding a rewritten stream's length
    for (TObject& o : *objects) {
        if (!contents.count(o.number))
            continue;
        // The first "stream" and the last "endstream" are taken, since the compressed bytes
        // between them may hold anything.
        const qsizetype start = o.bytes.indexOf("stream\n");
        const qsizetype end = o.bytes.lastIndexOf("endstream");
        if (start < 0 || end < start || !o.bytes.left(start).contains("/Filter /FlateDecode"))
            return pdf;
        const QByteArray dictionary = o.bytes.left(start);
        const long long lengthObject = NumberAfter(dictionary, "/Length ");
        // The length must be a reference such as "6 0 R": the dictionary can then stay as it is,
        // and the new length goes into the object referred to.
        if (lengthObject <= 0 || !dictionary.contains(QByteArray::number(lengthObject) + " 0 R"))
            return pdf;
        // 7 is the length of "stream\n". The line end before "endstream" is passed along too, but
        // inflate stops at the end of its own stream.
        const auto drawing = Inflate(o.bytes.mid(start + 7, end - start - 7));
        if (!drawing)
            return pdf;
        QByteArray changed = *drawing;
        // Lower-case cs sets the space for filling, upper-case CS for stroking. The order of the
        // replacements does not matter, as "/CSp cs" does not occur within "/CSpg cs".
        changed.replace("/CSpg cs", "/DeviceGray cs")
            .replace("/CSpg CS", "/DeviceGray CS")
            .replace("/CSp cs", "/DeviceRGB cs")
            .replace("/CSp CS", "/DeviceRGB CS");
        const auto packed = Deflate(changed);
        if (!packed)
            return pdf;
        o.bytes = dictionary + "stream\n" + *packed + "\n" + o.bytes.mid(end);
        lengths[int(lengthObject)] = QByteArray::number(packed->size());
    }
    // A pass of its own, because a length object may stand before or after its stream.
    for (TObject& o : *objects)
        if (const auto it = lengths.find(o.number); it != lengths.end())
            o.bytes = QByteArray::number(o.number) + " 0 obj\n" + it->second + "\nendobj\n";

    // The file again: the header, the objects at their new offsets, a new table.
    QByteArray out = pdf.left(pdf.indexOf(QByteArray::number(objects->front().number) + " 0 obj"));
    // One more than the highest object number, as the table also counts entry 0.
    int size = 0;
    std::map<int, qsizetype> offsets;
    for (const TObject& o : *objects) {
        offsets[o.number] = out.size();
        out += o.bytes;
        size = std::max(size, o.number + 1);
    }
    const qsizetype table = out.size();
    out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
    // Numbers without an object are listed as free, so that each entry's place still tells its
    // number. An offset of 1234 gives "0000001234 00000 n \n", again 20 bytes.
    for (int n = 1; n < size; ++n) {
        const auto it = offsets.find(n);
        out += it == offsets.end()
                   ? QByteArray("0000000000 65535 f \n")
                   : QByteArray::number(qlonglong(it->second)).rightJustified(10, '0') + " 00000 n \n";
    }
    const qsizetype trailer = pdf.indexOf("trailer", xrefAt);
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || startxref < trailer)
        return pdf;
    // The trailer's references still hold because the objects keep their numbers; only the table's
    // offset after it is new.
    out += pdf.mid(trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(qlonglong(table)) + "\n%%EOF\n";
    return out;
}

QByteArray ProgramPdf(const QString& title, int resolution,
                      const std::function<void(QPdfWriter&)>& write, const QString& author,
                      const std::atomic<bool>* cancel)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope matters: `bytes` is complete only after the writer's destructor has run,
        // so it must not be read before.
        TPdfWriter pdf(&buffer, cancel);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Velmarin"));
        pdf.setResolution(resolution);
        write(pdf);
    } // the writer finishes the file when it goes
    return WithDeviceColourSpaces(bytes, author);
}

} // namespace velmarin
