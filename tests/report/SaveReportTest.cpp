/*
 * Checks that saving a report either puts the complete new bytes at the path or throws an error
 * naming that path and leaves what stood there. Each test works in its own temporary directory,
 * saves through SaveReportFile and judges by what is then on disk. The full-disk test mounts a 64
 * KiB tmpfs, which needs root on Linux, and skips itself where that is impossible.
 */
#include "report/Report.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#ifdef __linux__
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

// Has to return void, because a failing ASSERT macro returns without a value; it ends only this
// helper, and the calling test runs on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string SaveError(const QString& path, const QByteArray& bytes)
{
    try {
        SaveReportFile(path, bytes);
    } catch (const ReportFileError& e) {
        return e.what();
    }
    return "<no error>";
}

const QByteArray Report = QByteArray("line\r\n").repeated(600);

} // namespace

TEST(SaveReportFile, WritesNewFileAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Velmarin.txt");
    SaveReportFile(path, "first\r\n");
    EXPECT_EQ(ReadAll(path), "first\r\n");
    SaveReportFile(path, Report);
    EXPECT_EQ(ReadAll(path), Report);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Velmarin.txt"});
}

TEST(SaveReportFile, MissingFolderNamesFullPathAndReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("missing/Velmarin.txt");
    EXPECT_EQ(SaveError(path, Report),
              "Cannot create file \"" + path.toStdString() + "\": No such file or directory");
}

TEST(SaveReportFile, FolderOfThatNameIsNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("Velmarin.txt"));
    const std::string error = SaveError(dir.filePath("Velmarin.txt"), Report);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the system's reason open.
    EXPECT_EQ(error.rfind(
                  "Cannot create file \"" + dir.filePath("Velmarin.txt").toStdString() + "\": ", 0),
              0u)
        << error;
    EXPECT_TRUE(QFileInfo(dir.filePath("Velmarin.txt")).isDir());
}

// A full disk must neither truncate the old report nor leave a half-written file behind.
TEST(SaveReportFile, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath("small");
    ASSERT_TRUE(QDir().mkpath(mountPoint));
#ifdef __linux__
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small tmpfs needs root";
#else
    GTEST_SKIP() << "the full-disk test mounts a Linux tmpfs";
#endif
    const QByteArray mount = "mount -t tmpfs -o size=64k velmarin-test " +
                             QFile::encodeName(mountPoint) + " 2>/dev/null";
    if (std::system(mount.constData()) != 0)
        GTEST_SKIP() << "this machine does not allow mounting a tmpfs";
    // Declared after dir and so destroyed before it: the disk is unmounted before the temporary
    // directory is deleted, also when a failed ASSERT returns early.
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
        // Without the flush a block could wait in QFile's buffer and the full disk would show too
        // late. The enclosing scope closes the filler before the save.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    const std::string error = SaveError(path, Report);
    EXPECT_EQ(error, "Cannot create file \"" + path.toStdString() + "\": No space left on device");
    EXPECT_EQ(ReadAll(path), "old report\r\n");
    QStringList left = QDir(mountPoint).entryList(QDir::Files);
    // Case-sensitive order puts "V" before "f", as the expected list has it.
    left.sort();
    EXPECT_EQ(left, QStringList({"Velmarin.txt", "filler"}));
}
