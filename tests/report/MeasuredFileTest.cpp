// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileHelpers.h"
#include "LocaleScope.h"
#include "QtPrinters.h"

#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

using namespace velmarin;
using namespace velmarin::testing;

namespace {

// Full path of a file in the measured data directory. VELMARIN_MEASURED_DATA has to be a string
// literal, because the compiler joins it with "/" inside QStringLiteral.
QString Data(const char* name)
{
    return QStringLiteral(VELMARIN_MEASURED_DATA "/") + QLatin1String(name);
}

//! The four points of messung.fods.
const TMeasuredPoints SpreadsheetPoints = {
    {0.05, 0.062, 78.45, 1013.25},
    {0.3, 0.21, 79.6, std::nullopt},
    {std::nullopt, 0.55, 84.2, 987},
    {0.9, std::nullopt, 92.125, std::nullopt},
};

} // namespace

namespace velmarin {
//! A point as a failed expectation shows it.
void PrintTo(const TMeasuredPoint& p, std::ostream* os)
{
    // A missing value shows as "-", which keeps it apart from 0. std::to_string writes six
    // decimals (0.062 becomes 0.062000), so points that differ only further behind look alike in a
    // failure message. GoogleTest finds PrintTo by the argument's namespace, so it has to stay in
    // that of TMeasuredPoint.
    auto v = [](const std::optional<double>& d) {
        return d ? std::to_string(*d) : std::string("-");
    };
    *os << "{" << v(p.x) << ", " << v(p.y) << ", " << p.T << ", " << v(p.p) << "}";
}
} // namespace velmarin

// Files as LibreOffice Calc wrote them (see data/README), on either desktop: the file's form
// decides, not the locale.
TEST(MeasuredFile, ReadsWhatSpreadsheetsWrite)
{
    for (const char* locale : {"de_DE", "en_US"}) {
        const LocaleScope scope(locale);
        for (const char* name : {"calc-semicolon-comma.csv", "calc-tab-point.txt",
                                 "calc-windows-1252.csv", "bom-crlf.csv"}) {
            SCOPED_TRACE(std::string(name) + " " + locale);
            // Every file holds the same four points, so one constant serves all eight
            // combinations; the comparison also covers which values are missing.
            EXPECT_EQ(LoadMeasuredFile(Data(name)), SpreadsheetPoints);
        }
    }
}

// A missing value is written as an empty cell, so each row keeps its three semicolons: the last
// point becomes "0,9;;92,125;". Reading the bytes back has to give the same points, missing values
// included.
TEST(MeasuredFile, SavedAsGermanSpreadsheetsWriteAndReadBack)
{
    const QByteArray csv = MeasuredPointsCsv(SpreadsheetPoints);
    EXPECT_EQ(csv, QByteArray("\xEF\xBB\xBF"
                              "x(2) flüssig;y(2) Dampf;T [°C];p [mbar]\r\n"
                              "0,05;0,062;78,45;1013,25\r\n"
                              "0,3;0,21;79,6;\r\n"
                              ";0,55;84,2;987\r\n"
                              "0,9;;92,125;\r\n"));
    EXPECT_EQ(ReadMeasuredFile(csv), SpreadsheetPoints);
    // The same bytes on an English desktop.
    const LocaleScope english("en_US");
    // csv was made before the English locale was set, so equal bytes show that the writer keeps
    // commas and semicolons whatever the locale.
    EXPECT_EQ(MeasuredPointsCsv(SpreadsheetPoints), csv);
}

// One file that must be refused. The line counts from 1 and includes the header and empty lines;
// the reason is a UTF-8 piece of the message, not the whole of it.
struct BadFile
{
    const char* name;
    QByteArray bytes;
    int line;
    const char* reason;
};

TEST(MeasuredFile, BadFilesAreRefusedWithTheirLine)
{
    const QByteArray header = "x(2) flüssig;y(2) Dampf;T [°C];p [mbar]\r\n";
    const BadFile cases[] = {
        {"letter in a number", header + "0,1;0,2;78,3\r\n0,2;0,3;7a,5\r\n", 3,
         "T [°C]: „7a,5“ ist keine Zahl"},
        {"missing column", header + "0,1;0,2;78,3\r\n0,2;80\r\n", 3, "zu wenige Spalten"},
        {"x out of range", "0,1;0,2;78,3\n\n1,5;0,3;80\n", 3,
         "x(2) flüssig: 1,5 liegt nicht zwischen 0 und 1"},
        {"T below absolute zero", "0,1;;-300\n", 1, "T [°C]: -300 liegt nicht zwischen"},
        {"neither x nor y", header + ";;78,3\n", 2, "x(2) oder y(2) fehlt"},
        {"no temperature", header + "0,1;0,2;\n", 2, "T [°C] fehlt"},
        {"too many columns", "0,1;0,2;78,3;1000;1,36;1,35;5\n", 1, "mehr als sechs Spalten"},
        {"no refractive index", "0,1;0,2;78,3;1000;5\n", 1,
         "n_D flüssig: 5 liegt nicht zwischen 1 und 3"},
        {"thousands separator", "0,1;0,2;78,3;1.013,25\n", 1, "„1.013,25“ ist keine Zahl"},
        {"empty file", "", 1, "keine Messpunkte"},
        {"header only", header + "\r\n", 2, "keine Messpunkte"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadMeasuredFile(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const MeasuredFileError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Zeile %1: ").arg(c.line)))
                << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.reason)))
                << e.Message().toStdString();
        }
    }
}

TEST(MeasuredFile, AtMostTenThousandPoints)
{
    // Three columns are enough: the pressure column may be left out altogether, and y is an empty
    // cell in each row.
    QByteArray file = "x;y;T\n";
    for (int i = 0; i < MaxMeasuredPoints; ++i)
        file += "0,5;;80\n";
    // The limit itself is still accepted; only the point after it is refused.
    EXPECT_EQ(ReadMeasuredFile(file).size(), std::size_t(MaxMeasuredPoints));
    try {
        ReadMeasuredFile(file + "0,5;;81\n");
        ADD_FAILURE() << "accepted";
    } catch (const MeasuredFileError& e) {
        EXPECT_EQ(e.Line(), MaxMeasuredPoints + 2);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("mehr als 10000 Messpunkte")));
    }
}

TEST(MeasuredFile, TenMegabytesOfJunkAreRefusedAtTheirFirstLine)
{
    // Ten megabytes stay below the 16 MB limit, so the refusal has to come from the content and
    // not from the size.
    QByteArray junk(10 * 1024 * 1024, '\0');
    // A fixed seed gives the same bytes in each run, so a failure can be repeated.
    std::mt19937 random(20261216);
    for (char& c : junk)
        c = char(random() % 255 + 1); // bytes of every value but 0, which no text holds
    // A random first byte could be a line end. The first line would then be empty, and the error
    // would be found on a later one.
    junk[0] = 'Q'; // the first line holds something
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("junk.csv"));
    ASSERT_TRUE(WriteAll(path, junk));
    try {
        LoadMeasuredFile(path);
        ADD_FAILURE() << "accepted";
    } catch (const MeasuredFileError& e) {
        EXPECT_EQ(e.Line(), 1) << e.Message().toStdString();
    }
}

TEST(MeasuredFile, WhatIsNoReadableFileIsRefusedWithoutReadingIt)
{
    const QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.csv"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxMeasuredFileSize + 1));
    }
    const std::pair<QString, const char*> cases[] = {
        {dir.filePath(QStringLiteral("missing.csv")), "nicht gefunden"},
        {dir.path(), "Ist ein Verzeichnis"},
#ifndef _WIN32
        {QStringLiteral("/dev/zero"), "keine gewöhnliche Datei"},
#endif
        {big, "größer als 16 MB"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        try {
            LoadMeasuredFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const MeasuredFileError& e) {
            EXPECT_EQ(e.Line(), 0);
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(reason)))
                << e.Message().toStdString();
        }
    }
}

// A block copied from a spreadsheet: every readable line taken, the others named.
TEST(PastedPoints, TakesTheReadableLinesAndNamesTheOthers)
{
    const TPastedPoints pasted = ReadPastedPoints(QStringLiteral(
        "x(2) flüssig\ty(2) Dampf\tT [°C]\tp [mbar]\r\n"
        "0,05\t0,062\t78,45\t1013,25\r\n"
        "0.3\t0.21\t79.6\r\n"
        "\r\n"
        "abc\t0,2\t80\r\n"
        "\t0,55\t84,2\t987\r\n"
        "0,4\t0,3\r\n"));
    EXPECT_TRUE(pasted.headerSkipped);
    EXPECT_EQ(pasted.points, (TMeasuredPoints{{0.05, 0.062, 78.45, 1013.25},
                                              {0.3, 0.21, 79.6, std::nullopt},
                                              {std::nullopt, 0.55, 84.2, 987}}));
    // The empty line is no problem to report. An ASSERT, because the two elements are accessed by
    // index next.
    ASSERT_EQ(pasted.problems.size(), 2);
    EXPECT_TRUE(pasted.problems[0].startsWith(QStringLiteral("Zeile 5: x(2) flüssig: „abc“")))
        << pasted.problems[0].toStdString();
    EXPECT_TRUE(pasted.problems[1].startsWith(QStringLiteral("Zeile 7: zu wenige Spalten")))
        << pasted.problems[1].toStdString();
}

// Lines that begin with '#' are comments, as gnuplot and numpy write them (numpy.savetxt's
// header and footer; a comment between the points, a comment with more than four words): they
// are skipped, in a file and in a paste alike, and the lines keep their numbers.
TEST(MeasuredFile, CommentLinesAreSkipped)
{
    const LocaleScope german("de_DE");
    const QByteArray numpy =
        "# x(2) y(2) T p\n"
        "# Ethanol-Wasser, 17.12.2026, Gruppe 3, Druck am Barometer abgelesen\n"
        "9.810000000000000053e-01 8.299999999999999600e-01 9.550000000000000000e+01\n"
        "  # Probe 2 verworfen\n"
        "9.280000000000000027e-01 6.110000000000000320e-01 8.900000000000000000e+01\n"
        "#\n";
    EXPECT_EQ(ReadMeasuredFile(numpy), (TMeasuredPoints{{0.981, 0.83, 95.5, std::nullopt},
                                                        {0.928, 0.611, 89, std::nullopt}}));
    try {
        ReadMeasuredFile("# Kopf\n0,5;0,4;80\n0,5;zwei;80\n");
        ADD_FAILURE() << "taken";
    } catch (const MeasuredFileError& e) {
        EXPECT_EQ(e.Line(), 3);
    }
    const TPastedPoints pasted = ReadPastedPoints(QStringLiteral(
        "# aus gnuplot\nx(2)\ty(2)\tT\n0,5\t0,4\t80\n# Ende der Messung, alle Proben\n"));
    EXPECT_TRUE(pasted.headerSkipped);
    EXPECT_EQ(pasted.points, (TMeasuredPoints{{0.5, 0.4, 80, std::nullopt}}));
    EXPECT_TRUE(pasted.problems.isEmpty()) << pasted.problems.join(u';').toStdString();
}

TEST(PastedPoints, OnlyTheFirstLineCanBeAHeader)
{
    const TPastedPoints pasted =
        ReadPastedPoints(QStringLiteral("0,1\t0,2\t78\nx\ty\tT\n"));
    EXPECT_FALSE(pasted.headerSkipped);
    EXPECT_EQ(pasted.points.size(), 1u);
    EXPECT_EQ(pasted.problems.size(), 1);
}

// A cell typed in the table: the locale's separator or a point, within the column's limits.
TEST(MeasuredCell, ReadsAsTheMasksFieldsAndSaysWhyNot)
{
    const LocaleScope german("de_DE");
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(ReadCell(ColumnX, QStringLiteral("0,25"), comma).value, 0.25);
    // Blanks around the number are ignored, and a point is read although the separator passed in
    // is a comma.
    EXPECT_EQ(ReadCell(ColumnX, QStringLiteral(" 0.25 "), comma).value, 0.25);
    // The lower limit belongs to the range: absolute zero itself is accepted.
    EXPECT_EQ(ReadCell(ColumnT, QStringLiteral("-273,15"), comma).value, -273.15);
    EXPECT_EQ(ReadCell(ColumnP, QStringLiteral("1E3"), comma).value, 1000);
    // An empty cell is neither a value nor an error, so callers have to look at both fields to
    // tell "left empty" from "wrong".
    EXPECT_FALSE(ReadCell(ColumnP, QString(), comma).value);
    EXPECT_TRUE(ReadCell(ColumnP, QString(), comma).error.isEmpty());
    EXPECT_EQ(ReadCell(ColumnY, QStringLiteral("1,0001"), comma).error,
              QStringLiteral("1,0001 liegt nicht zwischen 0 und 1"));
    // For the pressure 0 is already out of range. The message repeats the typed text and writes
    // the limits with the decimal comma.
    EXPECT_EQ(ReadCell(ColumnP, QStringLiteral("0"), comma).error,
              QStringLiteral("0 liegt nicht zwischen 0,0001 und 999999999999"));
    EXPECT_EQ(ReadCell(ColumnT, QStringLiteral("1,2,3"), comma).error,
              QStringLiteral("„1,2,3“ ist keine Zahl"));
    // A comma is no separator on an English desktop.
    EXPECT_FALSE(ReadCell(ColumnX, QStringLiteral("0,25"), QStringLiteral(".")).error.isEmpty());
}

// The zeros a student writes after the last digit that counts are kept: 0,830 and 89,0 read
// with their decimals (where the shortest text of the value has fewer), and every outlet writes
// them as written: the report's section and the CSV (the locale's comma), the DAT (a point) and
// the measured-points file, which reads back to the same points.
TEST(MeasuredCell, WrittenDecimalsAreKept)
{
    const LocaleScope german("de_DE");
    const QString comma = QStringLiteral(",");
    const struct
    {
        const char* text;
        int column;
        int decimals;
    } cells[] = {{"0,830", ColumnX, 3},     {"0,83", ColumnX, -1},
                 {"0.830", ColumnX, 3},     {"89,0", ColumnT, 1},
                 {"89", ColumnT, -1},       {"78,30", ColumnT, 2},
                 {"1,5e3", ColumnP, -1},    {"1013,250", ColumnP, 3},
                 {"0,1000000", ColumnY, 7}, {"0,1111111111111111", ColumnY, -1}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.text);
        const TCellReading r = ReadCell(c.column, QString::fromUtf8(c.text), comma);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        EXPECT_EQ(int(r.decimals), c.decimals);
    }
    const TMeasuredPoints points =
        ReadMeasuredFile("x(2);y(2);T;p\n0,830;0,600;89,0;1013,250\n0,5;0,4;80;\n");
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x, 0.83);
    EXPECT_EQ(points[0].decimals, (TMeasuredDecimals{{3, 3, 1, 3, -1, -1}}));
    EXPECT_EQ(points[1].decimals, ShortestDecimals);
    const QByteArray saved = MeasuredPointsCsv(points);
    EXPECT_TRUE(saved.endsWith("\r\n0,830;0,600;89,0;1013,250\r\n0,5;0,4;80;\r\n"))
        << saved.constData();
    EXPECT_EQ(ReadMeasuredFile(saved), points);
    TComparison comparison;
    comparison.p0 = 1013.25;
    comparison.rows.resize(2);
    EXPECT_EQ(MeasuredReportRows(points, comparison)[1].mid(0, 4),
              (QStringList{"0,830", "0,600", "89,0", "1013,250"}));
    EXPECT_TRUE(MeasuredCsvBlock(points, comparison).contains("\r\n0,830;0,600;89,0;1013,250;"));
    EXPECT_TRUE(MeasuredDatBlock(points, comparison).contains("\n0.830\t0.600\t89.0\t1013.250\t"));
    EXPECT_TRUE(MeasuredDatBlock(points, comparison).contains("\n0.5\t0.4\t80\t1013.25\t"));
    // The x-y and activity views' blocks of the points too.
    const TInputData run{78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    EXPECT_TRUE(ViewMeasuredCsvBlock(false, PointActivities(points, run))
                    .contains("\r\n0,830;0,600;\r\n0,5;0,4;\r\n"));
    EXPECT_TRUE(ViewMeasuredDatBlock(true, PointActivities(points, run))
                    .contains("\n0.830\t0.600\t89.0\t1013.250\t"));
}

// Big and odd files: read in one pass whatever their size, a quoted cell cut short, UTF-16
// without a byte-order mark and CR-only line ends read, NUL bytes and a loop of links refused
// with a whole message that names the cause.
TEST(MeasuredFile, BigAndOddFiles)
{
    const QTemporaryDir dir;
    auto utf16 = [](const char* text, bool littleEndian) {
        QByteArray bytes;
        for (const char* c = text; *c; ++c)
            bytes += littleEndian ? QByteArray(1, *c) + '\0' : QByteArray(1, '\0') + *c;
        return bytes;
    };
    const QByteArray tenMegabyteCell = "0,1;" + QByteArray(10 * 1024 * 1024, 'a') + ";78\n";
    const struct
    {
        const char* name;
        QByteArray bytes;
        int points;          //!< read; -1: refused
        int line;            //!< the refusal's line
        const char* message; //!< the whole refusal
    } cases[] = {
        {"a point, then 16 MB less a byte of empty lines",
         "0,1;0,2;78" + QByteArray(MaxMeasuredFileSize - 10 - 1, '\n'), 1, 0, ""},
        {"a cell of 10 MB", tenMegabyteCell, -1, 1,
         "Zeile 1: y(2) Dampf: „aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…“ ist keine Zahl"},
        {"UTF-16 LE without byte-order mark", utf16("x;y;T\r\n0,1;0,2;78\r\n", true), 1, 0, ""},
        {"UTF-16 BE without byte-order mark", utf16("x;y;T\n0,1;0,2;78\n0,3;;80\n", false), 2, 0,
         ""},
        {"CR-only line ends", "x;y;T\r0,1;0,2;78\r0,3;;80\r", 2, 0, ""},
        {"NUL bytes in the middle", QByteArray("0,1;0,2;78\n0,3;\0;80\n", 20), -1, 0,
         "Die Datei enthält Nullbytes: sie ist keine Textdatei oder in einer unbekannten "
         "Kodierung"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("odd.csv"));
        ASSERT_TRUE(WriteAll(path, c.bytes));
        try {
            const TMeasuredPoints points = LoadMeasuredFile(path);
            EXPECT_EQ(int(points.size()), c.points);
        } catch (const MeasuredFileError& e) {
            EXPECT_EQ(c.points, -1) << e.Message().toStdString();
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_EQ(e.Message().toStdString(), c.message);
        }
    }

#ifndef _WIN32 // a link there is a shortcut file (.lnk), which is not followed
    const QString loop = dir.filePath(QStringLiteral("schleife.csv"));
    ASSERT_TRUE(QFile::link(loop, loop));
    try {
        LoadMeasuredFile(loop);
        ADD_FAILURE() << "accepted";
    } catch (const MeasuredFileError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: Zu "
                                              "viele Ebenen aus symbolischen Links")
                                   .arg(loop));
    }
#endif
}

// Saved points read back to the same doubles: the shortest text that does, not 15 digits.
TEST(MeasuredFile, SavedNumbersReadBackExactly)
{
    // The first and third numbers need more than 15 digits: 0,111111111111111 would read back as a
    // different double. 0.3 must still come out as plain 0,3, without digits of its binary form.
    const TMeasuredPoints points{{0.11111111111111111, 0.3, 78.123456789012345, 1013.25},
                                 {1e-5, std::nullopt, 80, std::nullopt}};
    const QByteArray csv = MeasuredPointsCsv(points);
    EXPECT_TRUE(csv.contains("\r\n0,1111111111111111;0,3;78,12345678901235;1013,25\r\n"))
        << csv.constData();
    // The doubles are compared exactly, without a tolerance. This also covers 1e-5, whose written
    // form is not checked here.
    EXPECT_EQ(ReadMeasuredFile(csv), points);
}

// 200 KB of random bytes pasted: a few lines named, the rest counted.
TEST(PastedPoints, ALongListOfBadLinesIsCountedNotListed)
{
    // A fixed seed keeps the junk, and so the number of bad lines, the same in each run.
    std::mt19937 random(32);
    QString junk;
    for (int i = 0; i < 200 * 1024; ++i)
        junk += QChar(char16_t(random() % 94 + 33)); // printable ASCII, no blank
    // Overwrites every 60th character instead of inserting, so the length stays 204800. That makes
    // 3413 line ends and 3414 lines.
    for (int i = 60; i < junk.size(); i += 60)
        junk[i] = u'\n';
    const TPastedPoints pasted = ReadPastedPoints(junk);
    EXPECT_EQ(pasted.problems.size(), MaxNamedProblems);
    // The named problems and this count share the bad lines between them, so nearly all of the
    // 3414 lines have to turn up here.
    EXPECT_GT(pasted.moreProblems, 3000);
    for (const QString& p : pasted.problems)
        EXPECT_LT(p.size(), 200) << p.toStdString();
}

// Points given by their readings are saved with the readings' columns after p, their written
// decimals kept; a file of points without readings stays the four columns it always was. Both
// read back as saved.
TEST(MeasuredFile, ReadingsGoIntoTheirOwnColumns)
{
    TMeasuredPoint read{0.84129606749450683, std::nullopt, 80, std::nullopt, true};
    read.decimals[ColumnX] = 4;
    read.nLiquid = 1.35;
    read.decimals[ColumnNLiquid] = 4;
    read.nVapour = 1.3611;
    const TMeasuredPoint typed{0.5, 0.4, 79, 990, true};
    const QByteArray withReadings = MeasuredPointsCsv({read, typed});
    EXPECT_EQ(withReadings, QByteArray("\xEF\xBB\xBFx(2) flüssig;y(2) Dampf;T [°C];p [mbar];"
                                       "n_D flüssig;n_D Dampf\r\n"
                                       "0,8413;;80;;1,3500;1,3611\r\n"
                                       "0,5;0,4;79;990;;\r\n"));
    EXPECT_EQ(MeasuredPointsCsv({typed}),
              QByteArray("\xEF\xBB\xBFx(2) flüssig;y(2) Dampf;T [°C];p [mbar]\r\n"
                         "0,5;0,4;79;990\r\n"));
    const TMeasuredPoints back = ReadMeasuredFile(withReadings);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].nLiquid, 1.35);
    EXPECT_EQ(back[0].decimals[ColumnNLiquid], 4);
    EXPECT_EQ(back[0].nVapour, 1.3611);
    EXPECT_EQ(back[1], typed);
    // A line with a reading and neither x nor y is a point: the calibration gives it x.
    ASSERT_EQ(ReadPastedPoints(QStringLiteral("\t\t80\t\t1,3500")).points.size(), 1u);
}
