// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SaveFile.h"

#include "FileHelpers.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>
#ifdef __linux__
#include <csignal>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace velmarin;
using namespace velmarin::testing;

namespace {

std::string SaveError(const QString& path, const QByteArray& bytes)
{
    try {
        SaveFile(path, bytes);
    } catch (const SaveFileError& e) {
        return e.what();
    }
    return "<no error>";
}

//! The message of a save that could not make the file: the full path and the system's reason,
//! in German whatever the C library's language.
std::string CannotCreate(const QString& path, const char* reason)
{
    return "Die Datei „" + QDir::toNativeSeparators(path).toStdString() +
           "“ kann nicht angelegt werden: " + reason;
}

//! The same for a file that was made (or opened) but could not be written whole.
std::string CannotWrite(const QString& path, const char* reason)
{
    return "Die Datei „" + QDir::toNativeSeparators(path).toStdString() +
           "“ kann nicht geschrieben werden: " + reason;
}

const QByteArray Report = QByteArray("line\r\n").repeated(600);

QStringList Files(const QString& folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::System);
    files.sort();
    return files;
}

} // namespace

TEST(SaveFile, WritesNewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    SaveFile(path, "first\r\n");
    EXPECT_EQ(ReadAll(path), "first\r\n");
    SaveFile(path, Report);
    EXPECT_EQ(ReadAll(path), Report);
    EXPECT_EQ(Files(dir.path()), QStringList{"Velmarin.txt"});
}

TEST(SaveFile, MissingFolderNamesFullPathAndReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/Velmarin.txt");
    EXPECT_EQ(SaveError(path, Report), CannotCreate(path, "Datei oder Verzeichnis nicht gefunden"));
}

TEST(SaveFile, FolderOfThatNameIsNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Velmarin.txt"));
    const std::string error = SaveError(dir.filePath("Velmarin.txt"), Report);
    EXPECT_EQ(error, CannotCreate(dir.filePath("Velmarin.txt"), "Ist ein Verzeichnis"));
    EXPECT_TRUE(QFileInfo(dir.filePath("Velmarin.txt")).isDir());
}

// A name as German students give their files, in a folder of such a name.
TEST(SaveFile, UmlautsInTheNameAndTheFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Übung Größen")));
    const QString path = dir.filePath(QStringLiteral("Übung Größen/Siedediagramm äöü ß.txt"));
    SaveFile(path, Report);
    EXPECT_EQ(ReadAll(path), Report);
    EXPECT_EQ(Files(dir.filePath(QStringLiteral("Übung Größen"))),
              QStringList{QStringLiteral("Siedediagramm äöü ß.txt")});
}

#ifdef _WIN32
// On Windows a file the user made read-only keeps its bytes, and the save says why it failed
// (Linux replaces it, keeping its mode, as a folder one may write in allows).
TEST(SaveFile, ReadOnlyFileIsLeftAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    SaveFile(path, "first\r\n");
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    EXPECT_EQ(SaveError(path, Report), CannotWrite(path, "Keine Berechtigung"));
    EXPECT_EQ(ReadAll(path), "first\r\n");
    EXPECT_EQ(Files(dir.path()), QStringList{"Velmarin.txt"});
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}
#endif

#ifdef __linux__

namespace {
//! File access as the unprivileged user "nobody" for the life of the object, where the test
//! runs as root (as CI does); a test run as a user is unprivileged already.
class AsUnprivilegedUser
{
public:
    AsUnprivilegedUser()
    {
        if (IsRoot()) {
            setfsgid(65534);
            setfsuid(65534);
        }
    }
    ~AsUnprivilegedUser()
    {
        if (IsRoot()) {
            setfsuid(0);
            setfsgid(0);
        }
    }
};
} // namespace

// A device or a FIFO is written to, never replaced by a regular file; its errors fail the save.
TEST(SaveFile, SpecialFilesAreWrittenInPlace)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader that is already there: the report fits the pipe's buffer.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(SaveError(fifo, Report), "<no error>");
    QByteArray received(2 * Report.size(), '\0');
    const ssize_t n = ::read(reader, received.data(), std::size_t(received.size()));
    ::close(reader);
    received.resize(int(std::max<ssize_t>(n, 0)));
    EXPECT_EQ(received, Report) << "the reader of the FIFO gets the report";
    EXPECT_EQ(Files(dir.path()), QStringList{"fifo"});

    if (!IsRoot())
        GTEST_SKIP() << "making device files needs root";
    const QString null = dir.filePath("null"), full = dir.filePath("full");
    ASSERT_TRUE(CopyOfDevice(null, 3));
    ASSERT_TRUE(CopyOfDevice(full, 7));
    EXPECT_EQ(SaveError(null, Report), "<no error>");
    EXPECT_TRUE(IsCharacterDevice(null)) << "still the device, not a 3 KB regular file";
    EXPECT_EQ(SaveError(full, Report),
              CannotWrite(full, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
    EXPECT_TRUE(IsCharacterDevice(full));
    EXPECT_EQ(Files(dir.path()), QStringList({"fifo", "full", "null"})) << "no temporary file";
}

// A writable file in a folder that refuses new files is written in place; a new file there
// cannot be made.
TEST(SaveFile, ReadOnlyFolderWithAWritableFile)
{
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("read-only");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/f.txt";
    ASSERT_TRUE(WriteAll(path, "old\r\n"));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        AsUnprivilegedUser nobody;
        EXPECT_EQ(SaveError(path, Report), "<no error>");
        EXPECT_EQ(SaveError(folder + "/new.txt", Report),
                  CannotCreate(folder + "/new.txt", "Keine Berechtigung"));
    }
    EXPECT_EQ(ReadAll(path), Report);
    EXPECT_EQ(Files(folder), QStringList{"f.txt"});
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

// Replacing a file keeps its owner, group and permission bits.
TEST(SaveFile, ReplacementKeepsOwnerAndMode)
{
    if (!IsRoot())
        GTEST_SKIP() << "giving a file to another user needs root";
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    ASSERT_TRUE(WriteAll(path, "old\r\n"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    SaveFile(path, Report);
    EXPECT_EQ(ReadAll(path), Report);
    struct stat s;
    ASSERT_EQ(::stat(name.constData(), &s), 0);
    EXPECT_EQ(s.st_uid, 65534u);
    EXPECT_EQ(s.st_gid, 65534u);
    EXPECT_EQ(s.st_mode & 07777, 0444u);
}

// A full disk must neither truncate the old report nor leave a half-written file behind.
TEST(SaveFile, FullDiskKeepsTheOldFile)
{
    if (!IsRoot())
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QByteArray mount = "mount -t tmpfs -o size=64k velmarin-test " +
                             QFile::encodeName(mountPoint) + " 2>/dev/null";
    if (std::system(mount.constData()) != 0)
        GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
    struct Unmount
    {
        QByteArray point;
        ~Unmount() { [[maybe_unused]] const int r = std::system(("umount " + point).constData()); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString path = mountPoint + "/Velmarin.txt";
    ASSERT_TRUE(WriteAll(path, "old report\r\n"));
    // Fill the rest of the disk.
    {
        QFile filler(mountPoint + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    EXPECT_EQ(SaveError(path, Report),
              CannotWrite(path, "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"));
    EXPECT_EQ(ReadAll(path), "old report\r\n");
    EXPECT_EQ(Files(mountPoint), QStringList({"Velmarin.txt", "filler"}));
}

// A name for one of the process's own descriptors is written through that descriptor, at its
// offset: nothing it held before is truncated.
TEST(SaveFile, OwnDescriptorsAreWrittenThroughNotTruncated)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("log.txt");
    ASSERT_TRUE(WriteAll(log, "earlier\n"));
    const int fd = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    const QString link = dir.filePath("link");
    ASSERT_EQ(::symlink(QFile::encodeName("/dev/fd/" + QString::number(fd)).constData(),
                        QFile::encodeName(link).constData()),
              0);
    for (const QString& name :
         {"/dev/fd/" + QString::number(fd), "/proc/self/fd/" + QString::number(fd), link})
        EXPECT_EQ(SaveError(name, "line\n"), "<no error>") << name.toStdString();
    ::close(fd);
    EXPECT_EQ(ReadAll(log), "earlier\nline\nline\nline\n");
    EXPECT_EQ(SaveError("/dev/fd/987", "x"),
              CannotWrite("/dev/fd/987", "Der Dateideskriptor ist nicht geöffnet"));
}

// A chain of links with no end fails as the shell fails; the link stays a link.
TEST(SaveFile, LoopOfLinksFails)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a"), b = dir.filePath("b");
    ASSERT_EQ(::symlink("b", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(b).constData()), 0);
    EXPECT_EQ(SaveError(a, Report), CannotCreate(a, "Zu viele Ebenen aus symbolischen Links"));
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    // A link to a file names the file that is replaced; the link stays.
    const QString file = dir.filePath("file.txt"), toFile = dir.filePath("to-file");
    ASSERT_TRUE(WriteAll(file, "old"));
    ASSERT_EQ(::symlink("file.txt", QFile::encodeName(toFile).constData()), 0);
    SaveFile(toFile, Report);
    EXPECT_TRUE(QFileInfo(toFile).isSymLink());
    EXPECT_EQ(ReadAll(file), Report);
}

// Beyond the file-size limit the write fails with a message rather than the signal that kills
// the process by default; the old file stays whole.
TEST(SaveFile, FileSizeLimitFailsTheWriteWithAMessage)
{
    PrepareProcessForSaving();
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    ASSERT_TRUE(WriteAll(path, "old"));
    rlimit old;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const rlimit small{1024, old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string error = SaveError(path, Report);
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(error, CannotWrite(path, "Die Datei ist zu groß"));
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(Files(dir.path()), QStringList{"Velmarin.txt"});
}

// SIGTERM, SIGINT or SIGHUP while a save is under way: the process ends as the signal says,
// and its temporary file goes with it.
TEST(SaveFile, TerminationDuringASaveLeavesNoTemporaryFile)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir dir;
        const QString path = dir.filePath("Velmarin.txt");
        ASSERT_TRUE(WriteAll(path, "old"));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // As a program started in the foreground has it (a shell's background job starts
            // with SIGINT ignored, which the save leaves so).
            std::signal(signal, SIG_DFL);
            PrepareProcessForSaving();
            // Large enough that the write is still under way when the signal arrives.
            const QByteArray big(128 << 20, 'x');
            try {
                SaveFile(path, big);
            } catch (...) {
            }
            ::_exit(0);
        }
        // Wait for the temporary file, then stop the writer.
        bool seen = false;
        for (int i = 0; i < 2000 && !seen; ++i) {
            seen = Files(dir.path()).size() == 2;
            if (!seen)
                ::usleep(1000);
        }
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(seen) << "the temporary file appeared";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(Files(dir.path()), QStringList{"Velmarin.txt"}) << signal;
        EXPECT_EQ(ReadAll(path), "old");
    }
}

// Gathered saves: each target untouched until the commit, then complete; an old file's mode
// kept; a file that cannot be put in place named, its temporary file gone, the others in
// place; a group ended without a commit leaves nothing behind; more files than a group holds
// at once are put in place as they come.
TEST(SaveGroup, TargetsCompleteOrUntouched)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.txt");
    ASSERT_TRUE(WriteAll(old, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(old).constData(), 0640), 0);
    const QString taken = dir.filePath("taken.txt");
    {
        TSaveGroup group;
        group.Save(dir.filePath("new.txt"), Report);
        group.Save(old, "new");
        group.Save(taken, "lost");
        EXPECT_EQ(ReadAll(old), "old") << "untouched before the commit";
        EXPECT_FALSE(QFile::exists(dir.filePath("new.txt")));
        EXPECT_EQ(Files(dir.path()).size(), 4) << "old.txt and three temporary files";
        // A folder takes the third target's name before the commit: its rename fails.
        ASSERT_TRUE(QDir().mkpath(taken));
        const QStringList failures = group.Commit();
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0].toStdString(),
                  CannotWrite(taken, "Ist ein Verzeichnis"));
        EXPECT_EQ(group.Commit(), QStringList()) << "nothing left to commit";
    }
    EXPECT_EQ(ReadAll(dir.filePath("new.txt")), Report);
    EXPECT_EQ(ReadAll(old), "new");
    struct stat s;
    ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &s), 0);
    EXPECT_EQ(s.st_mode & 07777, 0640u);
    EXPECT_EQ(Files(dir.path()), QStringList({"new.txt", "old.txt"})) << "no temporary file left";

    {
        TSaveGroup group;
        group.Save(old, "never");
    }
    EXPECT_EQ(ReadAll(old), "new") << "a group ended without a commit";
    EXPECT_EQ(Files(dir.path()), QStringList({"new.txt", "old.txt"}));

    QTemporaryDir many;
    TSaveGroup group;
    const int count = TSaveGroup::MaxPending + 3;
    for (int n = 1; n <= count; ++n)
        group.Save(many.filePath(QStringLiteral("r-%1.txt").arg(n)), QByteArray::number(n));
    EXPECT_EQ(ReadAll(many.filePath("r-1.txt")), "1") << "put in place once the group was full";
    EXPECT_FALSE(QFile::exists(many.filePath(QStringLiteral("r-%1.txt").arg(count))));
    EXPECT_EQ(group.Commit(), QStringList());
    EXPECT_EQ(Files(many.path()).size(), count);
    EXPECT_EQ(ReadAll(many.filePath(QStringLiteral("r-%1.txt").arg(count))), QByteArray::number(count));
}

// A signal while files wait for their commit removes every waiting temporary file.
TEST(SaveGroup, TerminationRemovesTheWaitingFiles)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("old.txt");
    ASSERT_TRUE(WriteAll(old, "old"));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        PrepareProcessForSaving();
        TSaveGroup group;
        for (int n = 0; n < 5; ++n)
            group.Save(dir.filePath(QStringLiteral("r-%1.txt").arg(n)), Report);
        group.Save(old, "new");
        [[maybe_unused]] const ssize_t w = ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(Files(dir.path()).size(), 7) << "old.txt and six temporary files";
    ::kill(child, SIGTERM);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(Files(dir.path()), QStringList{"old.txt"});
    EXPECT_EQ(ReadAll(old), "old");
}

// What killed runs left beside their targets goes with the next save into that folder: the
// program's own temporary files only (their name, a regular file, old enough, their writer gone
// or very old); a user's files of similar names, and files a running save may still own, stay.
TEST(SaveFile, TemporaryFilesOfKilledRunsGoWithTheNextSave)
{
    QTemporaryDir dir;
    const QString gone = QString::number(std::numeric_limits<pid_t>::max()); // no such process
    const QString running = QString::number(::getppid());
    const QString self = QString::number(::getpid());
    struct Case
    {
        QString name;
        int ageSeconds;
        bool stays;
    };
    const Case cases[] = {
        {"Bericht.txt.velmarin-" + gone + "-a1B2c3", 120, false},
        {"Siedediagramm.png.velmarin-" + gone + "-ZZZZZZ", 3 * 86400, false},
        {"Bericht.txt.velmarin-" + running + "-a1B2c3", 2 * 86400, false},
        {"Bericht.txt.velmarin-" + gone + "-x1y2z3", 10, true},      // perhaps a save under way
        {"Bericht.txt.velmarin-" + running + "-x1y2z4", 3600, true}, // its writer still runs
        {"Bericht.txt.velmarin-" + self + "-x1y2z5", 3 * 86400, true},
        {"Bericht.txt.a1B2c3", 3 * 86400, true}, // a user's file
        {"Bericht.txt.velmarin-" + gone + "-a1B2c", 3 * 86400, true},
        {"Bericht.txt.velmarin-" + gone + "-a1B2c3.bak", 3 * 86400, true},
        {"Bericht.txt.velmarin--a1B2c3", 3 * 86400, true},
    };
    const time_t now = ::time(nullptr);
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        ASSERT_TRUE(WriteAll(path, "left"));
        const struct timespec times[2] = {{now - c.ageSeconds, 0}, {now - c.ageSeconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    }
    // Neither a folder nor a link of such a name is touched, nor what a link points to.
    const QString oldName = "Bericht.txt.velmarin-" + gone + "-d1r000";
    ASSERT_TRUE(QDir(dir.path()).mkdir(oldName));
    const QString link = "Bericht.txt.velmarin-" + gone + "-l1nk00";
    ASSERT_TRUE(QFile::link(dir.filePath("Bericht.txt.a1B2c3"), dir.filePath(link)));
    const struct timespec old[2] = {{now - 3 * 86400, 0}, {now - 3 * 86400, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dir.filePath(link)).constData(), old,
                          AT_SYMLINK_NOFOLLOW),
              0);

    SaveFile(dir.filePath("Bericht.txt"), "new");

    QStringList expected{"Bericht.txt", link};
    for (const Case& c : cases)
        if (c.stays)
            expected << c.name;
    expected.sort();
    EXPECT_EQ(Files(dir.path()), expected);
    EXPECT_TRUE(QFileInfo(dir.filePath(oldName)).isDir());
    EXPECT_EQ(ReadAll(dir.filePath("Bericht.txt")), "new");
}

// Saves from several threads at once, single ones and groups, each get their own temporary
// file: every target ends complete, nothing temporary is left.
TEST(SaveFile, SavesOnSeveralThreadsAtOnce)
{
    QTemporaryDir dir;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&dir, t] {
            TSaveGroup group;
            for (int n = 0; n < 50; ++n) {
                const QByteArray bytes = Report + QByteArray::number(t * 1000 + n);
                SaveFile(dir.filePath(QStringLiteral("single-%1.txt").arg(t)), bytes);
                group.Save(dir.filePath(QStringLiteral("group-%1-%2.txt").arg(t).arg(n)), bytes);
            }
            EXPECT_EQ(group.Commit(), QStringList());
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(Files(dir.path()).size(), 8 + 8 * 50);
    for (int t = 0; t < 8; ++t) {
        EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("single-%1.txt").arg(t))),
                  Report + QByteArray::number(t * 1000 + 49));
        EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("group-%1-7.txt").arg(t))),
                  Report + QByteArray::number(t * 1000 + 7));
    }
}

#endif
