// SPDX-License-Identifier: GPL-3.0-or-later
// The batch tool where its process meets the system: its own descriptors named as files, a
// file-size limit, a reader that went away, a closed or full standard output, odd file names,
// no display, no font. What the checked writer does with each kind of target is the writer's
// own table (tests/files/SaveFileTest.cpp); here one case shows that its errors reach the
// user. Each case says what the tool answers and what the target holds afterwards.

#include "FileHelpers.h"
#include "QtPrinters.h"
#include "RunTool.h"

#include "report/Report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>

#ifdef __linux__
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmarin::testing;

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

struct Target
{
    QString folder;  //!< the test's own folder, readable by everybody
    QString path;    //!< where the tool writes
    int reader = -1; //!< a FIFO's reader, opened before the tool runs
};

//! The report of the minimum azeotrope in the bytes "Speichern" writes, in the test's locale.
QByteArray SavedReport()
{
    static const QByteArray bytes = [] {
        ToolResult r =
            RunTool(QStringList{"--locale", "de_DE", "--output", "/dev/stdout"} + MinimumArgs);
        return r.out;
    }();
    return bytes;
}

//! Standard output appended to the target, as the shell's >> does.
void AppendStandardOutput(QProcess& p, const Target& t)
{
    p.setStandardOutputFile(t.path, QIODevice::Append);
}

struct HostileCase
{
    const char* name;
    //! Makes the target and returns the tool's arguments.
    std::function<QStringList(Target&)> prepare;
    std::function<void(QProcess&, const Target&)> configure;
    int status;
    const char* message; //!< expected on standard error; empty: nothing at all
    //! What the target holds afterwards.
    std::function<void(const Target&, const ToolResult&)> check;
};

QStringList Output(const QString& path)
{
    return QStringList{"--locale", "de_DE", "--output", path} + MinimumArgs;
}

const HostileCase Cases[] = {
    // A name for one of the tool's own descriptors is written through it: the shell's append
    // keeps what the file held (a truncating open emptied it).
    {"report appended through /dev/stdout",
     [](Target& t) {
         WriteAll(t.path, "earlier lines\n");
         return Output("/dev/stdout");
     },
     AppendStandardOutput, 0, "",
     [](const Target& t, const ToolResult&) {
         EXPECT_EQ(ReadAll(t.path), "earlier lines\n" + SavedReport());
     }},
    {"PNG appended through /dev/fd/1",
     [](Target& t) {
         WriteAll(t.path, "earlier lines\n");
         return QStringList{"--png", "/dev/fd/1", "--output", "/dev/null"} + MinimumArgs;
     },
     AppendStandardOutput, 0, "",
     [](const Target& t, const ToolResult&) {
         const QByteArray bytes = ReadAll(t.path);
         EXPECT_TRUE(bytes.startsWith("earlier lines\n\x89PNG")) << bytes.left(20).toStdString();
         EXPECT_EQ(QImage::fromData(bytes.mid(14)).size(), QSize(594, 356));
     }},
    {"report appended through /dev/stderr",
     [](Target& t) {
         WriteAll(t.path, "earlier lines\n");
         return Output("/dev/stderr");
     },
     [](QProcess& p, const Target& t) { p.setStandardErrorFile(t.path, QIODevice::Append); }, 0, "",
     [](const Target& t, const ToolResult&) {
         EXPECT_EQ(ReadAll(t.path), "earlier lines\n" + SavedReport());
     }},
    // A file-size limit fails the write with a message instead of killing the tool; the old
    // file stays whole and no temporary file is left.
    {"report beyond the file-size limit",
     [](Target& t) {
         WriteAll(t.path, "old");
         return Output(t.path);
     },
     [](QProcess& p, const Target&) {
         p.setChildProcessModifier([] {
             const rlimit limit{1024, 1024};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         });
     },
     1, "Die Datei ist zu groß",
     [](const Target& t, const ToolResult&) {
         EXPECT_EQ(ReadAll(t.path), "old");
         EXPECT_EQ(QDir(t.folder).entryList(QDir::Files), QStringList{"target"});
     }},
    // A reader that went away: exit status 1 with a message, not death by SIGPIPE.
    {"report into a pipe without reader",
     [](Target&) { return MinimumArgs; },
     [](QProcess& p, const Target&) {
         p.setChildProcessModifier([] {
             int ends[2];
             if (::pipe(ends) == 0) {
                 ::close(ends[0]);
                 ::dup2(ends[1], 1);
                 ::close(ends[1]);
             }
         });
     },
     1,
     "Die Standardausgabe kann nicht geschrieben werden",
     {}},
    // As a shell does: "too many levels of symbolic links", no regular file in the link's place.
    {"no font installed",
     [](Target& t) {
         WriteAll(t.folder + "/fonts.conf", "<?xml version=\"1.0\"?><fontconfig><cachedir>" +
                                                Native(t.folder) +
                                                "/cache</cachedir></fontconfig>\n");
         return QStringList{"--png", t.path} + MinimumArgs;
     },
     [](QProcess& p, const Target& t) {
         QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
         env.insert("FONTCONFIG_FILE", t.folder + "/fonts.conf");
         p.setProcessEnvironment(env);
     },
     0, "Warnung: Es ist keine Schrift installiert",
     [](const Target& t, const ToolResult&) { EXPECT_EQ(QImage(t.path).size(), QSize(594, 356)); }},
    {"help onto a full device",
     [](Target&) { return QStringList{"--help"}; },
     [](QProcess& p, const Target&) { p.setStandardOutputFile("/dev/full"); },
     1,
     "Die Standardausgabe kann nicht geschrieben werden",
     {}},
    {"report onto a full standard output",
     [](Target&) { return MinimumArgs; },
     [](QProcess& p, const Target&) { p.setStandardOutputFile("/dev/full"); },
     1,
     "Die Standardausgabe kann nicht geschrieben werden",
     {}},
    {"no display",
     [](Target& t) {
         return QStringList{"--png", t.path} + MinimumArgs;
     },
     [](QProcess& p, const Target&) {
         QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
         env.remove("DISPLAY");
         env.remove("WAYLAND_DISPLAY");
         env.insert("QT_QPA_PLATFORM", "xcb");
         p.setProcessEnvironment(env);
     },
     0, "",
     [](const Target& t, const ToolResult&) { EXPECT_EQ(QImage(t.path).size(), QSize(594, 356)); }},
    {"a separator that Windows-1252 cannot hold",
     [](Target& t) {
         return QStringList{"--locale", "ar_EG", "--output", t.path} + MinimumArgs;
     },
     {},
     0,
     "",
     [](const Target& t, const ToolResult&) {
         const QByteArray bytes = ReadAll(t.path);
         EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "UTF-8 with a byte-order mark";
         const QString text = QString::fromUtf8(bytes.mid(3));
         EXPECT_TRUE(text.contains(u'\u066B')) << "the Arabic decimal separator, losslessly";
         EXPECT_TRUE(text.contains(QStringLiteral("T  [°C]")));
         EXPECT_EQ(text.count("\r\n"), velmarin::ReportLineCount);
     }},
};

} // namespace

TEST(BatchToolHostile, TargetsAndInputs)
{
    for (const HostileCase& c : Cases) {
        QTemporaryDir dir;
        Target t;
        t.folder = dir.filePath("folder");
        ASSERT_TRUE(QDir().mkdir(t.folder));
        ::chmod(Native(dir.path()).constData(), 0755);
        ::chmod(Native(t.folder).constData(), 0777);
        t.path = t.folder + "/target";
        const QStringList args = c.prepare(t);
        const ToolResult r = RunTool(args, [&](QProcess& p) {
            if (c.configure)
                c.configure(p, t);
        });
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err.toStdString();
        if (*c.message)
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message)))
                << c.name << ": " << r.err.toStdString();
        else
            EXPECT_EQ(r.err, QString()) << c.name;
        if (c.check)
            c.check(t, r);
        if (t.reader >= 0)
            ::close(t.reader);
        ::chmod(Native(t.folder).constData(), 0777);
    }
}

// What the run does cannot depend on whether its picture is written: the drawing fails for a
// highest temperature of exactly 0 degrees, with --png or without.
TEST(BatchToolHostile, ReportAndStatusDoNotDependOnPng)
{
    const QStringList inputs = {"-10", "-5", "38.6", "40.7", "0.89", "0.11", "-1e-300", "1000"};
    QTemporaryDir dir;
    const ToolResult without = RunTool(QStringList{"--locale", "de_DE"} + inputs);
    const ToolResult with =
        RunTool(QStringList{"--locale", "de_DE", "--png", dir.filePath("d.png")} + inputs);
    EXPECT_EQ(without.status, 1);
    EXPECT_EQ(without.err, "Gleitkommaüberlauf.\n");
    EXPECT_EQ(with.status, without.status);
    EXPECT_EQ(with.err, without.err);
    EXPECT_EQ(with.out, without.out);
}

// A name whose bytes are no UTF-8 would be written under another name (and different bad names
// onto the same file): it is refused.
TEST(BatchToolHostile, FileNameThatIsNotUtf8)
{
    QTemporaryDir dir;
    QProcess p;
    // The shell hands the raw byte 0xE9 on; a QString argument could not carry it.
    p.start("/bin/sh", QStringList{"-c",
                                   "exec \"$0\" --output \"$(printf '%s/r\\351port.txt' "
                                   "\"$1\")\" \"$@\"",
                                   VELMARIN_REPORT_EXE, dir.path()} +
                           MinimumArgs);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError())
                    .contains("ist kein gültiger Text in der Kodierung des Systems"));
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no file written";
}

// With standard output closed, the report must not go into whatever the process opens next
// as descriptor 1: it is not written, and the tool says so.
TEST(BatchToolHostile, StandardOutputClosed)
{
    for (const QStringList& args : {QStringList{"--help"}, MinimumArgs}) {
        QProcess p;
        p.start("/bin/sh",
                QStringList{"-c", "exec >&-; exec \"$0\" \"$@\"", VELMARIN_REPORT_EXE} + args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString();
        EXPECT_TRUE(
            p.readAllStandardError().contains("Die Standardausgabe kann nicht geschrieben werden"));
    }
}

// The issue's own shell session: reports written through /dev/stdout into a file the shell
// opened once, between other lines; every byte in its place.
TEST(BatchToolHostile, ReportsThroughDevStdoutBetweenShellLines)
{
    QTemporaryDir dir;
    const QString all = dir.filePath("all.txt");
    QProcess p;
    p.setProgram("/bin/sh");
    p.setArguments({"-c",
                    "{ echo a; \"$0\" --locale de_DE --output /dev/stdout \"$@\"; echo b; "
                    "\"$0\" --locale de_DE --output /dev/stdout \"$@\"; } > \"$ALL\"",
                    VELMARIN_REPORT_EXE, "78.3", "100", "38.6", "40.7", "0.89", "0.11", "78.2",
                    "1000"});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ALL", all);
    p.setProcessEnvironment(env);
    p.start();
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(ReadAll(all), "a\n" + SavedReport() + "b\n" + SavedReport());
}

// Names that cannot be meant: refused before anything is run or written.
TEST(BatchToolHostile, RefusedFileNames)
{
    QTemporaryDir dir;
    const QString same = dir.filePath("same");
    const struct
    {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--png", ""}, "--png braucht einen Dateinamen"},
        {{"--output", ""}, "--output braucht einen Dateinamen"},
        {{"--output", same, "--png", same}, "--output und --png nennen dieselbe Datei"},
        {{"--output", same, "--png",
          dir.path() + "/../" + QFileInfo(dir.path()).fileName() + "/same"},
         "--output und --png nennen dieselbe Datei"},
    };
    for (const auto& c : cases) {
        const ToolResult r = RunTool(c.args + MinimumArgs);
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing written";
    }
}

#endif
