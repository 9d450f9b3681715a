// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "inputs/InputFields.h"

#include <QFile>
#include <QLocale>

#include <charconv>
#include <cmath>

namespace velmarin::batch {

namespace {

//! Takes an option's value into the options; the refusal, or empty.
using Apply = QString (*)(Options&, const QByteArray& value);

struct TOption
{
    const char* name;
    const char* argument;     //!< the value's name in the texts; null for an option without one
    QString Options::*file;   //!< where a file option keeps its name; null for the others
    Apply apply;              //!< how the others take their value; null for --help, --version
    const char* help;         //!< lines of the help text, each after a line end but the first
};

//! The name of a file, as the system spells it. Bytes that are no valid text in the system's
//! encoding would be written under another name: such a name is refused.
std::optional<QString> FileName(const QByteArray& raw)
{
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
    return name;
}

QString TakeFile(Options& o, QString Options::*member, const QByteArray& value)
{
    if (value.isEmpty())
        return QStringLiteral("needs a file name");
    const std::optional<QString> name = FileName(value);
    if (!name)
        return QStringLiteral("the file name ") + QString::fromLocal8Bit(value) +
               QStringLiteral(" is not valid text in the system's encoding; choose another name");
    o.*member = *name;
    return {};
}

//! A stated uncertainty: above 0 and at most `max`; else `refusal`.
QString TakeUncertainty(double& into, const QByteArray& value, double max, const char* refusal)
{
    const std::optional<double> v = ParseNumber(value);
    if (!v || !(*v > 0) || *v > max)
        return QString::fromLatin1(refusal);
    into = *v;
    return {};
}

QString TakeSigmaT(Options& o, const QByteArray& value)
{
    return TakeUncertainty(o.fitSettings.sigmaT, value, 100,
                           "needs a temperature above 0 and at most 100 (K)");
}

QString TakeSigmaY(Options& o, const QByteArray& value)
{
    return TakeUncertainty(o.fitSettings.sigmaY, value, 1,
                           "needs a mole fraction above 0 and at most 1");
}

const TOption OptionTable[] = {
    {"--locale", "NAME", nullptr,
     [](Options& o, const QByteArray& v) {
         o.locale = QString::fromLocal8Bit(v);
         return QString();
     },
     "decimal separator of that locale (de_DE, en_US ...);\n"
     "default: the user's locale"},
    {"--output", "FILE", &Options::output, nullptr,
     "write the report to FILE in Windows-1252, as the program's\n"
     "\"Speichern\" does (UTF-8 with a byte-order mark where the\n"
     "locale's separator is not in Windows-1252); default: UTF-8 on\n"
     "standard output. /dev/stdout, /dev/fd/N and the like are\n"
     "written through the tool's own descriptor (a shell's >>\n"
     "appends), a device or FIFO in place, a regular file replaced\n"
     "only once the report is complete."},
    {"--png", "FILE", &Options::png, nullptr,
     "also write the diagram, 594 x 356 pixels, as PNG (96 dpi); every\n"
     "run lays the diagram out as the window's run does, so report\n"
     "and exit status do not depend on this option"},
    {"--png-scale", "N", nullptr,
     [](Options& o, const QByteArray& v) {
         bool ok = false;
         o.pngScale = v.toInt(&ok);
         return ok && o.pngScale >= 1 && o.pngScale <= 4
                    ? QString()
                    : QStringLiteral("needs a whole number from 1 to 4");
     },
     "draw the PNG at N times the size, N from 1 to 4 (default 1):\n"
     "the same picture with N times the pixels, for print or slides"},
    {"--svg", "FILE", &Options::svg, nullptr,
     "also write the diagram for documents as SVG: the window's\n"
     "diagram with a legend, a caption line with the inputs,\n"
     "curves that print on white and gaps at failed points"},
    {"--pdf", "FILE", &Options::pdf, nullptr, "the same picture as a one-page PDF"},
    {"--csv", "FILE", &Options::csv, nullptr,
     "also write the curve data for LibreOffice Calc and Excel:\n"
     "x(2), y(2), T, the locale's decimal separator, ';' between\n"
     "columns (',' where the separator is a point), UTF-8 with a\n"
     "byte-order mark; a failed point's y and T empty"},
    {"--dat", "FILE", &Options::dat, nullptr,
     "also write the curve data for gnuplot, Python, Origin: tab-\n"
     "separated, decimal point, '#' lines with the inputs and the\n"
     "van Laar coefficients, nan for a failed point"},
    {"--cases", "FILE", &Options::cases, nullptr,
     "many mixtures in one process: eight numbers a line of FILE\n"
     "('#' lines and empty lines skipped) instead of on the command\n"
     "line; each output name needs {n}, replaced by the case's\n"
     "number (--output 'fall-{n}.txt'); without --output the\n"
     "reports follow one another on standard output. A line that\n"
     "cannot be run is named with its number and skipped. FILE is\n"
     "read whole first, a pipe too (/dev/stdin); the first failed\n"
     "write to standard output ends the run. Each file is complete\n"
     "or not there; the files reach the disk together, in groups."},
    {"--measured", "FILE", &Options::measured, nullptr,
     "measured points to compare with the model: the CSV that\n"
     "LibreOffice Calc or German Excel write (';', decimal comma)\n"
     "or tab-separated text with decimal points; columns x(2),\n"
     "y(2), T [degrees C] and optionally p [mbar] (empty: P0), a\n"
     "header line is skipped. The report gains the section\n"
     "\"Messwerte\" after its 122 lines, the pictures show the points\n"
     "as markers, the curve data a second block. A file that\n"
     "cannot be read is refused with its line (exit status 2)."},
    {"--session", "FILE", &Options::session, nullptr,
     "run the session file FILE (.velmarin, as the window saves\n"
     "it): its eight inputs, measured points, fit and view; --fit,\n"
     "--sigma-t, --sigma-y, --errors-from-uncertainties and --view\n"
     "on the command line take the place of the session's. Not\n"
     "with the eight numbers, --measured or --cases."},
    {"--save-session", "FILE", &Options::saveSession, nullptr,
     "also write the session of this run to FILE, which the window\n"
     "opens (\"Programm > Öffnen\") and --session runs again"},
    {"--protocol", "FILE", &Options::protocol, nullptr,
     "also write the lab protocol as a PDF (A4): the head (title,\n"
     "names, date, components: a session's; the date, where it\n"
     "has none, today's), the inputs, the coefficients (with --fit\n"
     "the fitted ones with their errors), the boiling and the x-y\n"
     "diagram, the points' deviations and the measured points"},
    {"--fit", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.fit = true;
         return QString();
     },
     "with --measured: fit the van Laar coefficients A12, A21 to\n"
     "the points, each at its own pressure (least squares of\n"
     "dT/sigma-T, and of dy/sigma-y where a point has x and y),\n"
     "from several starts; the report gains the section\n"
     "\"Anpassung (van Laar)\" with the coefficients, their\n"
     "standard errors, chi^2/(n-2), the RMS values before and\n"
     "after and the azeotrope they imply (or the pole where the\n"
     "coefficients differ in sign); pictures and curve data gain\n"
     "the fitted lines. A fit that the points do not determine\n"
     "is refused with the reason (exit status 1)."},
    {"--sigma-t", "K", nullptr, TakeSigmaT,
     "with --fit: the standard uncertainty of a temperature\n"
     "(default 0.1 K)"},
    {"--sigma-y", "Y", nullptr, TakeSigmaY,
     "with --fit: the standard uncertainty of a vapour's mole\n"
     "fraction (default 0.001)"},
    {"--errors-from-uncertainties", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.fitSettings.errorsFromUncertainties = true;
         return QString();
     },
     "with --fit: standard errors from sigma-t and sigma-y alone\n"
     "(default: scaled by chi^2/(n-2), the scatter left)"},
    {"--view", "NAME", nullptr,
     [](Options& o, const QByteArray& v) {
         for (const TView view : {TView::Boiling, TView::Equilibrium, TView::Activity})
             if (v == ViewKey(view)) {
                 o.view = view;
                 return QString();
             }
         return QStringLiteral("needs txy, xy or gamma");
     },
     "the view the pictures and curve data show: txy the boiling\n"
     "diagram (default), xy the equilibrium diagram y(2) over x(2)\n"
     "with the diagonal, gamma the activity coefficients over x(2)\n"
     "(columns x, gamma1, gamma2, lg gamma1, lg gamma2); the report\n"
     "stays the same"},
    {"--abort-on-failure", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.abortOnFailure = true;
         return QString();
     },
     "stop the sweep at the first point that cannot be computed;\n"
     "the rows not reached read as failed points (default: report\n"
     "the point on standard error and go on)"},
    {"--help", nullptr, nullptr, nullptr, "show this text"},
    {"--version", nullptr, nullptr, nullptr, "show the version"},
};

const TOption* FindOption(const QByteArray& name)
{
    for (const TOption& option : OptionTable)
        if (name == option.name)
            return &option;
    return nullptr;
}

QByteArray Synopsis(const TOption& option)
{
    QByteArray s(option.name);
    if (option.argument)
        s += QByteArray(" ") + option.argument;
    return s;
}

constexpr int HelpColumn = 22;
constexpr int LineWidth = 80;
const char* const Numbers = "T1 T2 Hv1 Hv2 X1az X2az Taz P0";

} // namespace

QByteArray UsageText()
{
    const QByteArray start = "Usage: velmarin-report";
    const QByteArray indent(start.size(), ' ');
    QByteArray text = start;
    int lineLength = int(start.size());
    auto add = [&](const QByteArray& item) {
        if (lineLength + 1 + item.size() > LineWidth) {
            text += '\n' + indent;
            lineLength = int(indent.size());
        }
        text += ' ' + item;
        lineLength += 1 + int(item.size());
    };
    for (const TOption& option : OptionTable)
        if (option.file || option.apply)
            add('[' + Synopsis(option) + ']');
    add(Numbers);
    return text + '\n';
}

QByteArray HelpText()
{
    QByteArray text = UsageText();
    text += "\n"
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
            "Options:\n";
    const QByteArray indent(HelpColumn, ' ');
    for (const TOption& option : OptionTable) {
        QByteArray left = "  " + Synopsis(option);
        left += left.size() < HelpColumn ? QByteArray(HelpColumn - left.size(), ' ')
                                         : '\n' + indent;
        text += left + QByteArray(option.help).replace("\n", '\n' + indent) + '\n';
    }
    text += "\n"
            "Exit status: 0 the report was written; 1 the run ended in an error or an output could\n"
            "not be written, standard output included (the report is still written, as far as the\n"
            "run got); 2 bad usage (an empty file name, two outputs naming one file, an output\n"
            "naming an input, an input file that cannot be read) or inputs that \"Starten\"\n"
            "refuses.\n";
    return text;
}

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

TCommandLine ParseCommandLine(const QList<QByteArray>& arguments)
{
    TCommandLine line;
    Options& options = line.options;
    auto refuse = [&line](const QString& why) {
        line.request = TCommandLine::Refused;
        line.refusal = why;
        return line;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QByteArray& arg = arguments[i];
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            line.request = arg == "--version" ? TCommandLine::Version : TCommandLine::Help;
            return line;
        }
        const TOption* option = FindOption(arg);
        if (!option) {
            if (arg.startsWith('-') && !ParseNumber(arg))
                return refuse(QStringLiteral("unknown option ") + QString::fromLocal8Bit(arg));
            options.numbers << arg;
            continue;
        }
        if (option->argument && i + 1 >= arguments.size())
            return refuse(QString::fromLatin1(arg) + QStringLiteral(" needs a value"));
        const QByteArray value = option->argument ? arguments[++i] : QByteArray();
        const QString refusal = option->file ? TakeFile(options, option->file, value)
                                             : option->apply(options, value);
        if (!refusal.isEmpty())
            return refuse(refusal.startsWith(QLatin1String("the file name "))
                              ? refusal
                              : QString::fromLatin1(arg) + u' ' + refusal);
    }

    if (!options.session.isEmpty()) {
        if (!options.numbers.isEmpty())
            return refuse(QStringLiteral("--session takes the numbers from its file"));
        if (!options.measured.isEmpty() || !options.cases.isEmpty())
            return refuse(QStringLiteral("--session brings its own measured points and runs one "
                                         "mixture: not with --measured or --cases"));
    } else if (!options.cases.isEmpty()) {
        if (!options.numbers.isEmpty())
            return refuse(QStringLiteral("--cases takes the numbers from its file"));
        // Every case writes its own files: each name needs the case's number.
        for (const auto& output : OutputOptions) {
            const QString& name = options.*output.second;
            if (!name.isEmpty() && !name.contains(QLatin1String("{n}")))
                return refuse(QStringLiteral("with --cases every output name needs {n} for the "
                                             "case's number: ") +
                              name);
        }
    } else if (options.numbers.size() != int(InputFields.size())) {
        return refuse(QStringLiteral("expected 8 numbers, got %1").arg(options.numbers.size()));
    }
    if (!options.locale.isEmpty()) {
        const QLocale locale(options.locale);
        if (locale.name() == QLatin1String("C") && options.locale != QLatin1String("C"))
            return refuse(QStringLiteral("unknown locale ") + options.locale);
    }
    if (options.fit && options.measured.isEmpty() && options.session.isEmpty())
        return refuse(QStringLiteral("--fit needs --measured FILE"));
    if (options.fitSettings != TFitSettings{} && !options.fit)
        return refuse(QStringLiteral("--sigma-t, --sigma-y and --errors-from-uncertainties go "
                                     "with --fit"));
    return line;
}

void TakeSession(Options& options, const TSessionFile& session)
{
    options.numbers.clear();
    for (const std::optional<double>& v : session.inputs)
        options.numbers << (v ? QByteArray::number(*v, 'g', QLocale::FloatingPointShortest)
                              : QByteArray("0"));
    options.measuredPoints = session.points;
    if (!options.fit) {
        options.fit = session.fit;
        options.fitSettings = session.settings;
    }
    if (options.view == TView::Boiling)
        options.view = session.view;
    options.head = session.head;
}

Options ForCase(const Options& options, int n)
{
    Options o = options;
    for (const auto& option : OutputOptions)
        (o.*option.second).replace(QLatin1String("{n}"), QString::number(n));
    return o;
}

} // namespace velmarin::batch
