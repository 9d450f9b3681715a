// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/MeasuredFile.h"

#include "files/InputFile.h"
#include "report/CurveData.h"
#include "report/Windows1252.h"
#include "texts/NumberTexts.h"
#include "texts/Translations.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringConverter>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace velmarin {

QStringList TableLineCells(const QString& line)
{
    QStringList cells;
    if (line.contains(u'\t'))
        cells = line.split(u'\t');
    else if (line.contains(u';'))
        cells = line.split(u';');
    else {
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        cells = line.trimmed().split(blanks, Qt::SkipEmptyParts);
    }
    for (QString& cell : cells) {
        cell = cell.trimmed();
        if (cell.size() >= 2 && cell.startsWith(u'"') && cell.endsWith(u'"'))
            cell = cell.mid(1, cell.size() - 2).trimmed();
    }
    // Spreadsheets may add empty columns; an empty line has no cells.
    while (!cells.isEmpty() && cells.constLast().isEmpty() &&
           (cells.size() > MeasuredColumnCount || cells.size() == 1 ||
            std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.isEmpty(); })))
        cells.removeLast();
    return cells;
}

namespace {

//! A heading line as spreadsheets and this program write it: "x…" first, "T…" third.
bool IsHeader(const QStringList& cells)
{
    return cells.size() >= 3 && cells[0].startsWith(u'x', Qt::CaseInsensitive) &&
           cells[2].startsWith(u't', Qt::CaseInsensitive);
}

enum class LineKind
{
    Empty,
    Header,
    Point,
    Bad
};

struct TLine
{
    LineKind kind = LineKind::Empty;
    TMeasuredPoint point;
    QString problem;
};

//! One line of a file or paste; a header counts only where `headerAllowed`. Cells take a
//! decimal comma or a point, whatever the desktop's locale.
TLine ReadLine(const QString& text, bool headerAllowed)
{
    const QStringList cells = TableLineCells(text);
    TLine line;
    if (cells.isEmpty())
        return line;
    if (headerAllowed && IsHeader(cells)) {
        line.kind = LineKind::Header;
        return line;
    }
    line.kind = LineKind::Bad;
    if (cells.size() < 3) {
        line.problem = Texts::tr("too few columns: expected are x(2), y(2), T [°C] and "
                                 "optionally p [mbar]");
        return line;
    }
    if (cells.size() > MeasuredColumnCount) {
        line.problem = Texts::tr("more than six columns: expected are x(2), y(2), T [°C] and "
                                 "optionally p [mbar], n_D liquid and n_D vapour");
        return line;
    }
    TMeasuredCells values;
    TMeasuredDecimals decimals = ShortestDecimals;
    for (int c = 0; c < cells.size(); ++c) {
        const TCellReading cell = ReadCell(c, cells[c], QStringLiteral(","));
        if (!cell.error.isEmpty()) {
            line.problem = ColumnInMessages(c) + QStringLiteral(": ") + cell.error;
            return line;
        }
        values[std::size_t(c)] = cell.value;
        decimals[std::size_t(c)] = cell.decimals;
    }
    line.problem = PointProblem(values);
    if (line.problem.isEmpty()) {
        line.kind = LineKind::Point;
        line.point = PointOf(values, decimals);
    }
    return line;
}

//! A file's text: the encoding its byte-order mark names; without one UTF-8 where the bytes are
//! valid UTF-8, else Windows-1252 as Excel writes "CSV (Trennzeichen-getrennt)".
QString Decode(const QByteArray& bytes)
{
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding); // skips the byte-order mark
        return decoder(bytes);
    }
    // UTF-16 without a byte-order mark: every second byte of ASCII text is 0.
    if (bytes.contains('\0')) {
        const qsizetype n = std::min<qsizetype>(bytes.size() & ~qsizetype(1), 4096);
        qsizetype zeroEven = 0, zeroOdd = 0;
        for (qsizetype i = 0; i < n; i += 2) {
            zeroEven += bytes[i] == '\0';
            zeroOdd += bytes[i + 1] == '\0';
        }
        if (n > 0 && (zeroOdd == n / 2 || zeroEven == n / 2)) {
            QStringDecoder utf16(zeroOdd == n / 2 ? QStringConverter::Utf16LE
                                                  : QStringConverter::Utf16BE);
            QString text = utf16(bytes);
            if (!utf16.hasError())
                return text;
        }
        throw MeasuredFileError(0, Texts::tr("The file holds zero bytes: it is no text file or in "
                                             "an unknown encoding"));
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return Windows1252Text(bytes);
}

//! The end of the line that starts at `from` and where the next one starts: LF, CR LF or a
//! lone CR (old Mac files) end a line.
std::pair<qsizetype, qsizetype> LineEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
        ++i;
    if (i == text.size())
        return {i, i};
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        return {i, i + 2};
    return {i, i + 1};
}

//! Reads the lines of `text` one by one, the first that holds anything as a possible header,
//! and hands each that holds anything to `take` with its number (from 1); lines that begin with
//! '#' are comments. Blank lines cost a
//! scan for their end and nothing more, so that a file of millions of them reads in a blink.
//! Returns the number of the last line that holds anything, 0 where none does.
template <class Take> int ForEachLine(const QString& text, Take take)
{
    bool first = true;
    int number = 0, last = 0;
    for (qsizetype from = 0; from < text.size();) {
        const auto [end, next] = LineEnd(text, from);
        ++number;
        const QStringView content = QStringView(text).mid(from, end - from);
        from = next;
        // Blank lines, and comments after '#' as gnuplot and numpy write them.
        const QStringView trimmed = content.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const TLine line = ReadLine(content.toString(), first);
        if (line.kind == LineKind::Empty)
            continue;
        first = false;
        last = number;
        take(number, line);
    }
    return last;
}

} // namespace

TPastedPoints ReadPastedPoints(const QString& text)
{
    TPastedPoints pasted;
    ForEachLine(text, [&pasted](int number, const TLine& line) {
        if (line.kind == LineKind::Header)
            pasted.headerSkipped = true;
        else if (line.kind == LineKind::Point)
            pasted.points.push_back(line.point);
        else if (pasted.problems.size() < MaxNamedProblems)
            pasted.problems << Texts::tr("Line %1: %2").arg(number).arg(line.problem);
        else
            ++pasted.moreProblems;
    });
    return pasted;
}

MeasuredFileError::MeasuredFileError(int line, const QString& reason)
    : std::runtime_error(
          (line > 0 ? Texts::tr("Line %1: %2").arg(line).arg(reason) : reason).toStdString()),
      line_(line)
{
}

TMeasuredPoints ReadMeasuredFile(const QByteArray& bytes)
{
    TMeasuredPoints points;
    const QString text = Decode(bytes);
    const int last = ForEachLine(text, [&points](int number, const TLine& line) {
        if (line.kind == LineKind::Bad)
            throw MeasuredFileError(number, line.problem);
        if (line.kind == LineKind::Point) {
            if (int(points.size()) == MaxMeasuredPoints)
                throw MeasuredFileError(
                    number, Texts::tr("more than %1 measured points").arg(MaxMeasuredPoints));
            points.push_back(line.point);
        }
    });
    if (points.empty()) // the line where a point was expected: after the last that holds anything
        throw MeasuredFileError(last + 1, Texts::tr("the file holds no measured points"));
    return points;
}

TMeasuredPoints LoadMeasuredFile(const QString& path)
{
    try {
        return ReadMeasuredFile(ReadInputFile(path, MaxMeasuredFileSize, Streams::Refused));
    } catch (const ReadFileError& e) {
        throw MeasuredFileError(0, QString::fromUtf8(e.what()));
    }
}

QByteArray MeasuredPointsCsv(const TMeasuredPoints& points)
{
    // The readings' columns only where a point has one: the file stays what it always was.
    const bool readings = std::any_of(points.begin(), points.end(),
                                      [](const TMeasuredPoint& p) { return p.HasReadings(); });
    const int columns = readings ? MeasuredColumnCount : PlainColumnCount;
    QStringList header;
    for (int c = 0; c < columns; ++c)
        header << QString::fromUtf8(MeasuredColumns()[std::size_t(c)].title);
    QString text = header.join(u';') + QLatin1String("\r\n");
    // As written (0,830 keeps its zero), else the shortest text that reads back to the same
    // double: 0,11111111111111111 stays itself.
    auto cell = [](const std::optional<double>& v, signed char decimals) {
        if (!v)
            return QString();
        if (decimals >= 0)
            return QString::fromStdString(FormatFixed(*v, decimals, ","));
        return QString::number(*v, 'g', QLocale::FloatingPointShortest).replace(u'.', u',');
    };
    for (const TMeasuredPoint& p : points) {
        const TMeasuredCells values = CellsOf(p);
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << cell(values[std::size_t(c)], p.decimals[std::size_t(c)]);
        text += cells.join(u';') + QLatin1String("\r\n");
    }
    return Utf8WithByteOrderMark(text);
}

} // namespace velmarin
