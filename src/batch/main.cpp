// SPDX-License-Identifier: GPL-3.0-or-later
// velmarin-report: runs of the simulation without a window. Eight numbers in (or a file of
// them), the report and on request pictures, curve data and the comparison with measured
// points out.

#include "Options.h"
#include "Run.h"

#include "diagram/Diagram.h"
#include "files/InputFile.h"
#include "files/SaveFile.h"
#include "report/MeasuredFile.h"
#include "report/SessionFile.h"
#include "texts/Translations.h"

#include <QGuiApplication>
#include <QLocale>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#endif
#ifdef Q_OS_WIN
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

using namespace velmarin;
using namespace velmarin::batch;

namespace {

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

//! Qt's own warnings (about the platform, fonts, runtime folders) would mix with the tool's
//! messages on standard error; only critical ones get through.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        PrintError(message);
}

//! The most bytes a cases file may hold: a million mixtures' lines.
constexpr qint64 MaxCasesFileSize = 64 * 1024 * 1024;

} // namespace

int main(int argc, char** argv)
{
    const bool outputClosed = MakeStandardDescriptorsSafe();
    PrepareProcessForSaving();
#ifdef Q_OS_UNIX
    // A reader that went away fails the write with EPIPE, reported with exit status 1.
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef Q_OS_WIN
    // The report's bytes as they are: in text mode Windows' C library would write each LF of
    // its CR LF as CR LF again.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    qInstallMessageHandler(QuietMessages);
    // The arguments as bytes: file names must reach the system exactly as given. Taken before
    // Qt sees them: Qt takes its own options (--session, -platform …) out of argv.
    const QList<QByteArray> arguments = CommandLineArguments(argc, argv);
    // The diagram is drawn off-screen, whatever display the environment names, or none.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    UseSystemFontsOffScreen();
    QGuiApplication app(argc, argv);
    // One language throughout the run: the tool's own texts and every message of the parts it
    // shares with the window.
    SetMessageLanguage(LanguageOfEnvironment());
    TCommandLine line = ParseCommandLine(arguments);
    switch (line.request) {
    case TCommandLine::Refused:
        return UsageFailure(line.refusal);
    case TCommandLine::Help:
    case TCommandLine::Version:
        if (outputClosed)
            return StandardOutputFailure(EBADF);
        return Write(stdout, line.request == TCommandLine::Version
                                 ? QByteArray("velmarin-report " VELMARIN_VERSION "\n")
                                 : HelpText())
                   ? Success
                   : StandardOutputFailure();
    case TCommandLine::Run:
        break;
    }
    Options& options = line.options;
    if (!options.sessions.isEmpty()) {
        if (!options.locale.isEmpty())
            QLocale::setDefault(QLocale(options.locale));
        TSaveGroup files;
        int status = RunOverview(options, outputClosed, files);
        for (const QString& failure : files.Commit()) {
            PrintError(failure);
            status = std::max(status, int(RunError));
        }
        return status;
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

    if (!options.locale.isEmpty())
        QLocale::setDefault(QLocale(options.locale));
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

    if (!options.session.isEmpty()) {
        try {
            TakeSession(options, LoadSessionFile(options.session));
        } catch (const SessionFileError& e) {
            PrintError(QStringLiteral("velmarin-report: ") + options.session +
                       QStringLiteral(": ") + QString::fromUtf8(e.what()));
            return UsageError;
        }
    }

    if (!options.calibrationFile.isEmpty()) {
        try {
            options.calibration = LoadCalibrationFile(options.calibrationFile);
        } catch (const SessionFileError& e) {
            PrintError(QStringLiteral("velmarin-report: ") + options.calibrationFile +
                       QStringLiteral(": ") + QString::fromUtf8(e.what()));
            return UsageError;
        }
    }
    // The points' readings of n_D become compositions by the calibration, or refuse the run.
    const auto problems = TakeReadings(options.measuredPoints, options.calibration);
    for (std::size_t i = 0; i < problems.size(); ++i)
        if (problems[i]) {
            PrintError(QStringLiteral("velmarin-report: ") +
                       (options.measured.isEmpty() ? options.session : options.measured) +
                       QStringLiteral(", ") +
                       Texts::tr("measured point %1: %2")
                           .arg(i + 1)
                           .arg(ReadingProblemText(*problems[i], TReadingPlace::Batch)));
            return UsageError;
        }

    if (DiagramFontMissing())
        PrintError(QStringLiteral("velmarin-report: ") +
                   Texts::tr("Warning: %1").arg(DiagramFontMissingMessage()));

    // Every file of every case complete or not there, their syncs gathered.
    TSaveGroup files;
    int status = options.cases.isEmpty()
                     ? RunCase(options, options.numbers, QString(), outputClosed, files)
                     : RunCases(options, cases, outputClosed, files);
    for (const QString& failure : files.Commit()) {
        PrintError(failure);
        status = std::max(status, int(RunError));
    }
    return status;
}
