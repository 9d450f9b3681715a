#include "report/SaveFile.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#ifdef __linux__
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace velmarin;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string SaveError(const QString& path, const QByteArray& bytes)
{
    try {
        SaveFile(path, bytes);
    } catch (const SaveFileError& e) {
        return e.what();
    }
    return "<no error>";
}

//! The message of a failed save: the full path and the system's reason (Qt's own words for
//! the common errors; no translation is loaded here).
std::string Expected(const QString& path, const char* reason)
{
    return "Cannot create file \"" + path.toStdString() + "\": " + reason;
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
    EXPECT_EQ(SaveError(path, Report), Expected(path, "No such file or directory"));
}

TEST(SaveFile, FolderOfThatNameIsNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Velmarin.txt"));
    const std::string error = SaveError(dir.filePath("Velmarin.txt"), Report);
    EXPECT_EQ(error.rfind(
                  "Cannot create file \"" + dir.filePath("Velmarin.txt").toStdString() + "\": ", 0),
              0u)
        << error;
    EXPECT_TRUE(QFileInfo(dir.filePath("Velmarin.txt")).isDir());
}

#ifdef __linux__

namespace {
bool IsRoot()
{
    return geteuid() == 0;
}

//! Makes a copy of a character device (as /dev/null or /dev/full) in `folder`.
bool CopyOfDevice(const QString& folder, const char* name, unsigned minor, QString* path)
{
    *path = folder + "/" + name;
    return ::mknod(QFile::encodeName(*path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

bool IsCharacterDevice(const QString& path)
{
    struct stat s;
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 && S_ISCHR(s.st_mode);
}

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
    QString null, full;
    ASSERT_TRUE(CopyOfDevice(dir.path(), "null", 3, &null));
    ASSERT_TRUE(CopyOfDevice(dir.path(), "full", 7, &full));
    EXPECT_EQ(SaveError(null, Report), "<no error>");
    EXPECT_TRUE(IsCharacterDevice(null)) << "still the device, not a 3 KB regular file";
    EXPECT_EQ(SaveError(full, Report), Expected(full, "No space left on device"));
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
    WriteAll(path, "old\r\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0666), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    {
        AsUnprivilegedUser nobody;
        EXPECT_EQ(SaveError(path, Report), "<no error>");
        EXPECT_EQ(SaveError(folder + "/new.txt", Report),
                  Expected(folder + "/new.txt", "Permission denied"));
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
    WriteAll(path, "old\r\n");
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
        ~Unmount() { std::system(("umount " + point).constData()); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString path = mountPoint + "/Velmarin.txt";
    WriteAll(path, "old report\r\n");
    // Fill the rest of the disk.
    {
        QFile filler(mountPoint + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    EXPECT_EQ(SaveError(path, Report), Expected(path, "No space left on device"));
    EXPECT_EQ(ReadAll(path), "old report\r\n");
    EXPECT_EQ(Files(mountPoint), QStringList({"Velmarin.txt", "filler"}));
}

#endif
