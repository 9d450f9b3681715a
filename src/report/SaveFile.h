#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace velmarin {

//! Saving failed; the message names the full path and the system's reason.
class SaveFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! Writes `bytes` to `path` (a report or a picture) so that nothing is lost:
//! - a regular file, or a new one, gets the bytes in a temporary file beside it, which
//!   replaces it only once everything is written; the old file's owner, group and permission
//!   bits carry over where the process may set them;
//! - where the folder refuses the temporary file but the existing file is writable, the file
//!   is written in place (a full disk can then leave it truncated);
//! - a target that is not a regular file (a device, a FIFO, a socket, /dev/stdout) is opened
//!   and written in place, never replaced.
//! Every write and the close are checked. Throws SaveFileError; a failed replacement leaves
//! the old file untouched.
void SaveFile(const QString& path, const QByteArray& bytes);

} // namespace velmarin
