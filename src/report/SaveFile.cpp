#include "report/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmarin {

namespace {

[[noreturn]] void Fail(const QString& path, const QString& reason)
{
    const QString fullPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    throw SaveFileError(
        QStringLiteral("Cannot create file \"%1\": %2").arg(fullPath, reason).toStdString());
}

//! All of `bytes`, then a flush; Qt reports neither a short write nor a failed flush itself.
bool WriteAll(QFileDevice& file, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            return false;
        written += n;
    }
    return file.flush() && file.error() == QFileDevice::NoError;
}

//! A device, a FIFO or a socket, or a name for an open descriptor such as /dev/stdout: it is
//! written to, never replaced by a regular file.
bool IsSpecialTarget(const QFileInfo& target)
{
    if (target.exists() && !target.isFile() && !target.isDir())
        return true;
#ifdef Q_OS_UNIX
    const QString path = target.absoluteFilePath();
    return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/"));
#else
    return false;
#endif
}

void WriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail(path, file.errorString());
    if (!WriteAll(file, bytes))
        Fail(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        Fail(path, file.errorString());
}

} // namespace

void SaveFile(const QString& path, const QByteArray& bytes)
{
    if (IsSpecialTarget(QFileInfo(path))) {
        WriteInPlace(path, bytes);
        return;
    }
#ifdef Q_OS_UNIX
    struct stat old;
    const bool replacing = ::stat(QFile::encodeName(path).constData(), &old) == 0;
#endif
    QSaveFile file(path);
    // A read-only folder refuses the temporary file; an existing writable file in it is then
    // written in place rather than not at all.
    file.setDirectWriteFallback(true);
    auto fail = [&file, &path] {
        const QString reason = file.errorString();
        file.cancelWriting();
        Fail(path, reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        Fail(path, file.errorString());
    if (!WriteAll(file, bytes))
        fail();
#ifdef Q_OS_UNIX
    // The new file takes the old one's place with its owner and mode; whatever of that the
    // process may not set stays as created (owner first: a change of owner clears set-id bits).
    if (replacing) {
        const int fd = file.handle();
        [[maybe_unused]] const int owned = ::fchown(fd, old.st_uid, old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    }
#endif
    if (!file.commit())
        fail();
}

} // namespace velmarin
