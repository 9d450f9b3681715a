// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "inputs/InputFields.h"
#include "texts/Translations.h"

#include <QFile>
#include <QLocale>

#include <charconv>
#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>

#include <shellapi.h>
#endif

namespace velmarin::batch {

namespace {

//! Takes an option's value into the options; what the value lacks ("needs …", said after the
//! option's name), or empty.
using Apply = QString (*)(Options&, const QByteArray& value);

// One row drives three things: how ParseCommandLine takes the option, its place in the usage line
// and its entry in the help text. A row sets either file or apply; the two rows with neither are
// answered in ParseCommandLine before the table is searched, so the call through apply never meets
// a null pointer.
struct TOption
{
    // Compared whole with the argument, dashes included.
    const char* name;
    const char* argument;     //!< the value's name in the texts (translated); null for an option
                              //!< without one
    QString Options::*file;   //!< where a file option keeps its name; null for the others
    Apply apply;              //!< how the others take their value; null for --help, --version
    const char* help;         //!< lines of the help text, each after a line end but the first
                              //!< (translated)
};

//! The name of a file, as the system spells it. Bytes that are no valid text in the system's
//! encoding would be written under another name: such a name is refused.
std::optional<QString> FileName(const QByteArray& raw)
{
#ifdef Q_OS_WIN
    // CommandLineArguments hands the arguments over as UTF-8 on Windows, so the name is decoded
    // and checked as UTF-8 here, whatever the code page.
    const QString name = QString::fromUtf8(raw);
    if (name.toUtf8() != raw)
        return std::nullopt;
#else
    // Decoding alone reports no error: where the system's encoding is UTF-8, a lone byte FF
    // becomes the replacement character, which encodes to three other bytes. Encoding the name
    // again and comparing it with the raw bytes shows the loss.
    const QString name = QFile::decodeName(raw);
    if (QFile::encodeName(name) != raw)
        return std::nullopt;
#endif
    return name;
}

//! Takes a file option's value; the whole refusal, or empty.
QString TakeFile(Options& o, const QByteArray& option, QString Options::*member,
                 const QByteArray& value)
{
    // An empty value, as a shell passes for an unset variable in quotes, is refused here because
    // an empty member means that the option was not given: ParseCommandLine tests the file options
    // with isEmpty().
    if (value.isEmpty())
        return Texts::tr("%1 needs a file name").arg(QString::fromLatin1(option));
    const std::optional<QString> name = FileName(value);
    if (!name)
        return Texts::tr("the file name %1 is not valid text in the system's encoding; choose "
                         "another name")
            .arg(ArgumentText(value));
    // An option given twice keeps its last name, since the member is simply overwritten.
    o.*member = *name;
    return {};
}

//! A stated uncertainty: above 0 and at most `max`; else `refusal`.
QString TakeUncertainty(double& into, const QByteArray& value, double max, const QString& refusal)
{
    // ParseNumber also lets nan through, and a comparison with nan is false: !(v > 0) refuses it,
    // where v <= 0 would let it pass. A number too small for a double arrives as 0 and one too
    // large as infinity, so both fail the range as well. On a refusal the old value stays.
    const std::optional<double> v = ParseNumber(value);
    if (!v || !(*v > 0) || *v > max)
        return refusal;
    into = *v;
    return {};
}

// A named function rather than a lambda in the table, but with the same signature, so that its row
// can point to it. The text returned starts with "needs" because ParseCommandLine puts the
// option's name and a space before it.
QString TakeSigmaT(Options& o, const QByteArray& value)
{
    return TakeUncertainty(o.fitSettings.sigmaT, value, 100,
                           Texts::tr("needs a temperature above 0 and at most 100 (K)"));
}

// The upper limit is 1 because a mole fraction cannot differ from another by more than that.
QString TakeSigmaY(Options& o, const QByteArray& value)
{
    return TakeUncertainty(o.fitSettings.sigmaY, value, 1,
                           Texts::tr("needs a mole fraction above 0 and at most 1"));
}

// The order of the rows is the order in the usage line and in the help text. QT_TRANSLATE_NOOP
// only marks a string for translation; Synopsis and HelpText look the translation up when the text
// is made, so the table itself holds the English source strings. The lambdas capture nothing,
// which is what lets them convert to the plain function pointer Apply.
const TOption OptionTable[] = {
    {"--locale", "NAME", nullptr,
     [](Options& o, const QByteArray& v) {
         // Taken without a check; ParseCommandLine tests the name against QLocale once all
         // arguments are read.
         o.locale = ArgumentText(v);
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "decimal separator of that locale (de_DE, en_US ...);\n"
                                   "default: the user's locale")},
    {"--output", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::output, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "write the report to FILE in Windows-1252, as the program's\n"
                                   "\"Speichern\" does (UTF-8 with a byte-order mark where the\n"
                                   "locale's separator is not in Windows-1252); default: UTF-8\n"
                                   "on standard output. /dev/stdout, /dev/fd/N and the like\n"
                                   "are written through the tool's own descriptor (a shell's\n"
                                   ">> appends), a device or FIFO in place, a regular file\n"
                                   "replaced only once the report is complete.")},
    {"--png", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::png, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the diagram, 594 x 356 pixels, as PNG (96 dpi):\n"
                                   "the boiling diagram as the window draws it, the other\n"
                                   "views (--view) in the style of the pictures for documents;\n"
                                   "every run lays the diagram out as the window's run does,\n"
                                   "so report and exit status do not depend on this option")},
    {"--png-document", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.pngDocument = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "write the PNG as the pictures for documents are (--svg,\n"
                                   "--pdf, the window's \"Diagramm speichern\"), for every view:\n"
                                   "a legend, curves that print on white and the caption line\n"
                                   "with the inputs below the diagram")},
    {"--png-scale", "N", nullptr,
     [](Options& o, const QByteArray& v) {
         // toInt gives 0 and a false ok for text such as "2.5" or "abc". The result is stored
         // before the range is tested, so after a refused 5 the options hold 5; the refusal ends
         // the parsing, and the options of a refused command line are not for running.
         bool ok = false;
         o.pngScale = v.toInt(&ok);
         return ok && o.pngScale >= 1 && o.pngScale <= 4
                    ? QString()
                    : Texts::tr("needs a whole number from 1 to 4");
     },
     QT_TRANSLATE_NOOP("Velmarin", "draw the PNG at N times the size, N from 1 to 4 (default\n"
                                   "1): the same picture with N times the pixels, for print or\n"
                                   "slides")},
    {"--svg", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::svg, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the diagram for documents as SVG: the window's\n"
                                   "diagram with a legend, a caption line with the inputs,\n"
                                   "curves that print on white and gaps at failed points")},
    {"--pdf", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::pdf, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "the same picture as a one-page PDF")},
    {"--csv", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::csv, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the curve data for LibreOffice Calc and Excel:\n"
                                   "x(2), y(2), T, the locale's decimal separator, ';' between\n"
                                   "columns (',' where the separator is a point), UTF-8 with a\n"
                                   "byte-order mark; a failed point's y and T empty")},
    {"--dat", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::dat, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the curve data for gnuplot, Python, Origin:\n"
                                   "tab-separated, decimal point, '#' lines with the inputs\n"
                                   "and the van Laar coefficients, nan for a failed point")},
    {"--cases", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::cases, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "many mixtures in one process: eight numbers a line of FILE\n"
                                   "('#' lines and empty lines skipped) instead of on the\n"
                                   "command line; each output name needs {n}, replaced by the\n"
                                   "case's number (--output 'fall-{n}.txt'); without --output\n"
                                   "the reports follow one another on standard output. A line\n"
                                   "that cannot be run is named with its number and skipped.\n"
                                   "FILE is read whole first, a pipe too (/dev/stdin); the\n"
                                   "first failed write to standard output ends the run. Each\n"
                                   "file is complete or not there; the files reach the disk\n"
                                   "together, in groups.")},
    {"--measured", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::measured, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "measured points to compare with the model: the CSV that\n"
                                   "LibreOffice Calc or German Excel write (';', decimal\n"
                                   "comma) or tab-separated text with decimal points; columns\n"
                                   "x(2), y(2), T [degrees C] and optionally p [mbar] (empty:\n"
                                   "P0), n_D liquid and n_D vapour (with --calibration); a\n"
                                   "header line and lines starting with # are\n"
                                   "skipped, at most 10000 points. The report gains the\n"
                                   "section \"Messwerte\" after its 122 lines, the pictures show\n"
                                   "the points as markers, the curve data a second block. A\n"
                                   "file that cannot be read is refused with its line (exit\n"
                                   "status 2).")},
    {"--calibration", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::calibrationFile, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "the refractometer's calibration (a file that the window's\n"
                                   "\"Kalibrierung\" saves, or a session holding one; with\n"
                                   "--session it takes the place of the session's): measured\n"
                                   "points may then give n_D of the liquid and of the\n"
                                   "condensate in a fifth and sixth column instead of x(2) and\n"
                                   "y(2), which are read off the curve with their\n"
                                   "uncertainties. A reading outside the curve, or one that\n"
                                   "fits two compositions (choose the branch in the window;\n"
                                   "the session keeps it), is refused with the point and the\n"
                                   "compositions (exit status 2). The report gains the section\n"
                                   "\"Kalibrierung (n_D)\", the protocol its page.")},
    {"--session", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::session, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "run the session file FILE (.velmarin, as the window saves\n"
                                   "it): its eight inputs, measured points, fit and view;\n"
                                   "--fit, --sigma-t, --sigma-y, --errors-from-uncertainties\n"
                                   "and --view on the command line take the place of the\n"
                                   "session's. Not with the eight numbers, --measured or\n"
                                   "--cases.")},
    {"--save-session", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::saveSession, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the session of this run to FILE, which the\n"
                                   "window opens (\"Programm > Öffnen\") and --session runs\n"
                                   "again")},
    {"--protocol", QT_TRANSLATE_NOOP("Velmarin", "FILE"), &Options::protocol, nullptr,
     QT_TRANSLATE_NOOP("Velmarin", "also write the lab protocol as a PDF (A4): the head\n"
                                   "(title, names, date, components: a session's; the date,\n"
                                   "where it has none, today's), the inputs, the coefficients\n"
                                   "(with --fit the fitted ones with their errors), the\n"
                                   "boiling and the x-y diagram, the points' deviations and\n"
                                   "the measured points")},
    {"--fit", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.fit = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "with --measured: fit the van Laar coefficients A12, A21 to\n"
                                   "the points, each at its own pressure (least squares of\n"
                                   "dT/sigma-T, and of dy/sigma-y where a point has x and y),\n"
                                   "from several starts; the report gains the section\n"
                                   "\"Anpassung (van Laar)\" with the coefficients, their\n"
                                   "standard errors, chi^2/(n-2), the RMS values before and\n"
                                   "after and the azeotrope they imply (or the pole where the\n"
                                   "coefficients differ in sign); pictures and curve data gain\n"
                                   "the fitted lines. A fit that the points do not determine\n"
                                   "is refused with the reason (exit status 1).")},
    {"--sigma-t", "K", nullptr, TakeSigmaT,
     QT_TRANSLATE_NOOP("Velmarin", "with --fit: the standard uncertainty of a temperature\n"
                                   "(default 0.1 K)")},
    {"--sigma-y", "Y", nullptr, TakeSigmaY,
     QT_TRANSLATE_NOOP("Velmarin", "with --fit: the standard uncertainty of a vapour's mole\n"
                                   "fraction (default 0.001)")},
    {"--errors-from-uncertainties", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.fitSettings.errorsFromUncertainties = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "with --fit: standard errors from sigma-t and sigma-y alone\n"
                                   "(default: scaled by chi^2/(n-2), the scatter left)")},
    {"--view", "NAME", nullptr,
     [](Options& o, const QByteArray& v) {
         // The accepted names come from ViewKey, but the refusal below spells them out by hand: a
         // new view needs its name added there and in the help text too.
         for (const TView view : Views)
             if (v == ViewKey(view)) {
                 o.view = view;
                 return QString();
             }
         return Texts::tr("needs txy, xy, gamma, lggamma or txy-tag");
     },
     QT_TRANSLATE_NOOP("Velmarin", "the view the pictures and curve data show: txy the boiling\n"
                                   "diagram (default), xy the equilibrium diagram y(2) over\n"
                                   "x(2) with the diagonal, gamma the activity coefficients\n"
                                   "over x(2) (columns x, gamma1, gamma2, lg gamma1, lg\n"
                                   "gamma2), lggamma the same as lg gamma, txy-tag the\n"
                                   "boiling diagram at the day's air pressure with the points\n"
                                   "as measured; the report stays the same")},
    {"--day-pressure", "MBAR", nullptr,
     [](Options& o, const QByteArray& v) {
         // The limits are those of the pressure column of the measured points, so a pressure given
         // for the whole day obeys the same range as one given for a single point. The range is
         // tested as !(inside), which also refuses nan.
         const TMeasuredColumnSpec& p = MeasuredColumns()[ColumnP];
         const std::optional<double> value = ParseNumber(v);
         if (!value || !(*value >= p.minValue && *value <= p.maxValue))
             return Texts::tr("needs a pressure in mbar");
         // The optional stays empty when the option is not given, and TakeSession relies on that
         // to tell whether the session's pressure may be used.
         o.day.pressure = value;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "the air pressure on the day the points were measured: the\n"
                                   "pressure of every point without its own (the eight\n"
                                   "numbers' P0 stays the pressure of the boiling points and\n"
                                   "the azeotrope); with --session it takes the place of the\n"
                                   "session's")},
    {"--ideal", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         // There is no option to switch this off; TakeSession joins it with the session's own
         // flag.
         o.ideal = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "the ideal mixture (Raoult's law, the same vapour\n"
                                   "pressures) beside the model: dotted in the pictures; with\n"
                                   "measured points the section \"Messwerte\" ends with\n"
                                   "their RMS dT and dy against it")},
    {"--sessions", QT_TRANSLATE_NOOP("Velmarin", "PATH"), nullptr,
     [](Options& o, const QByteArray& value) {
         // TakeFile cannot serve here, because it writes to a single QString and this option
         // collects a list: "--sessions a --sessions b" leaves two entries, where the other file
         // options would keep only b. An empty value needs its own test, since it survives the
         // round trip in FileName as an empty name.
         const std::optional<QString> name = FileName(value);
         if (value.isEmpty() || !name)
             return Texts::tr("needs a file or folder whose name is valid text");
         o.sessions << *name;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "instead of a run, the overview of a course: every\n"
                                   "session PATH names (a file, or every .velmarin file of a\n"
                                   "folder; given again for more), each fitted and tested as\n"
                                   "it asks: group, date, points, A12 and A21 with their\n"
                                   "errors, RMS dT after the fit, chi2/(n-2) and the\n"
                                   "consistency verdicts, a line a session, as CSV on\n"
                                   "standard output or to --csv FILE, and as a PDF page with\n"
                                   "--pdf FILE")},
    {"--consistency", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         // Like --ideal, this can only add to what a session asks for, not take it away.
         o.consistency = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "the points' consistency tests (Redlich-Kister, Herington,\n"
                                   "van Ness, Fredenslund, gamma offset): the section\n"
                                   "\"Konsistenz\" in the report and the protocol")},
    {"--abort-on-failure", nullptr, nullptr,
     [](Options& o, const QByteArray&) {
         o.abortOnFailure = true;
         return QString();
     },
     QT_TRANSLATE_NOOP("Velmarin", "stop the sweep at the first point that cannot be computed;\n"
                                   "the rows not reached read as failed points (default:\n"
                                   "report the point on standard error and go on)")},
    {"--help", nullptr, nullptr, nullptr, QT_TRANSLATE_NOOP("Velmarin", "show this text")},
    {"--version", nullptr, nullptr, nullptr, QT_TRANSLATE_NOOP("Velmarin", "show the version")},
};

// The whole name must match, in the same case: there are no abbreviations and no "--output=FILE"
// form, which ends as an unknown option in ParseCommandLine. Null means that the argument is no
// option, which the caller then has to tell apart from a number.
const TOption* FindOption(const QByteArray& name)
{
    for (const TOption& option : OptionTable)
        if (name == option.name)
            return &option;
    return nullptr;
}

// The option with the translated name of its value, as in "--png FILE", shared by the usage line
// and the help text so that both name it alike.
QString Synopsis(const TOption& option)
{
    QString s = QLatin1String(option.name);
    if (option.argument)
        s += u' ' + Texts::tr(option.argument);
    return s;
}

// The column where the help texts start. With lines of 80 characters it leaves 58 for the text,
// and those lines are broken by hand in the table, in the translations as well: HelpText indents
// them but does not wrap them.
constexpr int HelpColumn = 22;
constexpr int LineWidth = 80;
const char* const Numbers = "T1 T2 Hv1 Hv2 X1az X2az Taz P0";

} // namespace

// Wraps the synopsis between items, so an option is not parted from its value. In English the
// start is 22 characters long; the first three options bring the line to 38, 54 and 67, and
// "[--png-document]" would need 67 + 1 + 16 = 84, so it opens the next line, which then stands at
// 39.
QByteArray UsageText()
{
    const QString start = Texts::tr("Usage: velmarin-report");
    // As wide as the translated start, so the continuation lines stay aligned in either language.
    const QString indent(start.size(), u' ');
    QString text = start;
    qsizetype lineLength = start.size();
    auto add = [&](const QString& item) {
        // The 1 is the space put before the item. An item too long for a whole line would still be
        // written in one piece.
        if (lineLength + 1 + item.size() > LineWidth) {
            text += u'\n' + indent;
            lineLength = indent.size();
        }
        text += u' ' + item;
        lineLength += 1 + item.size();
    };
    // --help and --version have neither a file nor a function and are left out of the synopsis;
    // HelpText lists them.
    for (const TOption& option : OptionTable)
        if (option.file || option.apply)
            add(u'[' + Synopsis(option) + u']');
    // Added as one item, so the eight names stay together on one line.
    add(QLatin1String(Numbers));
    return (text + u'\n').toUtf8();
}

// Puts the usage, the fixed explanation, one entry for each row of the table and the exit statuses
// together. A new row in OptionTable therefore appears here without a change to this function.
QByteArray HelpText()
{
    QString text = QString::fromUtf8(UsageText());
    text += u'\n';
    text += Texts::tr(
        "Runs one Velmarin simulation without a window and writes its report.\n"
        "\n"
        "The eight numbers, with a decimal point, in the order of the input mask:\n"
        "  T1 T2     boiling points of components 1 and 2 [degrees C]\n"
        "  Hv1 Hv2   enthalpies of vaporisation [kJ/mol]\n"
        "  X1az X2az azeotrope mole fractions of components 1 and 2\n"
        "  Taz       boiling point of the azeotrope [degrees C]\n"
        "  P0        outside pressure [mbar]\n"
        "Each is clamped to its input field's limits; 0 (or a value too small to tell\n"
        "from 0) counts as an empty field.\n"
        "\n"
        "Messages and this text are German under a German locale and English otherwise\n"
        "(LC_ALL, LC_MESSAGES, LANG and LANGUAGE, as gettext reads them); the report and\n"
        "the other files are the same in either language.\n"
        "\n"
        "Options:\n");
    const QString indent(HelpColumn, u' ');
    for (const TOption& option : OptionTable) {
        QString left = QStringLiteral("  ") + Synopsis(option);
        // "  --locale NAME" has 15 characters and gets 7 spaces to reach column 22; "
        // --errors-from-uncertainties" has 29, so its text starts on the next line. The comparison
        // is < and not <=, because a left part of exactly 22 characters would leave no space
        // before the text.
        left += left.size() < HelpColumn ? QString(HelpColumn - left.size(), u' ') : u'\n' + indent;
        // Line ends inside the help string are followed by the indent, which keeps its later lines
        // under the first one.
        text += left + Texts::tr(option.help).replace(u'\n', u'\n' + indent) + u'\n';
    }
    text += u'\n';
    text += Texts::tr(
        "Exit status: 0 the report was written; 1 the run ended in an error or an output\n"
        "could not be written, standard output included (the report is still written, as\n"
        "far as the run got); 2 bad usage (an empty file name, two outputs naming one\n"
        "file, an output naming an input, an input file that cannot be read) or inputs\n"
        "that \"Starten\" refuses.\n");
    return text.toUtf8();
}

// The arguments without the program's name, as bytes: UTF-8 on Windows, elsewhere just as the
// system passed them. FileName and ArgumentText depend on this encoding, so the three have to
// change together.
QList<QByteArray> CommandLineArguments(int argc, char** argv)
{
    QList<QByteArray> arguments;
#ifdef Q_OS_WIN
    (void)argc;
    (void)argv;
    int count = 0;
    // The wide command line is read instead of argv, which holds the text in the process's code
    // page and loses characters outside it. If the splitting fails, the list stays empty.
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]).toUtf8();
        // CommandLineToArgvW returns the pointers and the strings in one block, which the caller
        // has to release with LocalFree; the arguments were copied in the loop before.
        LocalFree(wide);
    }
#else
    for (int i = 1; i < argc; ++i)
        arguments << QByteArray(argv[i]);
#endif
    return arguments;
}

// Decodes an argument for texts and for the locale's name. Unlike FileName it does not check for
// loss, so a refused file name can still be shown in its message.
QString ArgumentText(const QByteArray& argument)
{
#ifdef Q_OS_WIN
    return QString::fromUtf8(argument);
#else
    return QString::fromLocal8Bit(argument);
#endif
}

// Reads a number with a decimal point, whatever the user's locale: "0,1" is refused. Values
// outside the range of a double are still numbers here, as 0 or infinity, so that the caller's
// limits decide about them and they are not mistaken for bad text.
std::optional<double> ParseNumber(const QByteArray& arg)
{
    bool ok = false;
    // ok is false for text that is no number, but also for one that overflows or underflows, such
    // as 1e400 or 1e-400. The second attempt below tells these apart.
    const double value = QString::fromLatin1(arg).toDouble(&ok);
    if (ok)
        return value;
    long double wide = 0;
    const char* last = arg.constData() + arg.size();
    const auto r = std::from_chars(arg.constData(), last, wide);
    // Everything must be used up: "12abc" stops at the a, and "0,1" at the comma. An empty
    // argument has nothing left over either and so needs its own test.
    if (r.ptr != last || arg.isEmpty())
        return std::nullopt;
    // Where long double reaches further than double, 1e400 is read without an error and becomes
    // infinity on narrowing, 1e-400 becomes 0.
    if (r.ec == std::errc())
        return double(wide);
    // from_chars leaves its result alone in this case and does not say which end was passed. The
    // sign of the exponent tells: 1e-5000 gives 0, 1e5000 gives HUGE_VAL.
    if (r.ec == std::errc::result_out_of_range) // beyond even the extended range
        return arg.toLower().contains("e-") ? 0.0 : HUGE_VAL;
    return std::nullopt;
}

// First reads the arguments from left to right, where the first refusal ends the work, then tests
// how the options fit together. These tests wait until the end so that the order on the command
// line does not matter: "--fit --measured FILE" and the reverse are the same. No file is opened
// here; names are only stored.
TCommandLine ParseCommandLine(const QList<QByteArray>& arguments)
{
    TCommandLine line;
    Options& options = line.options;
    // Returns a copy of the result, so that a refusal is a single return statement; the options
    // read before it stay in that copy.
    auto refuse = [&line](const QString& why) {
        line.request = TCommandLine::Refused;
        line.refusal = why;
        return line;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QByteArray& arg = arguments[i];
        // Answered at once, so what follows is not looked at, while a mistake before it is refused
        // first. As the value of another option it does not count: "--output --help" names a file
        // "--help".
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            line.request = arg == "--version" ? TCommandLine::Version : TCommandLine::Help;
            return line;
        }
        const TOption* option = FindOption(arg);
        if (!option) {
            // A leading dash alone does not make an option: "-5" is a number and joins the others.
            // Text without a dash is stored unread, "abc" too, since only the count is tested in
            // this function.
            if (arg.startsWith('-') && !ParseNumber(arg))
                return refuse(Texts::tr("unknown option %1").arg(ArgumentText(arg)));
            options.numbers << arg;
            continue;
        }
        if (option->argument && i + 1 >= arguments.size())
            return refuse(Texts::tr("%1 needs a value").arg(QString::fromLatin1(arg)));
        // The next argument is taken as the value even when it starts with a dash. An option
        // without a value gets an empty one and does not move i on.
        const QByteArray value = option->argument ? arguments[++i] : QByteArray();
        if (option->file) {
            if (const QString refusal = TakeFile(options, arg, option->file, value);
                !refusal.isEmpty())
                return refuse(refusal);
        } else if (const QString lack = option->apply(options, value); !lack.isEmpty()) {
            return refuse(QString::fromLatin1(arg) + u' ' + lack);
        }
    }

    // Tested before the other kinds of run, and it returns before the count of numbers is checked,
    // as an overview has none. The tests of --fit further down are not reached either, so the
    // locale is tested here as well.
    if (!options.sessions.isEmpty()) {
        // The overview takes nothing of a run: its sessions bring everything.
        const bool run = !options.numbers.isEmpty() || !options.session.isEmpty() ||
                         !options.measured.isEmpty() || !options.cases.isEmpty() ||
                         !options.output.isEmpty() || !options.png.isEmpty() ||
                         !options.dat.isEmpty() || !options.svg.isEmpty() ||
                         !options.protocol.isEmpty() || !options.saveSession.isEmpty() ||
                         !options.calibrationFile.isEmpty() || options.fit;
        if (run)
            return refuse(Texts::tr("--sessions makes a course's overview from its sessions "
                                    "alone: only --csv, --pdf and --locale go with it"));
        // QLocale falls back to "C" for a name it does not know. A "C" that was not asked for
        // therefore means an unknown name, while "--locale C" itself is accepted.
        if (!options.locale.isEmpty() && QLocale(options.locale).name() == QLatin1String("C") &&
            options.locale != QLatin1String("C"))
            return refuse(Texts::tr("unknown locale %1").arg(options.locale));
        return line;
    }
    // A run takes its numbers from one of three places: a session, a file of cases or the command
    // line. The first two refuse numbers given beside them; the last needs exactly as many as
    // there are input fields.
    if (!options.session.isEmpty()) {
        if (!options.numbers.isEmpty())
            return refuse(Texts::tr("--session takes the numbers from its file"));
        if (!options.measured.isEmpty() || !options.cases.isEmpty())
            return refuse(Texts::tr("--session brings its own measured points and runs one "
                                    "mixture: not with --measured or --cases"));
    } else if (!options.cases.isEmpty()) {
        if (!options.numbers.isEmpty())
            return refuse(Texts::tr("--cases takes the numbers from its file"));
        // Every case writes its own files: each name needs the case's number.
        for (const auto& output : OutputOptions) {
            // An empty name means that this output was not asked for. Without {n} the cases would
            // all be written under one name.
            const QString& name = options.*output.second;
            if (!name.isEmpty() && !name.contains(QLatin1String("{n}")))
                return refuse(Texts::tr("with --cases every output name needs {n} for the "
                                        "case's number: %1")
                                  .arg(name));
        }
    } else if (options.numbers.size() != int(InputFields.size())) {
        return refuse(Texts::tr("expected 8 numbers, got %1").arg(options.numbers.size()));
    }
    if (!options.locale.isEmpty()) {
        const QLocale locale(options.locale);
        if (locale.name() == QLatin1String("C") && options.locale != QLatin1String("C"))
            return refuse(Texts::tr("unknown locale %1").arg(options.locale));
    }
    // A session passes without --measured, because its points come from its file, through
    // TakeSession after the parsing.
    if (options.fit && options.measured.isEmpty() && options.session.isEmpty())
        return refuse(Texts::tr("--fit needs --measured FILE"));
    // The settings do not record whether they were given, so they are compared with the defaults.
    if (options.fitSettings != TFitSettings{} && !options.fit)
        return refuse(
            Texts::tr("--sigma-t, --sigma-y and --errors-from-uncertainties go with --fit"));
    return line;
}

// Puts what a session holds into options already parsed. Numbers, points, head, calibration and
// room temperature are replaced; the fit and the day's pressure of the command line are kept where
// it gave them.
void TakeSession(Options& options, const TSessionFile& session)
{
    options.numbers.clear();
    // Written back as text, the form in which the command line leaves its numbers. The shortest
    // form that reads back as the same double is used, always with a decimal point, so 78.3
    // becomes "78.3" and loses nothing for ParseNumber. An empty field becomes "0" to keep the
    // other values in their places.
    for (const std::optional<double>& v : session.inputs)
        options.numbers << (v ? QByteArray::number(*v, 'g', QLocale::FloatingPointShortest)
                              : QByteArray("0"));
    options.measuredPoints = session.points;
    // The fit and its settings go together: with --fit on the command line the session's
    // uncertainties are not mixed in, and those not given keep their defaults.
    if (!options.fit) {
        options.fit = session.fit;
        options.fitSettings = session.settings;
    }
    if (options.view == TView::Boiling)
        options.view = session.view;
    options.head = session.head;
    options.calibration = session.calibration;
    options.ideal = options.ideal || session.ideal;
    options.consistency = options.consistency || session.consistency;
    if (!options.day.pressure)
        options.day.pressure = session.day.pressure;
    // No option sets the room temperature, so there is nothing of the command line to keep.
    options.day.roomTemperature = session.day.roomTemperature;
}

// Works on a copy, so the given options keep their {n} for the next case. For case 3
// "fall-{n}.txt" becomes "fall-3.txt"; a name that holds {n} twice has both replaced, and the
// empty name of an output not asked for stays empty.
Options ForCase(const Options& options, int n)
{
    Options o = options;
    for (const auto& option : OutputOptions)
        (o.*option.second).replace(QLatin1String("{n}"), QString::number(n));
    return o;
}

} // namespace velmarin::batch
