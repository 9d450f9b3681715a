// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SystemReason.h"

#include "texts/Translations.h"

#include <cerrno>

namespace velmarin {

// Turns an error number into one translated sentence with a single switch that keeps no state. The
// number comes in as an argument and errno is not read here, so a caller must take it before
// another call overwrites it.
QString SystemReason(int error)
{
    // The C library's own texts follow its language, which need not be the program's: the
    // program says the reason in the language of the rest of its message.
    switch (error) {
    case EACCES: return Texts::tr("Permission denied");
    case EPERM: return Texts::tr("Operation not permitted");
    case ENOENT: return Texts::tr("No such file or directory");
    case ENOTDIR: return Texts::tr("A part of the path is not a directory");
    case EISDIR: return Texts::tr("Is a directory");
    case ENOSPC: return Texts::tr("No space left on device");
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT; without the macro the label would not
    // compile.
    case EDQUOT: return Texts::tr("Disk quota exceeded");
#endif
    case EFBIG: return Texts::tr("File too large");
    case EROFS: return Texts::tr("Read-only file system");
    case ELOOP: return Texts::tr("Too many levels of symbolic links");
    case ENAMETOOLONG: return Texts::tr("File name too long");
    // Opening a FIFO for writing without blocking gives this error while nobody has it open for
    // reading.
    case ENXIO: return Texts::tr("No such device or address");
    case ENODEV: return Texts::tr("No such device");
    case EIO: return Texts::tr("Input/output error");
    case EBADF: return Texts::tr("The file descriptor is not open");
    case EPIPE: return Texts::tr("No program reads the data (broken pipe)");
    // The process's own limit and the system-wide one share a text.
    case EMFILE:
    case ENFILE: return Texts::tr("Too many open files");
    case ETXTBSY: return Texts::tr("The file is being run as a program");
    case EBUSY: return Texts::tr("Device or resource busy");
    case EEXIST: return Texts::tr("File exists");
    case ENOMEM: return Texts::tr("Not enough memory available");
    // A non-blocking write reports this when it would have to wait.
    case EAGAIN: return Texts::tr("The target takes no data");
    case EINVAL: return Texts::tr("Invalid argument");
    // Keeps the number, so that an unlisted error can still be looked up.
    default: return Texts::tr("System error %1").arg(error);
    }
}

} // namespace velmarin
