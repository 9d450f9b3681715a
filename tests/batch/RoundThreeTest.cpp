// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool with hostile and odd inputs, as a shell user meets it: a picture after a run
// that ended in an error, a picture of a range millions of steps wide, outputs named over
// inputs and over each other once {n} is filled in, cases from a pipe or a device, and a
// reader that goes away. Each case states the exit status, whether the report came, what
// standard error says and that the inputs are unchanged.

#include "FileHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <map>

using namespace velmarin::testing;

namespace {

//! The first line of every report: the two components' captions.
const QByteArray ReportStart = "Komponente 1\tKomponente 2";

const char* const Minimum = "78.3 100 38.6 40.7 0.89 0.11 78.2 1000";
//! A run that overflows before its axes are scaled, and one whose temperature range is
//! 270 000 tick steps wide.
const char* const Overflowing = "-270 -78.893631 629678.4 0.07 0.14 0.8600 1e-300 2406763.838";
const char* const Crowded = "-270 -78.893631 629678.4 0.07 0.14 0.8600 0.0001 2406763.838";

struct ShellResult
{
    int status = -1;
    QByteArray out;
    QString err;
};

//! Runs `script` with bash in `folder`, the tool as $T; a minute is only a guard against a
//! hang.
ShellResult Shell(const QString& folder, const QString& script)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("T"), QStringLiteral(VELMARIN_REPORT_EXE));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("timeout"), {QStringLiteral("60"), QStringLiteral("bash"),
                                        QStringLiteral("-c"), script});
    EXPECT_TRUE(p.waitForFinished(90000));
    ShellResult r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(BatchToolRoundThree, HostileAndOddInputs)
{
    QTemporaryDir dir;
    const QString two = QStringLiteral("%1\n%1\n").arg(QLatin1String(Minimum));
    QString eleven, many;
    for (int i = 0; i < 11; ++i)
        eleven += QLatin1String(Minimum) + u'\n';
    for (int i = 0; i < 200; ++i)
        many += QLatin1String(Minimum) + u'\n';
    const std::map<QString, QByteArray> inputs{
        {"meas.csv", "0,5;0,4;80\n0,3;;79\n"},
        {"m1.csv", "0,5;0,4;80\n"},
        {"two.txt", two.toUtf8()},
        {"case1.txt", two.toUtf8()},
        {"eleven.txt", eleven.toUtf8()},
        {"many.txt", many.toUtf8()},
        {"mixed.txt", QStringLiteral("%1\n%2\n").arg(QLatin1String(Overflowing), QLatin1String(Minimum)).toUtf8()},
    };
    for (const auto& [name, bytes] : inputs)
        ASSERT_TRUE(WriteAll(dir.filePath(name), bytes));
    ASSERT_TRUE(QFile::link(QStringLiteral("tgt.x"), dir.filePath("lnk.x")));

    const struct
    {
        const char* name;
        QString script;
        int status;
        int reports;      //!< reports on standard output
        const char* said; //!< in standard error; empty: anything
        const char* absent = nullptr; //!< a file that must not exist afterwards
    } cases[] = {
        {"svg after an overflow", QStringLiteral("$T --svg x.svg %1").arg(Overflowing), 1, 1,
         "x.svg: nicht geschrieben: Gleitkommaüberlauf.", "x.svg"},
        {"pdf after an overflow", QStringLiteral("$T --pdf x.pdf %1").arg(Overflowing), 1, 1,
         "x.pdf: nicht geschrieben: Gleitkommaüberlauf.", "x.pdf"},
        {"cases go on after a picture's failure",
         QStringLiteral("$T --cases mixed.txt --svg 'm{n}.svg'"), 1, 2,
         "mixed.txt, Zeile 1: m1.svg: nicht geschrieben: Gleitkommaüberlauf."},
        {"svg and pdf of 270 000 tick steps, small and quick",
         QStringLiteral(
             "$T --svg c.svg --pdf c.pdf %1; "
             "test $(stat -c %s c.svg) -lt 1000000 && test $(stat -c %s c.pdf) -lt 1000000")
             .arg(Crowded),
         0, 1, ""},
        {"--csv over the measured points",
         QStringLiteral("$T --measured meas.csv --csv meas.csv %1").arg(Minimum), 2, 0,
         "die Eingabe von --measured (meas.csv) und --csv nennen dieselbe Datei meas.csv"},
        {"--output over the measured points",
         QStringLiteral("$T --measured meas.csv --output meas.csv %1").arg(Minimum), 2, 0,
         "die Eingabe von --measured (meas.csv) und --output nennen dieselbe Datei meas.csv"},
        {"--svg over the measured points through ./",
         QStringLiteral("$T --measured meas.csv --svg ./meas.csv %1").arg(Minimum), 2, 0,
         "und --svg nennen dieselbe Datei ./meas.csv"},
        {"a case's output over the cases file",
         QStringLiteral("$T --cases case1.txt --output 'case{n}.txt'"), 2, 0,
         "die Eingabe von --cases (case1.txt) und --output des Falls 1 nennen dieselbe Datei "
         "case1.txt"},
        {"a case's CSV over the measured points",
         QStringLiteral("$T --cases two.txt --measured m1.csv --csv 'm{n}.csv'"), 2, 0,
         "die Eingabe von --measured (m1.csv) und --csv des Falls 1 nennen dieselbe Datei m1.csv"},
        {"case 11's report over case 1's DAT",
         QStringLiteral("$T --cases eleven.txt --output 'f{n}.txt' --dat 'f1{n}.txt'"), 2, 0,
         "--dat des Falls 1 und --output des Falls 11 nennen dieselbe Datei f11.txt", "f1.txt"},
        {"a dangling link and its target",
         QStringLiteral("$T --output lnk.x --csv tgt.x %1").arg(Minimum), 2, 0,
         "--output und --csv nennen dieselbe Datei tgt.x", "tgt.x"},
        {"cases from a pipe", QStringLiteral("cat two.txt | $T --cases /dev/stdin"), 0, 2, ""},
        {"cases from a process substitution", QStringLiteral("$T --cases <(cat two.txt)"), 0, 2,
         ""},
        {"cases from /dev/zero", QStringLiteral("$T --cases /dev/zero"), 2, 0,
         "velmarin-report: Die Datei „/dev/zero“ kann nicht gelesen werden: Sie ist keine "
         "gewöhnliche Datei"},
        {"a reader that goes away",
         QStringLiteral("$T --cases many.txt | head -c 10 > /dev/null; exit ${PIPESTATUS[0]}"), 1,
         0,
         "velmarin-report: Die Standardausgabe kann nicht geschrieben werden: Kein Programm liest "
         "die Daten (unterbrochene Pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ShellResult r = Shell(dir.path(), c.script);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_EQ(r.out.count(ReportStart), c.reports);
        if (*c.said) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.said))) << r.err.toStdString();
        }
        // One message, not one a case, for the reader that went away.
        EXPECT_LE(r.err.count(QStringLiteral("unterbrochene Pipe")), 1);
        if (c.absent) {
            EXPECT_FALSE(QFileInfo::exists(dir.filePath(c.absent))) << c.absent;
        }
        for (const auto& [name, bytes] : inputs)
            EXPECT_EQ(ReadAll(dir.filePath(name)), bytes) << name.toStdString();
    }
}

// 404 ordinary mixtures (minimum azeotropes below both boiling points, data/ordinary-mixtures.txt)
// report byte for byte what they reported before the sweep learnt to keep steep roots:
// data/ordinary-mixtures.reports.txt, made with the program of that time (its SHA-256,
// 9bf83aafeb960dedfab8b1f65bfe97ede4df3fd591a8e240aa5388ac81feebfc, was recorded then). A
// difference names the case and the line where the reports part.
TEST(BatchToolRoundThree, OrdinaryMixturesReportWhatTheyReported)
{
    QProcess p;
    p.start(QStringLiteral(VELMARIN_REPORT_EXE),
            {QStringLiteral("--locale"), QStringLiteral("de_DE"), QStringLiteral("--cases"),
             QStringLiteral(VELMARIN_BATCH_DATA "/ordinary-mixtures.txt")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    const QByteArray reports = p.readAllStandardOutput();
    EXPECT_EQ(reports.count(ReportStart), 404);
    const QByteArray expected =
        ReadAll(QStringLiteral(VELMARIN_BATCH_DATA "/ordinary-mixtures.reports.txt"));
    ASSERT_EQ(expected.count(ReportStart), 404);
    const QList<QByteArray> want = expected.split('\n');
    const QList<QByteArray> got = reports.split('\n');
    int reportNumber = 0;
    for (qsizetype line = 0; line < std::max(want.size(), got.size()); ++line) {
        const QByteArray w = line < want.size() ? want[line] : "<end>";
        const QByteArray g = line < got.size() ? got[line] : "<end>";
        if (w.contains(ReportStart))
            ++reportNumber;
        ASSERT_EQ(g.toStdString(), w.toStdString())
            << "report of case " << reportNumber << ", line " << line + 1 << " of the output";
    }
}
