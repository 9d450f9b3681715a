// velmarin-report: one run of the simulation without a window. Eight numbers in, the report
// (and on request the diagram as PNG) out.

#include "report/InputFields.h"
#include "report/NumberTexts.h"
#include "report/Report.h"
#include "simulation/FloatingPoint.h"
#include "simulation/Sweep.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

#include "BatchDiagram.h"

using namespace velmarin;

namespace {

enum ExitStatus
{
    Success = 0,
    RunError = 1,
    UsageError = 2
};

const char* const Usage =
    "Usage: velmarin-report [--locale NAME] [--output FILE] [--png FILE] [--abort-on-failure]\n"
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
    "Each is clamped to its input field's limits; 0 counts as an empty field.\n"
    "\n"
    "Options:\n"
    "  --locale NAME       decimal separator of that locale (de_DE, en_US ...);\n"
    "                      default: the user's locale\n"
    "  --output FILE       write the report to FILE in Windows-1252, as the program's\n"
    "                      \"Speichern\" does; default: UTF-8 on standard output\n"
    "  --png FILE          also write the diagram, 594 x 356 pixels, as PNG\n"
    "  --abort-on-failure  stop the sweep at the first point that cannot be computed\n"
    "                      (default: report it on standard error and go on)\n"
    "  --help              show this text\n"
    "\n"
    "Exit status: 0 the report was written; 1 the run ended in an error (the report is\n"
    "still written, as far as the run got); 2 bad usage or inputs that \"Starten\" refuses.\n";

struct Options
{
    QString locale;
    QString output;
    QString png;
    bool abortOnFailure = false;
    QStringList numbers;
};

void PrintError(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

int UsageFailure(const QString& why)
{
    PrintError(QStringLiteral("velmarin-report: ") + why);
    std::fputs(Usage, stderr);
    return UsageError;
}

bool LooksLikeNumber(const QString& arg)
{
    return arg.size() > 1 && arg[0] == u'-' && (arg[1].isDigit() || arg[1] == u'.');
}

//! Answers failed points like the warning box: "&Ignore" by default, "&Abort" on request.
//! Base is SweepListener (no picture) or TDiagramListener (drawing for --png).
template <class Base> class Answering : public Base
{
public:
    template <class... Args>
    explicit Answering(bool abortOnFailure, Args&&... args)
        : Base(std::forward<Args>(args)...), abortOnFailure_(abortOnFailure)
    {
    }
    bool OnPointFailed(double x) override
    {
        PrintError(QString::fromStdString(FailedPointMessage(x, DecimalSeparator().toStdString())));
        return !abortOnFailure_;
    }

private:
    bool abortOnFailure_;
};

} // namespace

namespace {
//! Qt's own warnings (about the platform, fonts, runtime folders) would mix with the tool's
//! messages on standard error; only critical ones get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}
} // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietMessages);
    std::unique_ptr<QCoreApplication> app;
    const bool wantsPng =
        std::any_of(argv + 1, argv + argc, [](const char* a) { return QByteArray(a) == "--png"; });
    if (wantsPng) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = CreateDiagramApplication(argc, argv);
    }
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);

    Options options;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            std::fputs("\n", stdout);
            std::fputs(Help, stdout);
            return Success;
        }
        if (arg == QLatin1String("--abort-on-failure")) {
            options.abortOnFailure = true;
        } else if (arg == QLatin1String("--locale") || arg == QLatin1String("--output") ||
                   arg == QLatin1String("--png")) {
            if (i + 1 >= args.size())
                return UsageFailure(arg + QStringLiteral(" needs a value"));
            QString& target = arg == QLatin1String("--locale")   ? options.locale
                              : arg == QLatin1String("--output") ? options.output
                                                                 : options.png;
            target = args[++i];
        } else if (arg.startsWith(u'-') && !LooksLikeNumber(arg)) {
            return UsageFailure(QStringLiteral("unknown option ") + arg);
        } else {
            options.numbers << arg;
        }
    }
    if (options.numbers.size() != int(InputFields.size()))
        return UsageFailure(
            QStringLiteral("expected 8 numbers, got %1").arg(options.numbers.size()));

    if (!options.locale.isEmpty()) {
        const QLocale locale(options.locale);
        if (locale.name() == QLatin1String("C") && options.locale != QLatin1String("C"))
            return UsageFailure(QStringLiteral("unknown locale ") + options.locale);
        QLocale::setDefault(locale);
    }

    // Each number as its field would hold it once filled and left with its lower limit on.
    TInputData input;
    QString texts[InputFields.size()];
    bool anyEmpty = false;
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        bool ok = false;
        double v = options.numbers[int(k)].toDouble(&ok);
        if (!ok || !std::isfinite(v))
            return UsageFailure(QStringLiteral("not a number: ") + options.numbers[int(k)]);
        const TInputFieldSpec& field = InputFields[k];
        if (v != 0)
            v = std::clamp(v, field.minValue, field.maxValue);
        input.*field.value = v;
        texts[k] = v == 0 ? QString() : GeneralNumberText(v);
        anyEmpty = anyEmpty || v == 0;
    }
    if (anyEmpty) {
        PrintError(QStringLiteral("Bitte alle Felder ausfüllen!"));
        return UsageError;
    }
    if (input.Taz == input.T1 || input.Taz == input.T2) {
        PrintError(QStringLiteral(
            "Die Siedetemperaturen von Reinsubstanz und Azeotrop dürfen nicht gleich sein."));
        return UsageError;
    }

    TSimulationState state;
    int status = Success;
    {
        std::unique_ptr<BatchDiagram> diagram;
        std::unique_ptr<SweepListener> listener;
        if (options.png.isEmpty()) {
            listener = std::make_unique<Answering<SweepListener>>(options.abortOnFailure);
        } else {
            diagram = std::make_unique<BatchDiagram>();
            listener = std::make_unique<Answering<TDiagramListener>>(options.abortOnFailure,
                                                                     diagram->Diagram());
        }
        try {
            RunSweep(input, state, *listener);
        } catch (const std::exception& e) {
            PrintError(ErrorBoxText(QString::fromUtf8(e.what())));
            status = RunError;
        }
        listener.reset(); // closes an update a failed run left open
        if (diagram) {
            QString error;
            if (!diagram->save(options.png, &error)) {
                PrintError(error);
                status = RunError;
            }
        }
    }

    TReportTexts reportTexts;
    QString* const fields[] = {&reportTexts.T1,  &reportTexts.T2,   &reportTexts.Hv1,
                               &reportTexts.Hv2, &reportTexts.X1az, &reportTexts.X2az,
                               &reportTexts.Taz, &reportTexts.P0};
    for (std::size_t k = 0; k < InputFields.size(); ++k)
        *fields[k] = texts[k];
    const QStringList lines = BuildReport(reportTexts, state.A12, state.A21, state.Points);

    if (options.output.isEmpty()) {
        const QByteArray utf8 = ReportText(lines).toUtf8();
        std::fwrite(utf8.constData(), 1, std::size_t(utf8.size()), stdout);
        if (std::fflush(stdout) != 0) {
            PrintError(QStringLiteral("velmarin-report: cannot write standard output"));
            return RunError;
        }
    } else {
        try {
            SaveReportFile(options.output, ReportBytes(lines));
        } catch (const std::exception& e) {
            PrintError(QString::fromUtf8(e.what()));
            return RunError;
        }
    }
    return status;
}
