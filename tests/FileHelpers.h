// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Files as the saving tests prepare and read them.

#include <QByteArray>
#include <QFile>
#include <QString>

#ifdef __linux__
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace velmarin::testing {

//! The bytes of the file, or "<missing>".
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

//! Makes the file with these bytes; false where it cannot.
inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

#ifdef __linux__
inline bool IsRoot()
{
    return geteuid() == 0;
}

inline bool IsCharacterDevice(const QString& path)
{
    struct stat s;
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 && S_ISCHR(s.st_mode);
}

//! A copy of the character device 1:minor (3 /dev/null, 7 /dev/full) at `path`; needs root.
inline bool CopyOfDevice(const QString& path, unsigned minor)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}
#endif

} // namespace velmarin::testing
