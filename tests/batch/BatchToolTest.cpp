// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalibrationExample.h"
#include "FileHelpers.h"
#include "LocaleScope.h"
#include "QtPrinters.h"
#include "ReferenceMixtures.h"
#include "RunTool.h"

#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "files/SaveFile.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/CurveData.h"
#include "report/MeasuredData.h"
#include "report/MeasuredFile.h"
#include "report/Report.h"
#include "report/SessionFile.h"
#include "simulation/Sweep.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <tuple>

using namespace velmarin;

namespace {

using velmarin::testing::InLocale;
using velmarin::testing::ReadAll;
using velmarin::testing::WriteAll;
using velmarin::testing::RunTool;
using Result = velmarin::testing::ToolResult;

const QStringList& Minimum = velmarin::testing::MinimumArgs;
const QStringList Failing = velmarin::testing::Typed(velmarin::testing::FailingMixture, u'.');

//! The report the window builds for the minimum azeotrope under a German locale, as checked in
//! (tests/report/data/minimum-azeotrope.de.report.txt: its rows agree with the 60-digit reference
//! rows of the sweep's tests, x(2) = 0,50 → y(2) = 0,389980, T = 79,440704 among them), line by
//! line.
QStringList ExpectedMinimumReport()
{
    QString text = QString::fromUtf8(
        ReadAll(QStringLiteral(VELMARIN_REPORT_DATA "/minimum-azeotrope.de.report.txt")));
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

//! What gnuplot prints for `commands` (its print goes to standard error), word by word.
QStringList Gnuplot(const QString& commands)
{
    QProcess gnuplot;
    gnuplot.start("gnuplot", {"-e", commands});
    EXPECT_TRUE(gnuplot.waitForFinished(30000)) << "gnuplot (gnuplot-nox) is missing?";
    return QString::fromUtf8(gnuplot.readAllStandardError()).simplified().split(u' ');
}

QStringList With(QStringList args, int index, const QString& value)
{
    args[index] = value;
    return args;
}

} // namespace

// Every refusal in one language, the usage after it included: German under a German locale,
// English under any other.
TEST(BatchTool, RefusesWhatStartenRefuses)
{
    const QString sameTemperaturesDe =
        "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein.";
    const QString sameTemperaturesEn =
        "The boiling points of a pure substance and of the azeotrope must not be equal.";
    const struct
    {
        const char* name;
        QStringList args;
        QString german, english; //!< the first line of standard error
        bool usage; //!< bad usage: "velmarin-report: " before the line, the usage after it
    } cases[] = {
        {"seven numbers", Minimum.mid(1), "8 Zahlen erwartet, 7 erhalten",
         "expected 8 numbers, got 7", true},
        {"not a number", With(Minimum, 2, "abc"), "keine Zahl: abc", "not a number: abc", true},
        {"comma instead of point", With(Minimum, 2, "38,6"), "keine Zahl: 38,6",
         "not a number: 38,6", true},
        {"unknown option", QStringList{"--frobnicate"} + Minimum, "unbekannte Option --frobnicate",
         "unknown option --frobnicate", true},
        {"option without value", Minimum + QStringList{"--output"}, "--output braucht einen Wert",
         "--output needs a value", true},
        {"empty file name", QStringList{"--png", ""} + Minimum, "--png braucht einen Dateinamen",
         "--png needs a file name", true},
        {"scale out of range", QStringList{"--png-scale", "5"} + Minimum,
         "--png-scale braucht eine ganze Zahl von 1 bis 4",
         "--png-scale needs a whole number from 1 to 4", true},
        {"unknown view", QStringList{"--view", "ty"} + Minimum,
         "--view braucht txy, xy, gamma, lggamma oder txy-tag",
         "--view needs txy, xy, gamma, lggamma or txy-tag", true},
        {"fit without points", QStringList{"--fit"} + Minimum, "--fit braucht --measured DATEI",
         "--fit needs --measured FILE", true},
        {"unknown locale", QStringList{"--locale", "xx_QQ"} + Minimum,
         "unbekanntes Gebietsschema xx_QQ", "unknown locale xx_QQ", true},
        {"zero is an empty field", With(Minimum, 7, "0"), "Bitte alle Felder ausfüllen!",
         "Please fill in all fields!", false},
        {"too small to tell from zero", With(Minimum, 7, "1e-400"), "Bitte alle Felder ausfüllen!",
         "Please fill in all fields!", false},
        {"minus infinity", With(Minimum, 0, "-inf"),
         "-inf ist keine Zahl, die ein Feld aufnehmen kann",
         "-inf is not a number that a field can hold", true},
        {"beyond the double range", With(Minimum, 3, "1e400"),
         "1e400 ist keine Zahl, die ein Feld aufnehmen kann",
         "1e400 is not a number that a field can hold", true},
        {"azeotrope at T1, as numbers", With(Minimum, 6, "78.30"), sameTemperaturesDe,
         sameTemperaturesEn, false},
        {"azeotrope at T2", With(Minimum, 6, "1e2"), sameTemperaturesDe, sameTemperaturesEn, false},
        {"both clamped to the same limit", With(With(Minimum, 0, "12345"), 6, "10000"),
         sameTemperaturesDe, sameTemperaturesEn, false},
    };
    const struct
    {
        const char* locale;
        bool german;
        const char* usage;
    } locales[] = {
        {"de_DE.UTF-8", true, "Aufruf: velmarin-report [--locale NAME] [--output DATEI]"},
        {"en_US.UTF-8", false, "Usage: velmarin-report [--locale NAME] [--output FILE]"}};
    for (const auto& l : locales)
        for (const auto& c : cases) {
            const Result r = RunTool(c.args, InLocale(l.locale));
            EXPECT_EQ(r.status, 2) << c.name << ", " << l.locale;
            const QStringList lines = r.err.split(u'\n');
            EXPECT_EQ(lines.value(0).toStdString(),
                      ((c.usage ? "velmarin-report: " : "") + (l.german ? c.german : c.english))
                          .toStdString())
                << c.name << ", " << l.locale;
            if (c.usage)
                EXPECT_TRUE(lines.value(1).startsWith(QLatin1String(l.usage)))
                    << c.name << ", " << l.locale << ": " << r.err.toStdString();
            else
                EXPECT_EQ(lines.size(), 2)
                    << c.name << ", " << l.locale << ": " << r.err.toStdString();
            EXPECT_TRUE(r.out.isEmpty()) << c.name;
        }
}

// The help in the messages' language, each line within 80 columns; no line of the other
// language's in it.
TEST(BatchTool, HelpDescribesTheTool)
{
    const struct
    {
        const char* locale;
        QStringList lines, foreign;
    } cases[] = {
        {"de_DE.UTF-8",
         {"Aufruf: velmarin-report [--locale NAME] [--output DATEI] [--png DATEI]",
          "Rechnet eine Velmarin-Simulation ohne Fenster und schreibt ihren Bericht.",
          "  T1 T2     Siedepunkte der Komponenten 1 und 2 [°C]", "Optionen:",
          "  --fit               mit --measured: die van-Laar-Koeffizienten A12, A21 an die",
          "  --help              diesen Text zeigen",
          "Rückgabewert: 0 der Bericht wurde geschrieben; 1 der Lauf endete mit einem"},
         {"Usage", "Options:", "Exit status", "with --measured", "show this text"}},
        {"en_US.UTF-8",
         {"Usage: velmarin-report [--locale NAME] [--output FILE] [--png FILE]",
          "Runs one Velmarin simulation without a window and writes its report.",
          "  T1 T2     boiling points of components 1 and 2 [degrees C]", "Options:",
          "  --fit               with --measured: fit the van Laar coefficients A12, A21 to",
          "  --help              show this text",
          "Exit status: 0 the report was written; 1 the run ended in an error or an output"},
         {"Aufruf", "Optionen:", "Rückgabewert", "mit --measured", "diesen Text zeigen"}},
    };
    for (const auto& c : cases) {
        const Result r = RunTool({"--help"}, InLocale(c.locale));
        EXPECT_EQ(r.status, 0) << c.locale;
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        const QStringList lines = QString::fromUtf8(r.out).split(u'\n');
        for (const QString& line : c.lines)
            EXPECT_TRUE(lines.contains(line)) << c.locale << ": " << line.toStdString();
        for (const QString& word : c.foreign)
            EXPECT_FALSE(r.out.contains(word.toUtf8())) << c.locale << ": " << word.toStdString();
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 80) << c.locale << ": " << line.toStdString();
        for (const char* option : {"--abort-on-failure", "--protocol", "--view", "--version"})
            EXPECT_TRUE(r.out.contains(option)) << c.locale << ": " << option;
    }
}

TEST(BatchTool, StandardOutputIsTheWindowsReportInUtf8)
{
    const Result r = RunTool(QStringList{"--locale", "de_DE"} + Minimum);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), ReportText(ExpectedMinimumReport()));
}

// The same report and picture on a German or English desktop as under the bare C locale: the
// decimal separator comes from --locale alone.
TEST(BatchTool, TheDesktopsCLocaleChangesNothing)
{
    QTemporaryDir dir;
    for (const char* qLocale : {"de_DE", "en_US"}) {
        const QString cPng = dir.filePath(QStringLiteral("c-%1.png").arg(qLocale));
        const Result c =
            RunTool(QStringList{"--locale", qLocale, "--png", cPng} + Minimum, InLocale("C"));
        ASSERT_EQ(c.status, 0) << c.err.toStdString();
        for (const char* desktop : {"de_DE.UTF-8", "en_US.UTF-8"}) {
            const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(desktop, qLocale));
            const Result r = RunTool(QStringList{"--locale", qLocale, "--png", png} + Minimum,
                                     InLocale(desktop));
            EXPECT_EQ(r.status, 0) << r.err.toStdString();
            EXPECT_EQ(r.out, c.out) << "report under " << desktop << ", --locale " << qLocale;
            EXPECT_EQ(QImage(png), QImage(cPng))
                << "diagram under " << desktop << ", --locale " << qLocale;
        }
    }
    const Result english =
        RunTool(QStringList{"--locale", "en_US"} + Minimum, InLocale("de_DE.UTF-8"));
    EXPECT_TRUE(english.out.contains("\n0.50\t0.389980\t79.440704\r\n"));
    EXPECT_TRUE(english.out.contains("\t78.3        \t100         \r\n"));
}

TEST(BatchTool, OutputFileHoldsTheSavedBytes)
{
    QTemporaryDir dir;
    const QString viaTool = dir.filePath("tool.txt");
    const Result r = RunTool(QStringList{"--locale", "de_DE", "--output", viaTool} + Minimum);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());

    const QString viaSave = dir.filePath("saved.txt");
    SaveFile(viaSave, ReportBytes(ExpectedMinimumReport()));
    QFile a(viaTool), b(viaSave);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST(BatchTool, InputsAreClampedLikeTheFields)
{
    const QStringList args = QStringList{"--locale", "en_US", "12345", "-300", "-5",
                                         "40.7",     "1.5",   "0.11",  "78.2", "1000"};
    const Result r = RunTool(args);
    const QList<QByteArray> lines = r.out.split('\n');
    ASSERT_GE(lines.size(), 11);
    EXPECT_EQ(lines[4], "Siedepunkt           \tT  [\xC2\xB0"
                        "C]    \t9999        \t-273.15     \r");
    EXPECT_EQ(lines[5], "Verdampfungsenthalpie\tHv [kJ/mol]\t0.0001      \t40.7        \r");
    EXPECT_EQ(lines[9], "Molenbruch           \tx  [-]     \t0.9999      \t0.11        \r");
}

TEST(BatchTool, FailedPointsAreReportedAndIgnoredOrAbort)
{
    const Result ignored = RunTool(QStringList{"--locale", "de_DE"} + Failing);
    EXPECT_EQ(ignored.status, 0);
    const QStringList warnings = ignored.err.split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(warnings.isEmpty());
    for (const QString& w : warnings)
        EXPECT_TRUE(w.startsWith("T ( x = 0,") && w.endsWith(" ) konnte nicht berechnet werden."))
            << w.toStdString();

    const Result aborted =
        RunTool(QStringList{"--locale", "de_DE", "--abort-on-failure"} + Failing);
    EXPECT_EQ(aborted.status, 0);
    EXPECT_EQ(aborted.err.split('\n', Qt::SkipEmptyParts), warnings.mid(0, 1));
    // Rows after the stop read as failed points, with their own x.
    EXPECT_TRUE(aborted.out.contains("0,99\t0,000000\t0,000000\r\n1,00\t1,000000\t100,000000\r\n"));
}

// The arithmetic's error in the messages' language (the window's error box keeps the system's
// English), the report all the same.
TEST(BatchTool, AnErrorStillProducesTheReport)
{
    for (const auto& [locale, message] : {std::pair{"de_DE.UTF-8", "Gleitkommaüberlauf.\n"},
                                          std::pair{"en_US.UTF-8", "Floating point overflow.\n"}}) {
        const Result r =
            RunTool(QStringList{"--locale", "de_DE"} + With(Minimum, 2, "99999"), InLocale(locale));
        EXPECT_EQ(r.status, 1) << locale;
        EXPECT_EQ(r.err.toStdString(), message);
        EXPECT_EQ(r.out.count("\r\n"), ReportLineCount) << locale;
        EXPECT_TRUE(r.out.contains("\t99999       \t")) << locale;
    }
}

// The PNG is the window's diagram, drawn by the same code.
TEST(BatchTool, PngHoldsTheDiagram)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("diagram.png");
    const Result r = RunTool(QStringList{"--locale", "de_DE", "--png", png} + Minimum);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(594, 356));

    velmarin::testing::LocaleScope german("de_DE");
    TDiagram diagram;
    SetUpWindowDiagram(diagram);
    TDiagramListener listener(diagram);
    TSimulationState state;
    RunSweep(velmarin::testing::MinimumAzeotrope, state, listener);
    EXPECT_EQ(image.convertToFormat(QImage::Format_ARGB32), diagram.Bitmap().Image());
}

// --png-scale draws the same picture at N times the size; the report does not change.
TEST(BatchTool, PngAtTwiceTheSize)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("twice.png");
    const Result r =
        RunTool(QStringList{"--locale", "de_DE", "--png", png, "--png-scale", "2"} + Minimum);
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(png).size(), QSize(1188, 712));
    EXPECT_EQ(r.out, RunTool(QStringList{"--locale", "de_DE"} + Minimum).out);
    for (const char* bad : {"0", "5", "1.5", "x"}) {
        const Result refused = RunTool(QStringList{"--png", png, "--png-scale", bad} + Minimum);
        EXPECT_EQ(refused.status, 2) << bad;
        EXPECT_TRUE(refused.err.contains("--png-scale braucht eine ganze Zahl von 1 bis 4")) << bad;
    }
}

// --png draws the boiling diagram as the window does (its cyan curves on the raster), the other
// views in the pictures' style for documents, all 594 x 356; --png-document draws every view as
// the pictures for documents are: the caption band below (24 px), dark blue and red curves, no
// window cyan.
TEST(BatchTool, PngInTheWindowsOrTheDocumentsStyle)
{
    QTemporaryDir dir;
    auto count = [](const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    constexpr QRgb Cyan = 0xFF00FFFF, DarkBlue = 0xFF1F4E9C, Red = 0xFFC0392B;
    const struct
    {
        const char* view;
        bool document;
        QSize size;
        bool cyan;
    } cases[] = {
        {"txy", false, {594, 356}, true},    {"txy", true, {594, 380}, false},
        {"xy", false, {594, 356}, false},    {"xy", true, {594, 380}, false},
        {"gamma", false, {594, 356}, false}, {"gamma", true, {594, 380}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.view) + (c.document ? " --png-document" : ""));
        const QString png = dir.filePath(QStringLiteral("%1-%2.png").arg(c.view).arg(c.document));
        QStringList args{"--locale", "de_DE", "--view", c.view, "--png", png};
        if (c.document)
            args << "--png-document";
        const Result r = RunTool(args + Minimum);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QImage image = QImage(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(count(image, Cyan) > 0, c.cyan);
        EXPECT_EQ(count(image, DarkBlue) > 0, !c.cyan) << "the documents' boiling line";
        if (std::string(c.view) == "txy") {
            EXPECT_EQ(count(image, Red) > 0, !c.cyan) << "the documents' dew line";
        }
    }
}

TEST(BatchTool, PngIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("missing/diagram.png");
    const Result r = RunTool(QStringList{"--png", png} + Minimum);
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith("Die Datei „" + png + "“ kann nicht angelegt werden: "))
        << r.err.toStdString();
}

// Inputs a user can type whose points lie near absolute zero: the run draws lines from wild
// temperatures (once an endless loop in the line drawing) and rejects points that satisfy no
// bubble-point condition (once reported with y = 1,8·10^17). A root within the solver's
// tolerance of 1e-6 K stands, and a few kelvin above absolute zero that tolerance lets the
// vapour's fraction exceed 1 by up to 1e-3 (1,000978 at the second mixture's x = 0,57, whose
// root 60-digit bisection puts 3·10^-7 K away).
TEST(BatchTool, RunsNearAbsoluteZeroEndAndReportNoImpossiblePoint)
{
    const QStringList inputs[] = {
        {"-273.03", "-269.46", "0.0552", "0.0016", "0.6836", "0.629", "-271.25", "0.0023"},
        {"-272.49", "-265.29", "0.033", "0.0072", "0.164", "0.836", "-270.7", "0.0005"},
    };
    for (const QStringList& in : inputs) {
        SCOPED_TRACE(in.join(' ').toStdString());
        const Result r = RunTool(QStringList{"--locale", "en_US"} + in);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QList<QByteArray> lines = r.out.split('\n');
        ASSERT_GE(lines.size(), 122);
        for (int i = 21; i < 122; ++i) {
            const QList<QByteArray> cells = lines[i].trimmed().split('\t');
            ASSERT_EQ(cells.size(), 3) << i;
            EXPECT_LE(cells[1].toDouble(), 1.001) << lines[i].toStdString();
            EXPECT_GE(cells[1].toDouble(), 0.0) << lines[i].toStdString();
        }
    }
}

// The curve data beside the report: the CSV and the DAT file hold the library's bytes, and
// gnuplot reads the DAT file's 101 rows with the temperatures the report has (78,2 to 100
// degrees for the minimum azeotrope, both curves from x = 0 to 1).
TEST(BatchTool, CurveDataForSpreadsheetsAndGnuplot)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("kurven.csv"), dat = dir.filePath("kurven.dat");
    const Result r =
        RunTool(QStringList{"--locale", "de_DE", "--csv", csv, "--dat", dat} + Minimum);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, ReportText(ExpectedMinimumReport()).toUtf8()) << "the report unchanged";

    TSimulationState state;
    SweepListener quiet;
    RunSweep(velmarin::testing::MinimumAzeotrope, state, quiet);
    {
        velmarin::testing::LocaleScope german("de_DE");
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), CurveDataCsv(state.Points));
    }
    QFile f(dat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), CurveDataDat(velmarin::testing::MinimumAzeotrope, state.A12, state.A21,
                                        state.Points));

    const QStringList read = Gnuplot("stats '" + dat +
                                     "' using 1:3 nooutput; "
                                     "print STATS_records, STATS_invalid, STATS_min_x, STATS_max_x, "
                                     "STATS_min_y, STATS_max_y; "
                                     "stats '" +
                                     dat +
                                     "' using 2:3 nooutput; "
                                     "print STATS_records, STATS_min_x, STATS_max_x");
    EXPECT_EQ(read, QStringList({"101", "0", "0.0", "1.0", "78.2", "100.0", "101", "0.0", "1.0"}));

    // One file cannot take two outputs.
    const Result same = RunTool(QStringList{"--csv", csv, "--dat", csv} + Minimum);
    EXPECT_EQ(same.status, 2);
    EXPECT_TRUE(same.err.contains("--csv und --dat nennen dieselbe Datei"));
}

// Many mixtures in one process: each case's files under its number, each equal to a single
// run's; a line that cannot be run is named with its number and skipped, and the exit status
// says so.
TEST(BatchTool, ManyMixturesInOneProcess)
{
    QTemporaryDir dir;
    // A place marker in the name stays in the line's messages as it is.
    const QString cases = dir.filePath("faelle%1.txt");
    {
        QFile f(cases);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# Mischungen des Praktikums\n"
                "78.3 100 38.6 40.7 0.89 0.11 78.2 1000\n"
                "\n"
                "1 2 3\n"
                "56.1 61.2 29.1 29.2 0.34 0.66 64.4 1000\n");
    }
    const Result r = RunTool({"--locale", "de_DE", "--cases", cases, "--output",
                              dir.filePath("fall-{n}.txt"), "--dat", dir.filePath("fall-{n}.dat")});
    EXPECT_EQ(r.status, 2) << "a line was refused";
    EXPECT_TRUE(r.err.contains("faelle%1.txt, Zeile 4: 8 Zahlen erwartet, 3 erhalten"))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QStringList minimum{"78.3", "100", "38.6", "40.7", "0.89", "0.11", "78.2", "1000"};
    const QStringList maximum{"56.1", "61.2", "29.1", "29.2", "0.34", "0.66", "64.4", "1000"};
    const struct
    {
        int n;
        QStringList inputs;
    } expected[] = {{1, minimum}, {3, maximum}};
    for (const auto& e : expected) {
        const QString single = dir.filePath("single.txt");
        ASSERT_EQ(RunTool(QStringList{"--locale", "de_DE", "--output", single} + e.inputs).status,
                  0);
        EXPECT_EQ(read(dir.filePath(QString("fall-%1.txt").arg(e.n))), read(single)) << e.n;
        EXPECT_TRUE(read(dir.filePath(QString("fall-%1.dat").arg(e.n))).startsWith("# Velmarin"));
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("fall-2.txt"))) << "the refused line wrote nothing";

    // Every name needs the case's number, or all cases would write one file.
    const Result same = RunTool({"--cases", cases, "--output", dir.filePath("alle.txt")});
    EXPECT_EQ(same.status, 2);
    EXPECT_TRUE(same.err.contains("braucht jeder Ausgabename {n}"));
}

// Measured points from a file as LibreOffice Calc writes it: the report gains its section
// after the 122 lines (as the window's), the CSV a second block, the DAT file a second data
// set that gnuplot reads as "index 1", the pictures their markers.
TEST(BatchTool, MeasuredPointsBesideTheRun)
{
    QTemporaryDir dir;
    const QString measured =
        QStringLiteral(VELMARIN_MEASURED_DATA "/calc-semicolon-comma.csv");
    const QString csv = dir.filePath("kurven.csv"), dat = dir.filePath("kurven.dat"),
                  png = dir.filePath("bild.png"), plain = dir.filePath("ohne.png");
    const Result r = RunTool(QStringList{"--locale", "de_DE", "--measured", measured, "--csv",
                                         csv, "--dat", dat, "--png", png} +
                             Minimum);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    // The section and the block as tests/report/data/measured_block.py works them out.
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.startsWith(ReportText(ExpectedMinimumReport())));
    EXPECT_TRUE(out.endsWith(QStringLiteral(
        "——————— Messwerte ———————\r\n\r\n"
        "x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT [K]\tdy [-]\tHinweis\r\n\r\n"
        "0,05\t0,062\t78,45\t1013,25\t78,100787\t-0,129259\t0,010136\t\r\n"
        "0,3\t0,21\t79,6\t\t79,600000\t1,098427\t-0,057270\t\r\n"
        "\t0,55\t84,2\t987\t84,549816\t0,121947\t\t\r\n"
        "0,9\t\t92,125\t\t92,125000\t10,990589\t\t\r\n\r\n"
        "Messpunkte\t4\r\nverglichen\t4\r\nMittlere |dT| [K]\t3,085055\r\n"
        "Größte |dT| [K]\t10,990589\r\nRMS dT [K]\t5,523386\r\nRMS dy [-]\t0,041125\r\n")))
        << out.right(700).toStdString();
    EXPECT_TRUE(ReadAll(csv).endsWith(
        "\r\n\r\nMesswerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];T bei p0 [°C];ΔT [K];Δy;Hinweis\r\n"
        "0,05;0,062;78,45;1013,25;78,100787;-0,129259;0,010136;\r\n"
        "0,3;0,21;79,6;;79,600000;1,098427;-0,057270;\r\n"
        ";0,55;84,2;987;84,549816;0,121947;;\r\n"
        "0,9;;92,125;;92,125000;10,990589;;\r\n"));
    const double lowest = 78.100787, highest = 92.125;

    const QStringList read = Gnuplot("stats '" + dat +
                                     "' index 1 using 5:6 nooutput; "
                                     "print STATS_records, STATS_min_x, STATS_max_x");
    ASSERT_EQ(read.size(), 3) << read.join(u' ').toStdString();
    EXPECT_EQ(read[0], QStringLiteral("4")) << "four points, T at p0 and ΔT";
    EXPECT_NEAR(read[1].toDouble(), lowest, 1e-3) << "the lowest T at p0";
    EXPECT_NEAR(read[2].toDouble(), highest, 1e-3);

    // The window's picture with markers: it differs from the picture without, in purple.
    ASSERT_EQ(RunTool(QStringList{"--png", plain} + Minimum).status, 0);
    const QImage with(png), without(plain);
    ASSERT_EQ(with.size(), without.size());
    int purple = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y) && qRed(with.pixel(x, y)) < 200 &&
                qBlue(with.pixel(x, y)) > qGreen(with.pixel(x, y)) + 40)
                ++purple;
    EXPECT_GT(purple, 4 * 20) << "four points' markers";
}

TEST(BatchTool, AMeasuredFileThatCannotBeReadIsNamedWithItsLine)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("messung.csv");
    ASSERT_TRUE(WriteAll(bad, "x;y;T\n0,1;0,2;78\n1,5;0,3;80\n"));
    const Result r = RunTool(QStringList{"--measured", bad} + Minimum);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_EQ(r.err.trimmed(), QStringLiteral("velmarin-report: ") + bad +
                                   QStringLiteral(", Zeile 3: x(2) flüssig: 1,5 liegt nicht "
                                                  "zwischen 0 und 1"));
}

// --fit: the report's section "Anpassung (van Laar)" with the library's fit of the same points,
// the fitted curves as a further data set; a fit that cannot be made is named (exit status 1),
// and --fit without points is a usage error.
TEST(BatchTool, FittedCoefficientsBesideTheRun)
{
    QTemporaryDir dir;
    const QString measured = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QString dat = dir.filePath("kurven.dat");
    const QStringList ethanolWater{"78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15",
                                   "1013.25"};
    const Result r = RunTool(QStringList{"--locale", "de_DE", "--measured", measured, "--fit",
                                         "--dat", dat} +
                             ethanolWater);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The section as an independent implementation (the model in 40 digits, scipy's least
    // squares with the same residuals and error formula) gives it to all printed decimals.
    const QString section = QStringLiteral("——————— Anpassung (van Laar) ———————\r\n\r\n"
                                           "Messpunkte\t15\r\n"
                                           "A12 [-]\t0,747784\t± 0,004307\tAzeotrop 0,807115\r\n"
                                           "A21 [-]\t0,397115\t± 0,002743\tAzeotrop 0,396873\r\n"
                                           "RMS dT [K]\tvorher 0,638446\tnachher 0,245497\r\n"
                                           "RMS dy [-]\tvorher 0,008131\tnachher 0,002312\r\n"
                                           "sigma T [K]\t0,1\r\n"
                                           "sigma y [-]\t0,001\r\n"
                                           "n (Abweichungen)\t30\r\n"
                                           "Chi²/(n-2)\t6,092347\r\n"
                                           "Fehler\tmit Chi²/(n-2) skaliert\r\n"
                                           "Ausreißer? (> 3 sigma)\t3\r\n"
                                           "Azeotrop x(2) [-]\t0,099755\r\n"
                                           "Azeotrop T [°C]\t78,158564\r\n");
    const QString report = QString::fromUtf8(r.out);
    EXPECT_TRUE(report.endsWith(section)) << report.right(600).toStdString();
    // The fitted curves as gnuplot's third data set: x, y and T of the fitted model, which
    // boils at 78,158564 °C where its vapour is its liquid.
    EXPECT_TRUE(ReadAll(dat).contains("\n\n# Angepasst (index 2): A12 = 0.747784, A21 = 0.397115 "
                                      "(van Laar, dekadisch)\n# x(2)\ty(2)\tT[°C]\n"
                                      "0.00\t0.000000\t78.300000\n0.01\t"));
    const double fittedAzeotropeT = 78.158564;

    const QStringList read = Gnuplot("stats '" + dat + "' index 2 using 1:3 nooutput; "
                                                      "print STATS_records, STATS_min_y");
    ASSERT_EQ(read.size(), 2) << read.join(u' ').toStdString();
    EXPECT_EQ(read[0], QStringLiteral("101"));
    EXPECT_NEAR(read[1].toDouble(), fittedAzeotropeT, 0.01) << "the fitted minimum";

    const QString one = dir.filePath("ein-punkt.csv");
    ASSERT_TRUE(WriteAll(one, "0,5;0,4;80\n"));
    // The refusal in the messages' language; the report, a document, says it in German.
    const QString refusedDe =
        "Für die Anpassung sind mindestens zwei verwendete Messpunkte nötig, es gibt 1.";
    for (const auto& [locale, line] :
         {std::pair{"de_DE.UTF-8", "Anpassung: " + refusedDe},
          std::pair{"en_US.UTF-8",
                    QStringLiteral("Fit: The fit needs at least two measured points in use; "
                                   "there are 1.")}}) {
        const Result few =
            RunTool(QStringList{"--measured", one, "--fit"} + Minimum, InLocale(locale));
        EXPECT_EQ(few.status, 1) << locale;
        EXPECT_EQ(few.err.toStdString(), (line + u'\n').toStdString());
        const QString report = QString::fromUtf8(few.out);
        EXPECT_TRUE(report.contains(QStringLiteral("Messpunkte\t1"))) << locale;
        EXPECT_TRUE(report.contains(QStringLiteral("———————\r\n\r\n") + refusedDe + "\r\n"))
            << locale << ": " << report.right(300).toStdString();
    }
}

// --svg and --pdf with measured points and a fit, opened by the programs users have
// (rsvg-convert, pdftoppm): the markers in purple, and the fitted lines — in the run's colours,
// where the picture without the fit has none — below the legend; the legend names them.
// --view xy and gamma with --measured and --fit: the view's curve data carry the points and the
// fitted curve, the picture names them. Perry's point (0,834; 0,491; 84,1 °C) has γ1 = 2,474410
// and γ2 = 1,055546 (tests/measured/data/perry_gamma.py).
// A run's session written with --save-session and run again with --session gives the same
// report and curve data; the session holds the inputs, points, fit and view; the window's
// reader takes it.
TEST(BatchTool, SessionsRoundTrip)
{
    QTemporaryDir dir;
    const QString measured = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QStringList ethanolWater{"78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15",
                                   "1013.25"};
    const QString session = dir.filePath("labor.velmarin");
    const Result direct = RunTool(QStringList{"--locale", "de_DE", "--measured", measured, "--fit",
                                              "--sigma-t", "0.2", "--view", "gamma", "--csv",
                                              dir.filePath("direkt.csv"), "--save-session", session} +
                                  ethanolWater);
    ASSERT_EQ(direct.status, 0) << direct.err.toStdString();
    const TSessionFile saved = LoadSessionFile(session);
    EXPECT_EQ(saved.inputs[0], 78.3);
    EXPECT_EQ(saved.inputs[7], 1013.25);
    EXPECT_EQ(saved.points.size(), 15u);
    EXPECT_TRUE(saved.fit);
    EXPECT_EQ(saved.settings.sigmaT, 0.2);
    EXPECT_EQ(saved.view, TView::Activity);

    const Result again = RunTool({"--locale", "de_DE", "--session", session, "--csv",
                                  dir.filePath("wieder.csv")});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, direct.out);
    EXPECT_TRUE(again.out.contains("——————— Anpassung (van Laar) ———————"));
    EXPECT_EQ(ReadAll(dir.filePath("wieder.csv")), ReadAll(dir.filePath("direkt.csv")));
    // The command line takes the place of the session's view.
    const Result boiling = RunTool({"--locale", "de_DE", "--session", session, "--view", "xy",
                                    "--csv", dir.filePath("xy.csv")});
    ASSERT_EQ(boiling.status, 0);
    EXPECT_TRUE(ReadAll(dir.filePath("xy.csv")).contains("Messwerte x(2) flüssig;y(2) Dampf;Hinweis"));
}

// --session refuses what it cannot go with, and a session file that cannot be read.
TEST(BatchTool, SessionRefusals)
{
    QTemporaryDir dir;
    const QString session = dir.filePath("s.velmarin");
    ASSERT_TRUE(WriteAll(session, SessionBytes(TSessionFile{})));
    ASSERT_TRUE(WriteAll(dir.filePath("kaputt.velmarin"), "{\"format\": \"velmarin-sitzung\""));
    const struct
    {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"--session", session, "1", "2", "3", "4", "5", "6", "7", "8"},
         "velmarin-report: --session nimmt die Zahlen aus seiner Datei"},
        {{"--session", session, "--measured", session},
         "velmarin-report: --session bringt eigene Messpunkte mit und rechnet ein Gemisch: nicht "
         "mit --measured oder --cases"},
        {{"--session", dir.filePath("kaputt.velmarin")},
         "velmarin-report: KAPUTT: die Datei ist kein gültiges JSON (Fehler bei Zeichen 29 von "
         "29)"},
        {{"--session", session, "--save-session", session},
         "velmarin-report: die Eingabe von --session (SESSION) und --save-session nennen dieselbe "
         "Datei SESSION"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const Result r = RunTool(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.section(u'\n', 0, 0),
                  QString::fromUtf8(c.said)
                      .replace(QStringLiteral("KAPUTT"), dir.filePath("kaputt.velmarin"))
                      .replace(QStringLiteral("SESSION"), session));
    }
    // An empty mask in the session: "Starten" refuses it, as in the window.
    const Result empty = RunTool({"--session", session});
    EXPECT_EQ(empty.status, 2);
}

// --protocol writes the lab protocol: A4 pages (two or more), fonts embedded, the title in the
// metadata; read back with pdftotext it holds the inputs with units, the fitted coefficients
// with their errors (Perry's ethanol-water: A12 = 0,7478 ± 0,0043, as the fit's own test
// states) and the points with their deviations. Without points, the run's part alone.
TEST(BatchTool, TheProtocolAsPdf)
{
    QTemporaryDir dir;
    const QString measured = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QStringList ethanolWater{"78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15",
                                   "1013.25"};
    auto read = [](const char* tool, const QStringList& args) {
        QProcess p;
        p.start(QString::fromLatin1(tool), args);
        EXPECT_TRUE(p.waitForFinished(30000)) << tool << " (poppler-utils) is missing?";
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // A session with its protocol's head: the mixture whose model has no bubble point at
    // x(2) = 0,03 (a point there cannot be compared), with one that can.
    TSessionFile session;
    session.inputs = {70, 100, 38.6, 40.7, 0.7, 0.3, 95, 1000};
    session.points = {{0.03, std::nullopt, 90, std::nullopt, true},
                      {0.5, std::nullopt, 90, std::nullopt, true}};
    session.head = {QStringLiteral("Versuch 7 (Gruppe 3)"),
                    QStringLiteral("Anna Müller, Ömer Öz"),
                    QStringLiteral("01.12.2026"),
                    QStringLiteral("Ethanol"),
                    QStringLiteral("Wasser"),
                    QStringLiteral("Siedeapparatur nach Othmer, Platz 4")};
    const QString sessionFile = dir.filePath("versuch.velmarin");
    ASSERT_TRUE(WriteAll(sessionFile, SessionBytes(session)));
    const struct
    {
        const char* name;
        QStringList options;
        std::vector<const char*> present, absent;
        const char* title;
        const char* author;
    } cases[] = {
        {"mit-messwerten.pdf",
         QStringList{"--measured", measured, "--fit"} + ethanolWater,
         {"Siedediagramm eines azeotropen Gemisches", "Datum: ", "Siedepunkt Komponente 1",
          "78,3 °C", "38,6 kJ/mol", "0,894", "1013,25 mbar", "A12 = 0,807115, A21 = 0,396873",
          "A12 = 0,7478 ± 0,0043 (aus dem Azeotrop 0,8071)",
          "A21 = 0,3971 ± 0,0027 (aus dem Azeotrop 0,3969)", "RMS ΔT vorher 0,64 K, nachher 0,25 K",
          "Abweichungen", "Nr.", "Messwerte", "0,834", "15 Messpunkte",
          // Each point against both models, as the dialog shows it, each number whole on its
          // line: x, y, T, T at p0, ΔT and Δy with the azeotrope's coefficients, with the
          // fitted ones, and the outlier beside the latter; T at p0 as precise as T was read.
          "Azeotrop Azeotrop angepasst angepasst",
          "1     0,981   0,83    95,5       95,5   0,92   0,020    0,32     0,003       "
          "Ausreißer?",
          // Numbered, referred to, the model's assumptions and its literature.
          "Tabelle 1 nennt die Eingaben des Modells, Abbildung 1 zeigt sein Siedediagramm,",
          "Tabelle 1: Eingaben des Modells.", "Abbildung 3: Aktivitätskoeﬃzienten γ1 und γ2",
          "Abbildung 4: Abweichungen ΔT der Messpunkte vor der Anpassung",
          "Tabelle 2: Messwerte und ihre Abweichungen vom Modell (siehe Abbildung 4)",
          "Annahmen des Modells", "Clausius–Clapeyron mit", "Literatur",
          "[1] J. J. van Laar: Über Dampfspannungen von binären Gemischen."},
         {"Namen:", "Nicht verglichen", "Konsistenz", "[2] O. Redlich"},
         "Siedediagramm eines azeotropen Gemisches",
         nullptr},
        {"konsistenz.pdf",
         QStringList{"--measured", measured, "--fit", "--consistency"} + ethanolWater,
         {"Konsistenz (15 Punkte mit x, y und T):",
          "Gamma-Oﬀset: γ1 = 0,999 und γ2 = 0,992 am reinen Stoﬀ (Grenze 1 ± 0,02): konsistent.",
          "[7] J. Zbytovský"},
         {},
         "Siedediagramm eines azeotropen Gemisches",
         nullptr},
        {"ohne-messwerte.pdf",
         ethanolWater,
         {"78,3 °C", "A12 = 0,807115, A21 = 0,396873"},
         {"Messwerte", "Angepasst", "Abweichungen", "Abbildung 3", "Tabelle 2"},
         "Siedediagramm eines azeotropen Gemisches",
         nullptr},
        {"sitzung.pdf",
         {"--session", sessionFile},
         {"Versuch 7 (Gruppe 3)", "Namen: Anna Müller, Ömer Öz", "Datum: 01.12.2026",
          "Komponente 1: Ethanol", "Apparatur: Siedeapparatur nach Othmer, Platz 4",
          "Siedepunkt Komponente 2 (Wasser)", "Abweichungen",
          "Nicht verglichen werden konnte: Nr. 1 (Modell nicht lösbar)."},
         {"Siedediagramm eines azeotropen Gemisches"},
         "Versuch 7 (Gruppe 3)",
         "Anna Müller, Ömer Öz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = dir.filePath(QString::fromLatin1(c.name));
        const Result r = RunTool(QStringList{"--locale", "de_DE", "--protocol", pdf} + c.options);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString info = read("pdfinfo", {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Page size: +595 x 842 pts \\(A4\\)$"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +([2-9]|\\d\\d)$"))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("(?m)^Title: +%1$")
                                   .arg(QRegularExpression::escape(QString::fromUtf8(c.title))))))
            << info.toStdString();
        if (c.author)
            EXPECT_TRUE(info.contains(QRegularExpression(
                QStringLiteral("(?m)^Author: +%1$")
                    .arg(QRegularExpression::escape(QString::fromUtf8(c.author))))))
                << info.toStdString();
        else
            EXPECT_FALSE(info.contains(QStringLiteral("Author:"))) << info.toStdString();
        const QStringList fonts = read("pdffonts", {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(fonts.isEmpty());
        for (const QString& font : fonts)
            EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << "not embedded: " << font.toStdString();
        const QString text = read("pdftotext", {"-layout", pdf, "-"});
        for (const char* part : c.present)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
        for (const char* part : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << part;
    }
}

TEST(BatchTool, ViewsCarryThePointsAndTheFit)
{
    QTemporaryDir dir;
    const QString measured = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QStringList ethanolWater{"78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15",
                                   "1013.25"};
    for (const char* view : {"xy", "gamma"}) {
        SCOPED_TRACE(view);
        const QString csv = dir.filePath(QStringLiteral("%1.csv").arg(view));
        const QString svg = dir.filePath(QStringLiteral("%1.svg").arg(view));
        const Result r = RunTool(QStringList{"--locale", "de_DE", "--view", view, "--measured",
                                             measured, "--fit", "--csv", csv, "--svg", svg} +
                                 ethanolWater);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = QString::fromUtf8(ReadAll(csv));
        const QString svgText = QString::fromUtf8(ReadAll(svg));
        if (QLatin1String(view) == QLatin1String("xy")) {
            EXPECT_TRUE(text.contains(QStringLiteral("\r\nMesswerte x(2) flüssig;y(2) Dampf;Hinweis\r\n"
                                                     "0,981;0,83;\r\n")));
            EXPECT_TRUE(text.contains(QStringLiteral("\r\nAngepasst x(2) flüssig;y(2) Dampf\r\n"
                                                     "0,00;0,000000\r\n")));
            EXPECT_TRUE(svgText.contains(QStringLiteral("Messwerte (x, y)")));
        } else {
            EXPECT_TRUE(text.contains(QStringLiteral("\r\n0,834;0,491;84,1;1013,25;2,474410;1,055546;\r\n")))
                << text.right(2000).toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("\r\nAngepasst x(2);γ1;γ2;lg γ1;lg γ2\r\n")));
            EXPECT_TRUE(svgText.contains(QStringLiteral("aus Messwerten")));
        }
    }
}

TEST(BatchTool, SvgAndPdfCarryMarkersAndFittedLines)
{
    QTemporaryDir dir;
    const QString measured = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QStringList ethanolWater{"78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15",
                                   "1013.25"};
    auto picture = [&](const QString& name, const QStringList& extra) {
        const Result r = RunTool(QStringList{"--measured", measured, "--svg", dir.filePath(name + ".svg"),
                                             "--pdf", dir.filePath(name + ".pdf")} +
                                 extra + ethanolWater);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QProcess svg, pdf;
        svg.start("rsvg-convert", {"-o", dir.filePath(name + "-svg.png"), dir.filePath(name + ".svg")});
        pdf.start("pdftoppm", {"-r", "96", "-png", "-singlefile", dir.filePath(name + ".pdf"),
                               dir.filePath(name + "-pdf")});
        EXPECT_TRUE(svg.waitForFinished(30000) && svg.exitCode() == 0);
        EXPECT_TRUE(pdf.waitForFinished(30000) && pdf.exitCode() == 0);
        return std::pair{QImage(dir.filePath(name + "-svg.png")), QImage(dir.filePath(name + "-pdf.png"))};
    };
    const auto [svgFitted, pdfFitted] = picture("fit", {"--fit"});
    const auto [svgPlain, pdfPlain] = picture("plain", {});
    const QString svgText = QString::fromUtf8(ReadAll(dir.filePath("fit.svg")));
    for (const char* name : {"Messwerte Siedelinie", "Messwerte Taulinie", "Siedelinie (angepasst)",
                             "Taulinie (angepasst)"})
        EXPECT_TRUE(svgText.contains(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(QString::fromUtf8(ReadAll(dir.filePath("plain.svg"))).contains("angepasst"));

    auto purple = [](QRgb c) {
        return qRed(c) < 180 && qBlue(c) > qGreen(c) + 40 && qRed(c) > qGreen(c) + 20;
    };
    auto blue = [](QRgb c) { return qBlue(c) - qRed(c) > 60 && qGreen(c) < 160; };
    auto red = [](QRgb c) { return qRed(c) - qBlue(c) > 60 && qGreen(c) < 160; };
    for (const auto& [fitted, plain, what] :
         {std::tuple{svgFitted, svgPlain, "SVG"}, std::tuple{pdfFitted, pdfPlain, "PDF"}}) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(fitted.isNull());
        ASSERT_EQ(fitted.size(), plain.size());
        int markers = 0, fittedBoiling = 0, fittedDew = 0;
        // Below the legend's two rows: the frame's top lies 5 rows down, the legend 25 more.
        for (int y = 60; y < fitted.height() - 30; ++y)
            for (int x = 0; x < fitted.width(); ++x) {
                const QRgb c = fitted.pixel(x, y);
                markers += purple(c);
                if (c != plain.pixel(x, y)) {
                    fittedBoiling += blue(c);
                    fittedDew += red(c);
                }
            }
        EXPECT_GT(markers, 15 * 20) << "15 points' markers";
        EXPECT_GT(fittedBoiling, 100) << "the fitted boiling line";
        EXPECT_GT(fittedDew, 100) << "the fitted dew line";
    }
}

// The fit from a mask whose azeotrope guess lies elsewhere finds the minimum the points have;
// points that cannot fix two coefficients are refused with the reason and exit status 1, never
// reported as a runaway coefficient; the uncertainties are the student's to state.
// After a fit every point stands against both models, headed so that a reader knows which is
// which, in the report's section, the CSV and the DAT; the outlier note follows the fitted
// deviations it comes from. Perry's first two points: the deviations worked out independently
// by tests/measured/data/fit_reference.py (the bubble points at x in double precision, with the
// azeotrope's coefficients 0.807115, 0.396873 and the reference fit's 0.747784, 0.397115).
TEST(BatchTool, DeviationsAgainstBothModelsAfterAFit)
{
    QTemporaryDir dir;
    const QStringList args{
        "--measured", QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"),
        "--csv",      dir.filePath("k.csv"),
        "--dat",      dir.filePath("k.dat"),
        "78.3",       "100",
        "38.6",       "40.7",
        "0.894",      "0.106",
        "78.15",      "1013.25"};
    // Without the fit: the columns as they always were.
    const Result plain = RunTool(args);
    ASSERT_EQ(plain.status, 0) << plain.err.toStdString();
    EXPECT_TRUE(
        plain.out.contains("x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT [K]\tdy [-]\tHinweis\r\n"));
    EXPECT_TRUE(plain.out.contains("0,981\t0,83\t95,5\t\t95,500000\t0,921908\t0,020460\t\r\n"));
    EXPECT_TRUE(ReadAll(dir.filePath("k.dat"))
                    .contains("# x(2)\ty(2)\tT[°C]\tp[mbar]\tT_p0[°C]\tdT[K]\tdy\tverwendet\n"
                              "0.981\t0.83\t95.5\t1013.25\t95.500000\t0.921908\t0.020460\t1\n"));
    // With it: both pairs, each named by its model.
    const Result fitted = RunTool(QStringList{"--fit"} + args);
    ASSERT_EQ(fitted.status, 0) << fitted.err.toStdString();
    const QString report = QString::fromUtf8(fitted.out);
    EXPECT_TRUE(report.contains(QStringLiteral(
        "x(2)\ty(2)\tT [°C]\tp [mbar]\tT bei p0\tdT Azeotrop [K]\tdy Azeotrop [-]\t"
        "dT angepasst [K]\tdy angepasst [-]\tHinweis\r\n\r\n"
        "0,981\t0,83\t95,5\t\t95,500000\t0,921908\t0,020460\t0,322095\t0,002869\tAusreißer?\r\n"
        "0,928\t0,611\t89\t\t89,000000\t1,567533\t0,013479\t0,724468\t-0,004443\tAusreißer?\r\n")))
        << report.toStdString();
    const QString csv = QString::fromUtf8(ReadAll(dir.filePath("k.csv")));
    EXPECT_TRUE(csv.contains(QStringLiteral(
        "\r\nMesswerte x(2) flüssig;y(2) Dampf;T [°C];p [mbar];T bei p0 [°C];ΔT Azeotrop [K];"
        "Δy Azeotrop;ΔT angepasst [K];Δy angepasst;Hinweis\r\n"
        "0,981;0,83;95,5;;95,500000;0,921908;0,020460;0,322095;0,002869;Ausreißer?\r\n")))
        << csv.toStdString();
    // The DAT keeps "verwendet" as its eighth column; the fitted deviations follow.
    EXPECT_TRUE(ReadAll(dir.filePath("k.dat"))
                    .contains("# x(2)\ty(2)\tT[°C]\tp[mbar]\tT_p0[°C]\tdT_Azeotrop[K]\t"
                              "dy_Azeotrop\tverwendet\tdT_angepasst[K]\tdy_angepasst\n"
                              "0.981\t0.83\t95.5\t1013.25\t95.500000\t0.921908\t0.020460\t1\t"
                              "0.322095\t0.002869\n"));
}

TEST(BatchTool, FitsThatThePointsDetermineOrRefuse)
{
    QTemporaryDir dir;
    // Every tenth row of the maximum-boiling mixture's run, fitted from a minimum-boiling
    // guess: the fit's azeotrope is that mixture's, x(2) = 0,66 at 64,4 °C.
    QString rows = QStringLiteral("x;y;T\n");
    const TSimulationState maximum = velmarin::testing::Swept(velmarin::testing::MaximumAzeotrope);
    for (int i = 5; i < 100; i += 10) {
        const TSimPoint& p = maximum.Points[std::size_t(i)];
        rows += QStringLiteral("%1;%2;%3\n")
                    .arg(QString::number(p.x, 'g', 17), QString::number(p.y, 'g', 17),
                         QString::number(p.T, 'g', 17))
                    .replace(u'.', u',');
    }
    const QString maximumPoints = dir.filePath("maximum.csv");
    ASSERT_TRUE(WriteAll(maximumPoints, rows.toUtf8()));
    const QString sameX = dir.filePath("gleiches-x.csv");
    ASSERT_TRUE(WriteAll(sameX, "0,5;;80\n0,5;;80,2\n0,5;;79,9\n"));
    const QString pure = dir.filePath("reinstoffe.csv");
    ASSERT_TRUE(WriteAll(pure, "0;;78,3\n1;;100\n"));
    const QString ethanolWater = QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv");
    const QStringList maximumMinimumGuess{"56.1", "61.2", "29.1", "29.2", "0.5", "0.5", "55", "1000"};
    const QStringList ethanolWaterMiddleGuess{"78.3", "100", "38.6", "40.7",
                                              "0.5",  "0.5", "101", "1013.25"};
    struct Case
    {
        const char* name;
        QStringList args;
        int status;
        const char* expected; //!< a line of the report's fit section, or of standard error
    };
    const Case cases[] = {
        {"maximum-boiling points, minimum guess",
         QStringList{"--fit", "--measured", maximumPoints} + maximumMinimumGuess, 0,
         "Azeotrop x(2) [-]\t0,660000"},
        {"ethanol-water, guess between the boiling points",
         QStringList{"--fit", "--measured", ethanolWater} + ethanolWaterMiddleGuess, 0,
         "A21 [-]\t0,397115\t± 0,002743\tAzeotrop -8,667258"},
        // χ² in units of the stated uncertainties, 2,5 times today's: 6,092347 / 2,5².
        {"ethanol-water, errors from stated uncertainties",
         QStringList{"--fit", "--measured", ethanolWater, "--sigma-t", "0.25", "--sigma-y",
                     "0.0025", "--errors-from-uncertainties"} +
             ethanolWaterMiddleGuess,
         0, "Chi²/(n-2)\t0,974776"},
        // T alone at one x and one pressure fixes one combination of A12 and A21: the profile
        // of A12 stays within χ²/(n − 2) = 4,67 of the minimum down to the bound.
        {"three points at one x", QStringList{"--fit", "--measured", sameX} + Minimum, 1,
         "Anpassung: Die Messpunkte bestimmen A12 und A21 nicht: sie lassen A12 offen: von "
         "A12 = 0,9401 bis A12 = -10 steigt χ² um weniger als 4,67, wie auch immer A21 gewählt "
         "wird."},
        {"pure components only", QStringList{"--fit", "--measured", pure} + Minimum, 1,
         "Anpassung: Die Messpunkte bestimmen A12 und A21 nicht: Messpunkte der reinen Stoffe "
         "(x(2) = 0 oder 1) hängen nicht von den Koeffizienten ab."},
        {"an uncertainty of zero",
         QStringList{"--fit", "--measured", pure, "--sigma-t", "0"} + Minimum, 2,
         "--sigma-t braucht eine Temperatur über 0 und höchstens 100 (K)"},
        {"uncertainties without a fit",
         QStringList{"--measured", pure, "--sigma-y", "0.01"} + Minimum, 2,
         "--sigma-t, --sigma-y und --errors-from-uncertainties gehören zu --fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = RunTool(QStringList{"--locale", "de_DE"} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        const QString expected = QString::fromUtf8(c.expected);
        if (c.status == 0)
            EXPECT_TRUE(QString::fromUtf8(r.out).split(QStringLiteral("\r\n")).contains(expected))
                << QString::fromUtf8(r.out).right(700).toStdString();
        else
            EXPECT_TRUE(r.err.contains(expected)) << r.err.toStdString();
        // Never a coefficient beyond the bound with exit status 0.
        if (c.status == 0)
            for (const QString& line : QString::fromUtf8(r.out).split(QStringLiteral("\r\n")))
                if (line.startsWith(QStringLiteral("A12 [-]")) ||
                    line.startsWith(QStringLiteral("A21 [-]"))) {
                    const double value =
                        line.section(u'\t', 1, 1).replace(u',', u'.').toDouble();
                    EXPECT_LE(std::fabs(value), MaxFittedCoefficient) << line.toStdString();
                }
    }
}

// --view: the pictures and curve data of the x-y diagram or of the activity coefficients; the
// report stays the run's.
TEST(BatchTool, ViewsBesideTheBoilingDiagram)
{
    QTemporaryDir dir;
    for (const char* view : {"xy", "gamma"}) {
        SCOPED_TRACE(view);
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(QLatin1String(view)));
        const QString csv = dir.filePath(QStringLiteral("%1.csv").arg(QLatin1String(view)));
        const QString dat = dir.filePath(QStringLiteral("%1.dat").arg(QLatin1String(view)));
        const QString svg = dir.filePath(QStringLiteral("%1.svg").arg(QLatin1String(view)));
        const Result r = RunTool(QStringList{"--locale", "de_DE", "--view", view, "--png", png,
                                             "--csv", csv, "--dat", dat, "--svg", svg} +
                                 Minimum);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, ReportText(ExpectedMinimumReport()).toUtf8()) << "the report unchanged";
        EXPECT_EQ(QImage(png).size(), QSize(WindowDiagramWidth, WindowDiagramHeight));
        const QStringList read = Gnuplot("stats '" + dat + "' using 1:2 nooutput; "
                                                          "print STATS_records, STATS_min_y");
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0], QStringLiteral("101"));
        const QString title = QString::fromUtf8(ReadAll(svg));
        EXPECT_TRUE(title.contains(std::string_view(view) == "xy"
                                       ? QStringLiteral("Gleichgewichtsdiagramm (x-y)")
                                       : QStringLiteral("Aktivitätskoeffizienten")));
    }
    EXPECT_TRUE(ReadAll(dir.filePath("xy.csv")).startsWith("\xEF\xBB\xBFx(2) flüssig;y(2) Dampf\r\n"));
    EXPECT_TRUE(ReadAll(dir.filePath("gamma.csv")).startsWith("\xEF\xBB\xBFx(2);γ1;γ2;lg γ1;lg γ2\r\n"));
    const Result bad = RunTool(QStringList{"--view", "ty"} + Minimum);
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("--view braucht txy, xy, gamma, lggamma oder txy-tag"));
}

// A session's calibration goes through the batch tool unchanged: read with --session, written
// again with --save-session.
TEST(BatchTool, ASessionsCalibrationIsKept)
{
    QTemporaryDir dir;
    TSessionFile s;
    s.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    s.calibration = TCalibrationSettings{{{TStandardAmount::Volumes, 10, 0, 1.3614},
                                          {TStandardAmount::Masses, 2.3679, 6.9874, 1.3464},
                                          {TStandardAmount::MoleFraction, 1, 0, 1.333}},
                                         {46.069, 18.015, 0.7893, 0.9982},
                                         1,
                                         0.0003};
    const QString in = dir.filePath("mit-kalibrierung.velmarin");
    ASSERT_TRUE(WriteAll(in, SessionBytes(s)));
    const QString out = dir.filePath("wieder.velmarin");
    const Result r = RunTool({"--session", in, "--save-session", out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(LoadSessionFile(out).calibration, s.calibration);
}

// A session's calibration is reported last, "Kalibrierung (n_D)": the worked example's cubic
// (ethanol-water by volume at 20 °C; tests/measured/data/calibration_reference.py in exact
// fractions gives every number below, rounded to six decimals).
TEST(BatchTool, TheReportEndsWithTheCalibration)
{
    QTemporaryDir dir;
    TSessionFile s;
    s.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    const TCalibrationSettings c = velmarin::testing::ExampleCalibration();
    s.calibration = c;
    const QString in = dir.filePath("kalibriert.velmarin");
    ASSERT_TRUE(WriteAll(in, SessionBytes(s)));
    const Result r = RunTool({"--locale", "de_DE", "--session", in});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"));
    const QStringList expected{QString(),
                               QStringLiteral("——————— Kalibrierung (n_D) ———————"),
                               QString(),
                               QStringLiteral("Grad\t3"),
                               QStringLiteral("Standards\t11"),
                               QStringLiteral("c0\t1,361413\t± 0,000095"),
                               QStringLiteral("c1\t0,012083\t± 0,000844"),
                               QStringLiteral("c2\t0,022742\t± 0,002011"),
                               QStringLiteral("c3\t-0,063271\t± 0,001292"),
                               QStringLiteral("s (Reststreuung)\t0,000096"),
                               QStringLiteral("sigma n\t0,0002"),
                               QStringLiteral("x(2) [-]\tn_D [-]\tAbweichung [-]"),
                               QStringLiteral("0,000000\t1,3614\t-0,000013"),
                               QStringLiteral("0,264350\t1,3651\t0,000072"),
                               QStringLiteral("0,447061\t1,3656\t-0,000107"),
                               QStringLiteral("0,580894\t1,3637\t-0,000004"),
                               QStringLiteral("0,683148\t1,3602\t0,000091"),
                               QStringLiteral("0,763821\t1,3557\t-0,000015"),
                               QStringLiteral("0,829092\t1,3509\t-0,000105"),
                               QStringLiteral("0,882989\t1,3464\t0,000145"),
                               QStringLiteral("0,928245\t1,3416\t-0,000020"),
                               QStringLiteral("0,966785\t1,3371\t-0,000078"),
                               QStringLiteral("1,000000\t1,3330\t0,000033"),
                               QString()}; // the text's last line end
    ASSERT_EQ(lines.size(), ReportLineCount + expected.size());
    EXPECT_EQ(lines.mid(ReportLineCount), expected);

    // The curve data carry it too: the standards, then the curve at x(2) = 0 … 1 (its value at
    // 0,5: c0 + c1/2 + c2/4 + c3/8 of the reference's coefficients).
    const QString csv = dir.filePath("kal.csv"), dat = dir.filePath("kal.dat");
    ASSERT_EQ(RunTool({"--locale", "de_DE", "--session", in, "--csv", csv, "--dat", dat}).status,
              0);
    const QString csvText = QString::fromUtf8(ReadAll(csv));
    for (const char* part :
         {"\r\nKalibrierung x(2);n_D;Abweichung\r\n0,000000;1,3614;-0,000013\r\n",
          "1,000000;1,3330;0,000033\r\n\r\nKalibrierkurve x(2);n_D\r\n"
          "0,00;1,361413\r\n",
          "\r\n0,50;1,365231\r\n", "\r\n1,00;1,332967\r\n"})
        EXPECT_TRUE(csvText.contains(QString::fromUtf8(part))) << part;
    const QByteArray datText = ReadAll(dat);
    for (const char* part :
         {"\n\n# Kalibrierung (index 1): Standards\n# x(2)\tn_D\tAbweichung\n"
          "0.000000\t1.3614\t-0.000013\n",
          "\n\n# Kalibrierkurve (index 2)\n# x(2)\tn_D\n0.00\t1.361413\n", "\n0.50\t1.365231\n"})
        EXPECT_TRUE(datText.contains(part)) << part;
    // After the points' data set and the fitted curves' it is the fourth.
    TSessionFile withPoints = s;
    withPoints.points =
        LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
    withPoints.fit = true;
    ASSERT_TRUE(WriteAll(in, SessionBytes(withPoints)));
    ASSERT_EQ(RunTool({"--session", in, "--dat", dat}).status, 0);
    EXPECT_TRUE(ReadAll(dat).contains("\n\n# Kalibrierung (index 3): Standards\n"));
    EXPECT_TRUE(ReadAll(dat).contains("\n\n# Kalibrierkurve (index 4)\n"));

    // Without a calibration the report is the run's 122 lines, byte for byte.
    s.calibration.reset();
    ASSERT_TRUE(WriteAll(in, SessionBytes(s)));
    const Result plain = RunTool({"--locale", "de_DE", "--session", in});
    EXPECT_EQ(QString::fromUtf8(plain.out).split(QStringLiteral("\r\n")).size(),
              ReportLineCount + 1);

    // A digital refractometer's fifth decimal stays.
    s.calibration = c;
    s.calibration->standards[10].nD = 1.33304;
    ASSERT_TRUE(WriteAll(in, SessionBytes(s)));
    const Result digital = RunTool({"--locale", "de_DE", "--session", in});
    EXPECT_TRUE(QString::fromUtf8(digital.out).contains(QStringLiteral("\r\n1,000000\t1,33304\t")));

    // A degree the standards cannot fix: the section says why.
    s.calibration = c;
    s.calibration->standards.resize(4);
    ASSERT_TRUE(WriteAll(in, SessionBytes(s)));
    const Result refused = RunTool({"--locale", "de_DE", "--session", in});
    ASSERT_EQ(refused.status, 0);
    EXPECT_TRUE(QString::fromUtf8(refused.out)
                    .endsWith(QStringLiteral(
                        "——————— Kalibrierung (n_D) ———————\r\n\r\n"
                        "Eine Kurve vom Grad 3 braucht mindestens 5 Standards; es sind 4.\r\n")))
        << refused.out.right(200).toStdString();
}

// --calibration with points given by their n_D: x(2) read off the worked example's curve (its
// value from calibration_reference.txt, to the report's four decimals), the section
// "Kalibrierung (n_D)" after "Messwerte", the calibration kept in the session saved; a reading
// that fits two compositions or lies outside the curve is refused with them, a reading without
// a calibration says where one comes from.
TEST(BatchTool, PointsGivenByTheirRefractiveIndex)
{
    QTemporaryDir dir;
    const QString calibration = dir.filePath("kalibrierung.json");
    ASSERT_TRUE(
        WriteAll(calibration, CalibrationFileBytes(velmarin::testing::ExampleCalibration())));
    const auto points = [&](const char* name, const char* text) {
        const QString path = dir.filePath(QLatin1String(name));
        EXPECT_TRUE(WriteAll(path, text));
        return path;
    };
    const QString good = points("gut.csv", "x(2);y(2);T;p;n_D flüssig;n_D Dampf\n;;80;;1,3500;\n");
    const QStringList ethanolWater{"78.3",  "100",   "38.6",  "40.7",
                                   "0.894", "0.106", "78.15", "1013.25"};
    const QString session = dir.filePath("labor.velmarin");
    const QString protocol = dir.filePath("protokoll.pdf");
    const Result r =
        RunTool(QStringList{"--locale", "de_DE", "--calibration", calibration, "--measured", good,
                            "--save-session", session, "--protocol", protocol} +
                ethanolWater);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The protocol's calibration page names the point's composition with its σ.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-raw"), protocol, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Messpunkte aus n_D"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 1,3500 0,8413 ± 0,0024"))) << text.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).remove(u'\r').split(u'\n');
    const qsizetype messwerte = lines.indexOf(QStringLiteral("——————— Messwerte ———————"));
    ASSERT_GT(messwerte, 0);
    EXPECT_TRUE(lines[messwerte + 4].startsWith(QStringLiteral("0,8413\t\t80\t\t")))
        << lines[messwerte + 4].toStdString();
    const qsizetype kalibrierung =
        lines.indexOf(QStringLiteral("——————— Kalibrierung (n_D) ———————"));
    EXPECT_GT(kalibrierung, messwerte);
    EXPECT_EQ(lines[kalibrierung + 4], QStringLiteral("c0\t1,361413\t± 0,000095"));
    const qsizetype read = lines.indexOf(QStringLiteral("Messpunkte aus n_D"));
    ASSERT_GT(read, kalibrierung);
    EXPECT_EQ(lines[read + 1], QStringLiteral("Punkt\tn_D flüssig\tx(2) [-]\tsigma x [-]\t"
                                              "n_D Dampf\ty(2) [-]\tsigma y [-]"));
    EXPECT_EQ(lines[read + 2], QStringLiteral("1\t1,3500\t0,841296\t0,002434\t\t\t"));
    const TSessionFile saved = LoadSessionFile(session);
    ASSERT_EQ(saved.points.size(), 1u);
    EXPECT_EQ(saved.points[0].nLiquid, 1.35);
    EXPECT_EQ(saved.calibration, velmarin::testing::ExampleCalibration());
    // The session runs again on its own, and gives the same report.
    EXPECT_EQ(RunTool({"--locale", "de_DE", "--session", session}).out, r.out);

    const struct
    {
        const char* what;
        QStringList args;
        const char* said;
    } refused[] = {
        {"two compositions",
         {"--calibration", calibration, "--measured", points("zwei.csv", ";;80;;1,3640;\n")},
         "velmarin-report: ZWEI, Messpunkt 1: n_D flüssig: n_D 1,3640 passt zu x(2) = 0,183 ± "
         "0,015 und x(2) = 0,569 ± 0,009. Welche gilt, wird im Fenster gewählt (in der Spalte "
         "x(2) flüssig); die Sitzung behält die Wahl."},
        {"outside the curve",
         {"--calibration", calibration, "--measured",
          points("ausserhalb.csv", ";;80;;1,3500;1,3700\n")},
         "velmarin-report: AUSSERHALB, Messpunkt 1: n_D Dampf: n_D 1,3700 liegt außerhalb des "
         "kalibrierten Bereichs 1,3330 … 1,3658."},
        {"no calibration",
         {"--measured", good},
         "velmarin-report: GUT, Messpunkt 1: n_D flüssig: ohne Kalibrierung (--calibration) folgt "
         "aus n_D kein x(2) flüssig."},
        {"no calibration file",
         {"--calibration", good, "--measured", good},
         "velmarin-report: GUT: die Datei ist kein gültiges JSON (Fehler bei Zeichen 1 von 51)"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        const Result no = RunTool(c.args + ethanolWater);
        EXPECT_EQ(no.status, 2);
        EXPECT_EQ(no.err.section(u'\n', 0, 0),
                  QString::fromUtf8(c.said)
                      .replace(QStringLiteral("ZWEI"), dir.filePath("zwei.csv"))
                      .replace(QStringLiteral("AUSSERHALB"), dir.filePath("ausserhalb.csv"))
                      .replace(QStringLiteral("GUT"), good));
    }
}

//! The report of Perry's points with the help's mask, run with `common` and `extra` options
//! (the session saved to `session`), and with `common` alone: the lines of each.
struct TPerrysReports
{
    QStringList with, without;
};
TPerrysReports PerrysReports(const QStringList& common, const QStringList& extra,
                             const QString& session)
{
    const QStringList ethanolWater{"78.3",  "100",   "38.6",  "40.7",
                                   "0.894", "0.106", "78.15", "1013.25"};
    const QStringList base =
        QStringList{"--locale", "de_DE", "--measured",
                    QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv")} +
        common;
    const Result with =
        RunTool(base + extra + QStringList{"--save-session", session} + ethanolWater);
    EXPECT_EQ(with.status, 0) << with.err.toStdString();
    const Result without = RunTool(base + ethanolWater);
    return {QString::fromUtf8(with.out).remove(u'\r').split(u'\n'),
            QString::fromUtf8(without.out).remove(u'\r').split(u'\n')};
}

// --ideal: Perry's points against Raoult's law with the help's mask, the RMS values of
// tests/simulation/ideal_reference.txt at the report's six decimals, at the end of the section
// "Messwerte"; without it the report is what it was; a session saved keeps it.
TEST(BatchTool, TheIdealMixtureBesideTheModel)
{
    QTemporaryDir dir;
    const QString session = dir.filePath("ideal.velmarin");
    const auto [lines, before] = PerrysReports({}, {"--ideal"}, session);
    const qsizetype at = lines.indexOf(QStringLiteral("RMS dT ideal (Raoult) [K]\t8,115620"));
    ASSERT_GT(at, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines[at + 1], QStringLiteral("RMS dy ideal (Raoult) [-]\t0,142166"));
    EXPECT_EQ(lines.mid(0, at), before.mid(0, at)) << "the lines before stay as they were";
    EXPECT_FALSE(before.join(u'\n').contains(QStringLiteral("Raoult")));
    EXPECT_TRUE(LoadSessionFile(session).ideal);
}

// --consistency with the fit: Perry's points tested as data/consistency_reference.txt has them
// (measured tests), the section "Konsistenz" after the fit's; the area tests do not apply to
// points from x(2) = 0,106 and give no number. Without it the report is what it was.
TEST(BatchTool, TheConsistencyTestsInTheReport)
{
    QTemporaryDir dir;
    const QString session = dir.filePath("konsistenz.velmarin");
    const auto [lines, before] = PerrysReports({"--fit"}, {"--consistency"}, session);
    const qsizetype at = lines.indexOf(QStringLiteral("——————— Konsistenz ———————"));
    ASSERT_GT(at, 0) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, at - 1), before.mid(0, at - 1)) << "the lines before stay as they were";
    EXPECT_EQ(
        lines.mid(at + 2, 14),
        QStringList({"Punkte mit x, y, T\t15", "Redlich-Kister\tnicht anwendbar",
                     "Herington\tnicht anwendbar", "van Ness mittlere |dy| [-]\t0,001782",
                     "van Ness Index (1-10)\t4", "van Ness\tkonsistent", "Fredenslund Glieder\t3",
                     "Fredenslund a0\t1,223084", "Fredenslund a1\t-0,332194",
                     "Fredenslund a2\t0,089468", "Fredenslund mittlere |dy| [-]\t0,004427",
                     "Fredenslund\tkonsistent", "Gamma-Offset gamma1 rein [-]\t0,998768",
                     "Gamma-Offset gamma2 rein [-]\t0,991935"}));
    EXPECT_EQ(lines[at + 16], QStringLiteral("Gamma-Offset\tkonsistent"));
    EXPECT_FALSE(before.join(u'\n').contains(QStringLiteral("Konsistenz")));
    EXPECT_TRUE(LoadSessionFile(session).consistency);
}

// --sessions: a course's folder read in the order of its names, a row a session: Perry's
// points fitted as in the measured tests (A12 0,7478 ± 0,0043 …) and tested as
// data/consistency_reference.txt has them; a single point, which no fit determines, with the
// reason; a file that is no session, named in its row and on standard error (exit status 1);
// other files skipped. The PDF is an A4 page across.
TEST(BatchTool, TheOverviewOfACourse)
{
    QTemporaryDir dir;
    const QString course = dir.filePath("kurs");
    ASSERT_TRUE(QDir().mkpath(course));
    TSessionFile perry;
    perry.inputs = {78.3, 100, 38.6, 40.7, 0.894, 0.106, 78.15, 1013.25};
    perry.points = LoadMeasuredFile(QStringLiteral(VELMARIN_MEASURED_DATA "/ethanol-wasser.csv"));
    perry.head.names = QStringLiteral("Gruppe 1: Anna Müller; Ömer Öz");
    perry.head.date = QStringLiteral("01.12.2026");
    ASSERT_TRUE(WriteAll(course + QStringLiteral("/a-gruppe1.velmarin"), SessionBytes(perry)));
    TSessionFile single = perry;
    single.points.resize(1);
    single.head.names = QStringLiteral("Gruppe 2");
    ASSERT_TRUE(WriteAll(course + QStringLiteral("/B-gruppe2.velmarin"), SessionBytes(single)));
    ASSERT_TRUE(WriteAll(course + QStringLiteral("/c-kaputt.velmarin"), "{"));
    ASSERT_TRUE(WriteAll(course + QStringLiteral("/notizen.txt"), "keine Sitzung"));
    const QString pdf = dir.filePath("kurs.pdf");
    const Result r =
        RunTool({"--locale", "de_DE", "--sessions", course, "--pdf", pdf}, InLocale("de_DE.UTF-8"));
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("c-kaputt.velmarin")) << r.err.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 5) << r.out.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Datei;Gruppe;Datum;Punkte;A12;σ A12;A21;σ A21;RMS ΔT "
                                       "angepasst [K];χ²/(n−2);Redlich–Kister;Herington;van Ness;"
                                       "Fredenslund;Gamma-Offset;Hinweis"));
    EXPECT_EQ(lines[1], QStringLiteral("a-gruppe1.velmarin;\"Gruppe 1: Anna Müller; Ömer Öz\";"
                                       "01.12.2026;15;0,7478;0,0043;0,3971;0,0027;0,25;6,09;"
                                       "nicht anwendbar;nicht anwendbar;konsistent;konsistent;"
                                       "konsistent;"));
    EXPECT_EQ(lines[2], QStringLiteral("B-gruppe2.velmarin;Gruppe 2;01.12.2026;1;;;;;;;"
                                       "nicht anwendbar;nicht anwendbar;nicht anwendbar;"
                                       "nicht anwendbar;nicht anwendbar;Für die Anpassung sind "
                                       "mindestens zwei verwendete Messpunkte nötig, es gibt 1."));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("c-kaputt.velmarin;;;;;;;;;;;;;;;")))
        << lines[3].toStdString();
    EXPECT_EQ(lines[4], QString());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString facts = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("(?m)^Pages: +1$"))));
    EXPECT_TRUE(facts.contains(QRegularExpression(QStringLiteral("(?m)^Page size: +842 x 595"))))
        << facts.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("Übersicht des Kurses: 3 Sitzungen")));
    // The page's narrow columns: Perry's verdicts "n. a." for the area tests, "ja" for the rest.
    EXPECT_TRUE(page.contains(
        QRegularExpression(QStringLiteral("n\\. a\\.\\s+n\\. a\\.\\s+ja\\s+ja\\s+ja"))))
        << page.toStdString();

    // The overview stands alone, and writes over no session.
    EXPECT_EQ(RunTool({"--sessions", course, "78.3"}).status, 2);
    EXPECT_EQ(RunTool({"--sessions", course, "--fit"}).status, 2);
    const Result over = RunTool({"--sessions", course, "--csv", course + "/a-gruppe1.velmarin"});
    EXPECT_EQ(over.status, 2);
    EXPECT_EQ(LoadSessionFile(course + QStringLiteral("/a-gruppe1.velmarin")), perry);
}

// A protocol of 60 points: the table of points runs over pages, and every page that holds a
// row of it begins the table with its heading (read back with pdftotext, page by page).
TEST(BatchTool, TheTablesHeadingOnEveryPage)
{
    QTemporaryDir dir;
    QByteArray csv = "x(2);y(2);T\n";
    for (int k = 0; k < 60; ++k)
        csv += QStringLiteral("%1;%2;%3\n")
                   .arg(0.01 + k * 0.0163, 0, 'f', 3)
                   .arg((0.01 + k * 0.0163) * 0.8, 0, 'f', 3)
                   .arg(80 + k * 0.3, 0, 'f', 1)
                   .replace(u'.', u',')
                   .toUtf8();
    const QString measured = dir.filePath("viele.csv");
    ASSERT_TRUE(WriteAll(measured, csv));
    const QString pdf = dir.filePath("protokoll.pdf");
    const Result r = RunTool({"--locale", "de_DE", "--measured", measured, "--protocol", pdf,
                              "78.3", "100", "38.6", "40.7", "0.894", "0.106", "78.15", "1013.25"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QRegularExpression pointRow(QStringLiteral("(?m)^\\s*\\d+ +0,\\d{3} "));
    int pagesWithRows = 0;
    for (int page = 1; page <= 20; ++page) {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                         QString::number(page), QStringLiteral("-layout"), pdf,
                         QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        if (pdftotext.exitCode() != 0)
            break; // past the last page
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        if (!text.contains(pointRow))
            continue;
        ++pagesWithRows;
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(?m)^Nr\\. +x\\(2\\)"))))
            << "page " << page << " has rows but no heading:\n"
            << text.left(400).toStdString();
    }
    EXPECT_GE(pagesWithRows, 2) << "the table runs over pages";
}
