// SPDX-License-Identifier: GPL-3.0-or-later
// velmarin-report: one run of the simulation without a window. Eight numbers in, the report
// (and on request the diagram as PNG) out.

#include "BatchDiagram.h"

#include "diagram/Diagram.h"
#include "diagram/DiagramListener.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Overlays.h"
#include "diagram/Views.h"
#include "inputs/InputFields.h"
#include "inputs/StartChecks.h"
#include "measured/Analysis.h"
#include "measured/Comparison.h"
#include "measured/MeasuredPoints.h"
#include "measured/VanLaarFit.h"
#include "report/CurveData.h"
#include "report/MeasuredFile.h"
#include "report/Outlets.h"
#include "report/Report.h"
#include "report/SaveFile.h"
#include "simulation/Sweep.h"
#include "texts/NumberTexts.h"
#include "texts/UserTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#endif

using namespace velmarin;

namespace {

enum ExitStatus
{
    Success = 0,
    RunError = 1,
    UsageError = 2
};

const char* const Usage =
    "Usage: velmarin-report [--locale NAME] [--output FILE] [--png FILE] [--png-scale N]\n"
    "                       [--svg FILE] [--pdf FILE] [--csv FILE] [--dat FILE]\n"
    "                       [--abort-on-failure] [--cases FILE] [--measured FILE [--fit]\n"
    "                       [--sigma-t K] [--sigma-y Y] [--errors-from-uncertainties]]\n"
    "                       [--view txy|xy|gamma]\n"
    "                       T1 T2 Hv1 Hv2 X1az X2az Taz P0\n";

const char* const Help =
    "Runs one Velmarin simulation without a window and writes its report.\n"
    "\n"
    "The eight numbers, with a decimal point, in the order of the input mask:\n"
    "  T1 T2     boiling points of components 1 and 2 [degrees C]\n"
    "  Hv1 Hv2   enthalpies of vaporisation [kJ/mol]\n"
    "  X1az X2az azeotrope mole fractions of components 1 and 2\n"
    "  Taz       boiling point of the azeotrope [degrees C]\n"
    "  P0        outside pressure [mbar]\n"
    "Each is clamped to its input field's limits; 0 (or a value too small to tell from 0)\n"
    "counts as an empty field.\n"
    "\n"
    "Options:\n"
    "  --locale NAME       decimal separator of that locale (de_DE, en_US ...);\n"
    "                      default: the user's locale\n"
    "  --output FILE       write the report to FILE in Windows-1252, as the program's\n"
    "                      \"Speichern\" does (UTF-8 with a byte-order mark where the\n"
    "                      locale's separator is not in Windows-1252); default: UTF-8 on\n"
    "                      standard output. /dev/stdout, /dev/fd/N and the like are\n"
    "                      written through the tool's own descriptor (a shell's >>\n"
    "                      appends), a device or FIFO in place, a regular file replaced\n"
    "                      only once the report is complete.\n"
    "  --png FILE          also write the diagram, 594 x 356 pixels, as PNG (96 dpi); every\n"
    "                      run lays the diagram out as the window's run does, so report\n"
    "                      and exit status do not depend on this option\n"
    "  --png-scale N       draw the PNG at N times the size, N from 1 to 4 (default 1):\n"
    "                      the same picture with N times the pixels, for print or slides\n"
    "  --svg FILE          also write the diagram for documents as SVG: the window's\n"
    "                      diagram with a legend, a caption line with the inputs,\n"
    "                      curves that print on white and gaps at failed points\n"
    "  --pdf FILE          the same picture as a one-page PDF\n"
    "  --csv FILE          also write the curve data for LibreOffice Calc and Excel:\n"
    "                      x(2), y(2), T, the locale's decimal separator, ';' between\n"
    "                      columns (',' where the separator is a point), UTF-8 with a\n"
    "                      byte-order mark; a failed point's y and T empty\n"
    "  --dat FILE          also write the curve data for gnuplot, Python, Origin: tab-\n"
    "                      separated, decimal point, '#' lines with the inputs and the\n"
    "                      van Laar coefficients, nan for a failed point\n"
    "  --cases FILE        many mixtures in one process: eight numbers a line of FILE\n"
    "                      ('#' lines and empty lines skipped) instead of on the command\n"
    "                      line; each output name needs {n}, replaced by the case's\n"
    "                      number (--output 'fall-{n}.txt'); without --output the\n"
    "                      reports follow one another on standard output. A line that\n"
    "                      cannot be run is named with its number and skipped. FILE is\n"
    "                      read whole first, a pipe too (/dev/stdin); the first failed\n"
    "                      write to standard output ends the run.\n"
    "  --measured FILE     measured points to compare with the model: the CSV that\n"
    "                      LibreOffice Calc or German Excel write (';', decimal comma)\n"
    "                      or tab-separated text with decimal points; columns x(2),\n"
    "                      y(2), T [degrees C] and optionally p [mbar] (empty: P0), a\n"
    "                      header line is skipped. The report gains the section\n"
    "                      \"Messwerte\" after its 122 lines, the pictures show the points\n"
    "                      as markers, the curve data a second block. A file that\n"
    "                      cannot be read is refused with its line (exit status 2).\n"
    "  --fit               with --measured: fit the van Laar coefficients A12, A21 to\n"
    "                      the points, each at its own pressure (least squares of\n"
    "                      dT/sigma-T, and of dy/sigma-y where a point has x and y),\n"
    "                      from several starts; the report gains the section\n"
    "                      \"Anpassung (van Laar)\" with the coefficients, their\n"
    "                      standard errors, chi^2/(n-2), the RMS values before and\n"
    "                      after and the azeotrope they imply (or the pole where the\n"
    "                      coefficients differ in sign); pictures and curve data gain\n"
    "                      the fitted lines. A fit that the points do not determine\n"
    "                      is refused with the reason (exit status 1).\n"
    "  --sigma-t K         with --fit: the standard uncertainty of a temperature\n"
    "                      (default 0.1 K)\n"
    "  --sigma-y Y         with --fit: the standard uncertainty of a vapour's mole\n"
    "                      fraction (default 0.001)\n"
    "  --errors-from-uncertainties\n"
    "                      with --fit: standard errors from sigma-t and sigma-y alone\n"
    "                      (default: scaled by chi^2/(n-2), the scatter left)\n"
    "  --view NAME         the view the pictures and curve data show: txy the boiling\n"
    "                      diagram (default), xy the equilibrium diagram y(2) over x(2)\n"
    "                      with the diagonal, gamma the activity coefficients over x(2)\n"
    "                      (columns x, gamma1, gamma2, lg gamma1, lg gamma2); the report\n"
    "                      stays the same\n"
    "  --abort-on-failure  stop the sweep at the first point that cannot be computed;\n"
    "                      the rows not reached read as failed points (default: report\n"
    "                      the point on standard error and go on)\n"
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "Exit status: 0 the report was written; 1 the run ended in an error or an output could\n"
    "not be written, standard output included (the report is still written, as far as the\n"
    "run got); 2 bad usage (an empty file name, two outputs naming one file, an output\n"
    "naming an input, an input file that cannot be read) or inputs that \"Starten\"\n"
    "refuses.\n";

//! Writes all of `bytes` and flushes; false when the stream refuses (a full disk, a closed
//! descriptor).
bool Write(std::FILE* stream, const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) ==
               std::size_t(bytes.size()) &&
           std::fflush(stream) == 0;
}

void PrintError(const QString& text)
{
    Write(stderr, (text + u'\n').toUtf8());
}

int UsageFailure(const QString& why)
{
    PrintError(QStringLiteral("velmarin-report: ") + why);
    Write(stderr, Usage);
    return UsageError;
}

//! Standard output failed once: a reader that went away takes no further report.
bool standardOutputLost = false;

int StandardOutputFailure(int error = errno)
{
    standardOutputLost = true;
    PrintError(QStringLiteral("velmarin-report: Die Standardausgabe kann nicht geschrieben "
                              "werden: ") +
               SystemReason(error));
    return RunError;
}

//! Opens /dev/null on any of the descriptors 0 to 2 that the caller left closed, so that no
//! file the process opens later becomes its standard output by accident. True when standard
//! output was closed: the report then cannot be written there.
bool MakeStandardDescriptorsSafe()
{
    bool outputClosed = false;
#ifdef Q_OS_UNIX
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        outputClosed = outputClosed || fd == 1;
        // The lowest free descriptor is this one.
        if (::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd)
            break;
    }
#endif
    return outputClosed;
}

//! Where a name lands once every link on the way is followed, whether or not the file (or the
//! link's target) exists yet: two names with one key are one file, and writing the second
//! would replace the first.
QString FileKey(const QString& path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hops = 0; hops < 40 && QFileInfo(current).isSymLink(); ++hops)
        current = QFileInfo(current).symLinkTarget();
    const QFileInfo file(current);
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return QDir::cleanPath((folder.isEmpty() ? file.absolutePath() : folder) + u'/' +
                           file.fileName());
}

//! A number of the command line, read with a point whatever the locale. A value beyond the
//! double range still counts as a number: too small, it reads as 0 like a field would; too
//! large, it is infinite.
std::optional<double> ParseNumber(const QByteArray& arg)
{
    bool ok = false;
    const double value = QString::fromLatin1(arg).toDouble(&ok);
    if (ok)
        return value;
    long double wide = 0;
    const char* last = arg.constData() + arg.size();
    const auto r = std::from_chars(arg.constData(), last, wide);
    if (r.ptr != last || arg.isEmpty())
        return std::nullopt;
    if (r.ec == std::errc())
        return double(wide);
    if (r.ec == std::errc::result_out_of_range) // beyond even the extended range
        return arg.toLower().contains("e-") ? 0.0 : HUGE_VAL;
    return std::nullopt;
}

//! The name of a file to write, as the system spells it. Bytes that are no valid text in the
//! system's encoding would be written under another name: such a name is refused.
std::optional<QString> FileName(const QByteArray& raw)
{
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
    return name;
}

struct Options
{
    QString locale;
    QString output;
    QString png;
    QString csv;
    QString dat;
    QString svg;
    QString pdf;
    QString cases;
    QString measured;
    TMeasuredPoints measuredPoints;
    int pngScale = 1;
    bool abortOnFailure = false;
    bool fit = false;
    TFitSettings fitSettings;
    TView view = TView::Boiling;
    QList<QByteArray> numbers;
};

//! The options that name a file to write, and where they keep it.
constexpr std::pair<const char*, QString Options::*> OutputOptions[] = {
    {"--output", &Options::output}, {"--png", &Options::png}, {"--csv", &Options::csv},
    {"--dat", &Options::dat},       {"--svg", &Options::svg}, {"--pdf", &Options::pdf}};

//! Where the file option `arg` keeps its name; null for another argument.
QString Options::*FileOption(const QByteArray& arg)
{
    if (arg == "--cases")
        return &Options::cases;
    if (arg == "--measured")
        return &Options::measured;
    for (const auto& [name, member] : OutputOptions)
        if (arg == name)
            return member;
    return nullptr;
}

//! Qt's own warnings (about the platform, fonts, runtime folders) would mix with the tool's
//! messages on standard error; only critical ones get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}

//! One run: the eight numbers (as given on the command line or in a line of --cases) read as
//! the fields would hold them, checked as "Starten" checks them, run, and every output written.
//! `where` names the line of a cases file in messages, or is empty. Returns the exit status.
int RunCase(const Options& options, const QList<QByteArray>& numbers, const QString& where,
            bool outputClosed)
{
    auto refuse = [&where](const QString& why) {
        if (where.isEmpty())
            return UsageFailure(why);
        PrintError(QStringLiteral("velmarin-report: ") + where + why);
        return int(UsageError);
    };
    if (numbers.size() != int(InputFields.size()))
        return refuse(QStringLiteral("expected 8 numbers, got %1").arg(numbers.size()));
    // Each number as its field would hold it once filled and left with its lower limit on.
    TInputData input;
    TReportTexts reportTexts;
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        const QByteArray& arg = numbers[int(k)];
        const std::optional<double> number = ParseNumber(arg);
        if (!number)
            return refuse(QStringLiteral("not a number: ") + QString::fromLocal8Bit(arg));
        if (!std::isfinite(*number))
            return refuse(QString::fromLocal8Bit(arg) +
                          QStringLiteral(" is not a number that a field can hold"));
        const double v = CommittedValue(*number, InputFields[k]);
        input.*InputFields[k].value = v;
        reportTexts.Fields[k] = v == 0 ? QString() : GeneralNumberText(v);
    }
    if (const auto refusal = CheckStart(input)) {
        PrintError(where + refusal->Message);
        return UsageError;
    }

    // The run lays out its diagram as the window's does, and draws it where the picture is
    // wanted: a failure of the drawing (its scaling) ends the run whether or not it is.
    TSimulationState state;
    int status = Success;
    BatchDiagram diagram(options.pngScale);
    {
        TDiagramListener listener(
            diagram.Diagram(), {},
            [&options, &where](double x) {
                PrintError(where + FailedPointMessage(x)); // and, as "&Ignore" does, go on
                return !options.abortOnFailure;
            },
            !options.png.isEmpty());
        try {
            RunSweep(input, state, listener);
        } catch (const std::exception& e) {
            PrintError(where + ErrorBoxText(QString::fromUtf8(e.what())));
            status = RunError;
        }
    } // the listener closes an update a failed run left open
    const TMeasuredPoints& measured = options.measuredPoints;
    const TAnalysis analysis = Analyse({measured, input, FrameRange(diagram.Diagram().Graph()),
                                        options.fit, options.fitSettings});
    const std::optional<TVanLaarFit>& fit = analysis.fit;
    if (fit && !fit->ok) {
        PrintError(where + QStringLiteral("Anpassung: ") + fit->message);
        status = RunError;
    }
    const TRunOutlets outlets{input,    state, reportTexts, measured, analysis.comparison,
                              fit, options.view};
    const TDiagramExtras extras = OutletExtras(outlets);
    // The pictures and the curve data, beside the report: of the boiling diagram, or of the
    // view asked for.
    const bool boiling = options.view == TView::Boiling;
    // Each made when it is wanted, and on its own: a picture that cannot be laid out (a run
    // that ended before its axes could be scaled) costs that picture, not the report.
    auto plot = [&] { return ViewPlot(options.view, input, state, extras); };
    const std::pair<QString, std::function<QByteArray()>> outputs[] = {
        {options.png,
         [&] { return boiling ? diagram.Png(extras) : PlotPng(plot(), options.pngScale, false); }},
        {options.csv, [&] { return OutletCsv(outlets); }},
        {options.dat, [&] { return OutletDat(outlets); }},
        {options.svg, [&] { return PlotSvg(plot()); }},
        {options.pdf, [&] { return PlotPdf(plot()); }}};
    for (const auto& [file, make] : outputs) {
        if (file.isEmpty())
            continue;
        QByteArray bytes;
        try {
            bytes = make();
        } catch (const std::exception& e) {
            PrintError(where + file + QStringLiteral(": nicht geschrieben: ") +
                       ErrorBoxText(QString::fromUtf8(e.what())));
            status = RunError;
            continue;
        }
        try {
            SaveFile(file, bytes);
        } catch (const std::exception& e) {
            PrintError(QString::fromUtf8(e.what()));
            status = RunError;
        }
    }

    const QStringList lines = OutletReport(outlets);

    if (options.output.isEmpty()) {
        if (outputClosed)
            return StandardOutputFailure(EBADF);
        if (!Write(stdout, ReportText(lines).toUtf8()))
            return StandardOutputFailure();
    } else {
        try {
            SaveFile(options.output, ReportBytes(lines));
        } catch (const std::exception& e) {
            PrintError(QString::fromUtf8(e.what()));
            return RunError;
        }
    }
    return status;
}

//! The outputs of case n: every "{n}" in the names replaced by n.
Options ForCase(const Options& options, int n)
{
    Options o = options;
    for (const auto& option : OutputOptions)
        (o.*option.second).replace(QLatin1String("{n}"), QString::number(n));
    return o;
}

//! A line of a cases file to run: its number in the file and its eight numbers' texts.
struct TCaseLine
{
    int line = 0;
    QList<QByteArray> numbers;
};

//! The lines of a cases file that name a mixture: '#' and empty lines skipped.
std::vector<TCaseLine> CaseLines(const QByteArray& bytes)
{
    std::vector<TCaseLine> cases;
    int lineNumber = 0;
    for (const QByteArray& raw : bytes.split('\n')) {
        ++lineNumber;
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        cases.push_back({lineNumber, line.simplified().split(' ')});
    }
    // A file that ends with a line end has no line after it.
    return cases;
}

//! The most bytes a cases file may hold: a million mixtures' lines.
constexpr qint64 MaxCasesFileSize = 64 * 1024 * 1024;

//! Many mixtures in one process: a line of the cases file a mixture (eight numbers, blanks
//! between them), '#' and empty lines skipped. A line that cannot be run is named and skipped;
//! standard output that fails (a reader that went away) ends the run.
//! Exit status: the largest of the cases' (2 where a line was refused, 1 where a run ended in
//! an error or an output could not be written).
int RunCases(const Options& options, const std::vector<TCaseLine>& cases, bool outputClosed)
{
    int status = Success;
    int n = 0;
    for (const TCaseLine& c : cases) {
        const QString where = QStringLiteral("%1, Zeile %2: ").arg(options.cases).arg(c.line);
        status = std::max(status, RunCase(ForCase(options, ++n), c.numbers, where, outputClosed));
        if (standardOutputLost)
            break;
    }
    return status;
}

//! Before anything is written: every output name of every case against every other and
//! against the input files, through links, existing or not. The first collision, or empty.
QString Collision(const Options& options, int cases)
{
    std::map<QString, QString> taken; // key -> what takes it
    for (const auto& [option, name] :
         {std::pair{"--measured", options.measured}, std::pair{"--cases", options.cases}})
        if (!name.isEmpty() && QFileInfo(name).isFile())
            taken.emplace(FileKey(name), QStringLiteral("the input of %1 (%2)")
                                             .arg(QLatin1String(option), name));
    for (int n = options.cases.isEmpty() ? 0 : 1; n <= cases; ++n) {
        const Options o = n == 0 ? options : ForCase(options, n);
        for (const auto& [option, member] : OutputOptions) {
            const QString& name = o.*member;
            if (name.isEmpty())
                continue;
            const QString what = n == 0 ? QString::fromLatin1(option)
                                        : QStringLiteral("%1 of case %2").arg(QLatin1String(option)).arg(n);
            const auto [at, added] = taken.emplace(FileKey(name), what);
            if (!added)
                return QStringLiteral("%1 and %2 name the same file %3").arg(at->second, what, name);
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    const bool outputClosed = MakeStandardDescriptorsSafe();
    PrepareProcessForSaving();
#ifdef Q_OS_UNIX
    // A reader that went away fails the write with EPIPE, reported with exit status 1.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    qInstallMessageHandler(QuietMessages);
    // The diagram is drawn off-screen, whatever display the environment names, or none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // The arguments as bytes: file names must reach the system exactly as given.
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version" || arg == "--help" || arg == "-h") {
            if (outputClosed)
                return StandardOutputFailure(EBADF);
            return Write(stdout, arg == "--version"
                                     ? QByteArray("velmarin-report " VELMARIN_VERSION "\n")
                                     : QByteArray(Usage) + '\n' + Help)
                       ? Success
                       : StandardOutputFailure();
        }
        if (arg == "--abort-on-failure") {
            options.abortOnFailure = true;
        } else if (arg == "--fit") {
            options.fit = true;
        } else if (arg == "--errors-from-uncertainties") {
            options.fitSettings.errorsFromUncertainties = true;
        } else if (arg == "--sigma-t" || arg == "--sigma-y") {
            const std::optional<double> value =
                i + 1 < argc ? ParseNumber(QByteArray(argv[++i])) : std::nullopt;
            if (!value || !(*value > 0) || *value > (arg == "--sigma-t" ? 100 : 1))
                return UsageFailure(QString::fromLatin1(arg) +
                                    (arg == "--sigma-t"
                                         ? QStringLiteral(" needs a temperature above 0 and at "
                                                          "most 100 (K)")
                                         : QStringLiteral(" needs a mole fraction above 0 and "
                                                          "at most 1")));
            (arg == "--sigma-t" ? options.fitSettings.sigmaT : options.fitSettings.sigmaY) =
                *value;
        } else if (arg == "--view") {
            const QByteArray name = i + 1 < argc ? QByteArray(argv[++i]) : QByteArray();
            bool known = false;
            for (const TView v : {TView::Boiling, TView::Equilibrium, TView::Activity})
                if (name == ViewKey(v)) {
                    options.view = v;
                    known = true;
                }
            if (!known)
                return UsageFailure(QStringLiteral("--view needs txy, xy or gamma"));
        } else if (arg == "--png-scale") {
            bool ok = false;
            options.pngScale = i + 1 < argc ? QByteArray(argv[++i]).toInt(&ok) : 0;
            if (!ok || options.pngScale < 1 || options.pngScale > 4)
                return UsageFailure(QStringLiteral("--png-scale needs a whole number from 1 to 4"));
        } else if (arg == "--locale" || FileOption(arg)) {
            if (i + 1 >= argc)
                return UsageFailure(QString::fromLatin1(arg) + QStringLiteral(" needs a value"));
            const QByteArray value(argv[++i]);
            if (arg == "--locale") {
                options.locale = QString::fromLocal8Bit(value);
                continue;
            }
            if (value.isEmpty())
                return UsageFailure(QString::fromLatin1(arg) +
                                    QStringLiteral(" needs a file name"));
            const std::optional<QString> name = FileName(value);
            if (!name)
                return UsageFailure(QStringLiteral("the file name ") +
                                    QString::fromLocal8Bit(value) +
                                    QStringLiteral(" is not valid text in the system's "
                                                   "encoding; choose another name"));
            options.*FileOption(arg) = *name;
        } else if (arg.startsWith('-') && !ParseNumber(arg)) {
            return UsageFailure(QStringLiteral("unknown option ") + QString::fromLocal8Bit(arg));
        } else {
            options.numbers << arg;
        }
    }
    if (!options.cases.isEmpty()) {
        if (!options.numbers.isEmpty())
            return UsageFailure(QStringLiteral("--cases takes the numbers from its file"));
        // Every case writes its own files: each name needs the case's number.
        for (const auto& option : OutputOptions) {
            const QString& name = options.*option.second;
            if (!name.isEmpty() && !name.contains(QLatin1String("{n}")))
                return UsageFailure(QStringLiteral("with --cases every output name needs {n} "
                                                   "for the case's number: ") +
                                    name);
        }
    } else if (options.numbers.size() != int(InputFields.size())) {
        return UsageFailure(
            QStringLiteral("expected 8 numbers, got %1").arg(options.numbers.size()));
    }

    // The cases are read whole before anything runs: a pipe is read as the stream it is,
    // and every case's names are known before the first file is written.
    std::vector<TCaseLine> cases;
    if (!options.cases.isEmpty()) {
        try {
            cases = CaseLines(ReadInputFile(options.cases, MaxCasesFileSize, Streams::Allowed));
        } catch (const ReadFileError& e) {
            PrintError(QStringLiteral("velmarin-report: ") + QString::fromUtf8(e.what()));
            return UsageError;
        }
    }
    // An output into another output or into an input: the second would replace the first.
    if (const QString collision = Collision(options, int(cases.size())); !collision.isEmpty())
        return UsageFailure(collision);

    if (!options.locale.isEmpty()) {
        const QLocale locale(options.locale);
        if (locale.name() == QLatin1String("C") && options.locale != QLatin1String("C"))
            return UsageFailure(QStringLiteral("unknown locale ") + options.locale);
        QLocale::setDefault(locale);
    }

    if (options.fit && options.measured.isEmpty())
        return UsageFailure(QStringLiteral("--fit needs --measured FILE"));
    if (options.fitSettings != TFitSettings{} && !options.fit)
        return UsageFailure(QStringLiteral("--sigma-t, --sigma-y and "
                                           "--errors-from-uncertainties go with --fit"));
    if (!options.measured.isEmpty()) {
        try {
            options.measuredPoints = LoadMeasuredFile(options.measured);
        } catch (const MeasuredFileError& e) {
            PrintError(QStringLiteral("velmarin-report: ") +
                       (e.Line() > 0 ? options.measured + QStringLiteral(", ") : QString()) +
                       e.Message());
            return UsageError;
        }
    }

    if (DiagramFontMissing())
        PrintError(QStringLiteral("velmarin-report: Warnung: ") +
                   QString::fromUtf8(DiagramFontMissingText));

    if (options.cases.isEmpty())
        return RunCase(options, options.numbers, QString(), outputClosed);
    return RunCases(options, cases, outputClosed);
}
