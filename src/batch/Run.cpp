// SPDX-License-Identifier: GPL-3.0-or-later
#include "Run.h"

#include "BatchDiagram.h"

#include "diagram/DiagramListener.h"
#include "diagram/DocumentDiagram.h"
#include "diagram/Views.h"
#include "files/SaveFile.h"
#include "files/SystemReason.h"
#include "inputs/InputFields.h"
#include "inputs/StartChecks.h"
#include "measured/Analysis.h"
#include "report/CourseOverview.h"
#include "report/Outlets.h"
#include "report/Protocol.h"
#include "report/Report.h"
#include "report/SessionFile.h"
#include "simulation/Sweep.h"
#include "texts/NumberTexts.h"
#include "texts/Translations.h"
#include "texts/UserTexts.h"
#include "work/Workbench.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cmath>
#include <exception>
#include <functional>
#include <map>

namespace velmarin::batch {

namespace {

//! Standard output failed once: a reader that went away takes no further report.
bool standardOutputLost = false;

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

} // namespace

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
    Write(stderr, UsageText());
    return UsageError;
}

int StandardOutputFailure(int error)
{
    standardOutputLost = true;
    PrintError(QStringLiteral("velmarin-report: ") +
               Texts::tr("Standard output cannot be written: %1").arg(SystemReason(error)));
    return RunError;
}

int RunCase(const Options& options, const QList<QByteArray>& numbers, const QString& where,
            bool outputClosed, TSaveGroup& files)
{
    auto refuse = [&where](const QString& why) {
        if (where.isEmpty())
            return UsageFailure(why);
        PrintError(QStringLiteral("velmarin-report: ") + where + why);
        return int(UsageError);
    };
    if (numbers.size() != int(InputFields.size()))
        return refuse(Texts::tr("expected 8 numbers, got %1").arg(numbers.size()));
    // Each number as its field would hold it once filled and left with its lower limit on.
    TMaskInputs fields;
    for (std::size_t k = 0; k < InputFields.size(); ++k) {
        const QByteArray& arg = numbers[int(k)];
        const std::optional<double> number = ParseNumber(arg);
        if (!number)
            return refuse(Texts::tr("not a number: %1").arg(ArgumentText(arg)));
        if (!std::isfinite(*number))
            return refuse(Texts::tr("%1 is not a number that a field can hold")
                              .arg(ArgumentText(arg)));
        fields[k] = CommittedValue(*number, InputFields[k]);
    }

    // The run lays out its diagram as the window's does, and draws it where the picture is
    // wanted: a failure of the drawing (its scaling) ends the run whether or not it is. The
    // work is the window's: a session with the points and the fit asked for, its analysis made
    // here and now.
    TWorkbench work;
    TSession& session = work.Session();
    work.SetInputs(fields);
    session.SetPoints(options.measuredPoints);
    session.SetDay(options.day);
    session.SetIdeal(options.ideal);
    session.SetConsistencyWanted(options.consistency);
    session.SetFit(options.fit, options.fitSettings);
    session.SetView(options.view);
    work.SetProtocolHead(options.head);
    work.SetCalibration(options.calibration);
    BatchDiagram diagram(options.pngScale);
    const TRunEnd end = work.Run({diagram.Diagram(),
                                  {},
                                  {},
                                  [&options, &where](double x) {
                                      // and, as "&Ignore" does, go on
                                      PrintError(where + FailedPointMessage(x));
                                      return !options.abortOnFailure;
                                  },
                                  !options.png.isEmpty()},
                                 true);
    if (end.refusal) {
        PrintError(where + end.refusal->Message);
        return UsageError;
    }
    int status = Success;
    if (end.error) {
        PrintError(where + ErrorBoxText(ErrorMessage(end.error).Text()));
        status = RunError;
    }
    const TInputData& input = session.Inputs();
    const TSimulationState& state = session.State();
    const std::optional<TVanLaarFit>& fit = session.Fit();
    if (fit && !fit->ok) {
        PrintError(where + Texts::tr("Fit: %1").arg(fit->message.Text()));
        status = RunError;
    }
    const TRunOutlets outlets = session.Outlets();
    const TDiagramExtras extras = OutletExtras(outlets);
    // The pictures and the curve data, beside the report: of the boiling diagram, or of the
    // view asked for.
    const bool boiling = options.view == TView::Boiling;
    // Each made when it is wanted, and on its own: a picture that cannot be laid out (a run
    // that ended before its axes could be scaled) costs that picture, not the report.
    auto plot = [&] { return ViewPlot(options.view, input, state, extras); };
    const std::pair<QString, std::function<QByteArray()>> outputs[] = {
        {options.png,
         [&] {
             if (options.pngDocument)
                 return PlotPng(plot(), options.pngScale);
             return boiling ? diagram.Png(extras) : PlotPng(plot(), options.pngScale, false);
         }},
        {options.csv, [&] { return OutletCsv(outlets); }},
        {options.dat, [&] { return OutletDat(outlets); }},
        {options.svg, [&] { return PlotSvg(plot()); }},
        {options.pdf, [&] { return PlotPdf(plot()); }},
        {options.protocol,
         [&] {
             TProtocolHead head = options.head;
             if (head.date.trimmed().isEmpty())
                 head.date = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
             return ProtocolPdf(outlets, head);
         }},
        {options.saveSession, [&] { return SessionBytes(work.SessionFile()); }}};
    for (const auto& [file, make] : outputs) {
        if (file.isEmpty())
            continue;
        QByteArray bytes;
        try {
            bytes = make();
        } catch (const std::exception& e) {
            PrintError(
                where +
                Texts::tr("%1: not written: %2").arg(file, ErrorBoxText(ErrorMessage(e).Text())));
            status = RunError;
            continue;
        }
        try {
            files.Save(file, bytes);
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
            files.Save(options.output, ReportBytes(lines));
        } catch (const std::exception& e) {
            PrintError(QString::fromUtf8(e.what()));
            return RunError;
        }
    }
    return status;
}

int RunOverview(const Options& options, bool outputClosed, TSaveGroup& files)
{
    // Each folder's sessions in the order of their names, then the next path's.
    QStringList paths;
    int status = Success;
    for (const QString& path : options.sessions) {
        const QFileInfo info(path);
        if (info.isDir()) {
            const QFileInfoList found = QDir(path).entryInfoList(
                {QStringLiteral("*.velmarin")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
            if (found.isEmpty()) {
                PrintError(QStringLiteral("velmarin-report: ") +
                           Texts::tr("%1: no session (.velmarin) in the folder").arg(path));
                status = RunError;
            }
            for (const QFileInfo& f : found)
                paths << f.filePath();
        } else {
            paths << path;
        }
    }
    // Neither output may take the place of a session read, nor of the other.
    const auto same = [](const QString& a, const QString& b) {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath() ||
               (QFileInfo::exists(a) &&
                QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath());
    };
    for (const QString* output : {&options.csv, &options.pdf}) {
        if (output->isEmpty())
            continue;
        for (const QString& path : paths)
            if (same(*output, path))
                return UsageFailure(
                    Texts::tr("%1 would be written over a session read").arg(*output));
    }
    if (!options.csv.isEmpty() && same(options.csv, options.pdf))
        return UsageFailure(Texts::tr("--csv and --pdf name the same file %1").arg(options.csv));
    std::vector<TOverviewRow> rows;
    for (const QString& path : paths) {
        const QString name = QFileInfo(path).fileName();
        try {
            rows.push_back(OverviewRow(name, LoadSessionFile(path)));
        } catch (const SessionFileError& e) {
            // Named in the table and here; the other sessions are still worth their rows.
            PrintError(QStringLiteral("velmarin-report: ") + path + QStringLiteral(": ") +
                       QString::fromUtf8(e.what()));
            rows.push_back(UnreadRow(name, QString::fromUtf8(e.what())));
            status = RunError;
        }
    }
    const QByteArray csv = OverviewCsv(rows);
    try {
        if (!options.pdf.isEmpty())
            files.Save(options.pdf, OverviewPdf(rows));
        if (!options.csv.isEmpty())
            files.Save(options.csv, csv);
    } catch (const std::exception& e) {
        PrintError(QString::fromUtf8(e.what()));
        return RunError;
    }
    if (options.csv.isEmpty()) {
        if (outputClosed)
            return StandardOutputFailure(EBADF);
        if (!Write(stdout, csv))
            return StandardOutputFailure();
    }
    return status;
}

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

int RunCases(const Options& options, const std::vector<TCaseLine>& cases, bool outputClosed,
             TSaveGroup& files)
{
    int status = Success;
    int n = 0;
    for (const TCaseLine& c : cases) {
        // One arg() for both: a "%2" in the file's name stays as it is.
        const QString where =
            Texts::tr("%1, line %2: ").arg(options.cases, QString::number(c.line));
        status = std::max(status, RunCase(ForCase(options, ++n), c.numbers, where, outputClosed, files));
        if (standardOutputLost)
            break;
    }
    return status;
}

QString Collision(const Options& options, int cases)
{
    std::map<QString, QString> taken; // key -> what takes it
    for (const auto& [option, name] :
         {std::pair{"--measured", options.measured}, std::pair{"--cases", options.cases},
          std::pair{"--session", options.session},
          std::pair{"--calibration", options.calibrationFile}})
        if (!name.isEmpty() && QFileInfo(name).isFile())
            taken.emplace(FileKey(name),
                          Texts::tr("the input of %1 (%2)").arg(QLatin1String(option), name));
    for (int n = options.cases.isEmpty() ? 0 : 1; n <= cases; ++n) {
        const Options o = n == 0 ? options : ForCase(options, n);
        for (const auto& [option, member] : OutputOptions) {
            const QString& name = o.*member;
            if (name.isEmpty())
                continue;
            const QString what = n == 0
                                     ? QString::fromLatin1(option)
                                     : Texts::tr("%1 of case %2").arg(QLatin1String(option)).arg(n);
            const auto [at, added] = taken.emplace(FileKey(name), what);
            if (!added)
                return Texts::tr("%1 and %2 name the same file %3").arg(at->second, what, name);
        }
    }
    return {};
}


} // namespace velmarin::batch
