// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/InputFile.h"

#include "files/SystemReason.h"
#include "texts/Translations.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <QScopeGuard>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velmarin {

namespace {

// Reads a whole input into memory or throws ReadFileError with a translated reason; no partial
// content is returned. The kind is checked before opening, and the size limit is applied to the
// bytes actually read. Unix uses the system calls, whose errno gives the reason; elsewhere Qt's
// file classes do the work and `streams` has no effect.
[[noreturn]] void RefuseInput(const QString& path, const QString& reason)
{
    throw ReadFileError(
        Texts::tr("The file “%1” cannot be read: %2").arg(path, reason).toStdString());
}

QString TooLarge(qint64 maxBytes)
{
    // Whole megabytes, rounded down: 5242880 is given as 5 MB, 1048575 still in bytes.
    return maxBytes >= (1 << 20) ? Texts::tr("It is larger than %1 MB").arg(maxBytes >> 20)
                                 : Texts::tr("It is larger than %1 bytes").arg(maxBytes);
}

} // namespace

QByteArray ReadInputFile(const QString& path, qint64 maxBytes, Streams streams)
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat s;
    // stat's own error: a loop of links says so, not "not found".
    if (::stat(name.constData(), &s) != 0)
        RefuseInput(path, SystemReason(errno));
    if (S_ISDIR(s.st_mode))
        RefuseInput(path, SystemReason(EISDIR));
    const bool stream = S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode);
    // A device fails both tests, so it is refused even where streams are allowed.
    if (!S_ISREG(s.st_mode) && !(stream && streams == Streams::Allowed))
        RefuseInput(path, Texts::tr("It is not a regular file"));
    if (S_ISREG(s.st_mode) && s.st_size > maxBytes)
        RefuseInput(path, TooLarge(maxBytes));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        RefuseInput(path, SystemReason(errno));
    // Also closes the descriptor when RefuseInput throws from the loop.
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RefuseInput(path, SystemReason(errno));
        if (n == 0)
            break;
        // Checked before appending, since a pipe has no size to test beforehand; exactly
        // `maxBytes` still passes.
        if (bytes.size() + n > maxBytes)
            RefuseInput(path, TooLarge(maxBytes));
        bytes.append(buffer, n);
    }
    return bytes;
#else
    (void)streams;
    const QFileInfo info(path);
    if (!info.exists())
        RefuseInput(path, SystemReason(ENOENT));
    if (info.isDir())
        RefuseInput(path, SystemReason(EISDIR));
    if (!info.isFile())
        RefuseInput(path, Texts::tr("It is not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RefuseInput(path, file.errorString());
    // One byte more than allowed tells a file at the limit from a longer one: for 100, a longer
    // file yields 101.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes)
        RefuseInput(path, TooLarge(maxBytes));
    return bytes;
#endif
}

} // namespace velmarin
