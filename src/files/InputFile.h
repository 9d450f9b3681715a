// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace velmarin {

//! An input file that cannot be read: the message names the file and the reason, in German.
class ReadFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! Which inputs ReadInputFile takes besides regular files.
enum class Streams
{
    Refused, //!< a FIFO could block, a device never end: regular files only
    Allowed  //!< pipes and FIFOs are read to their end (standard input as /dev/stdin, a
             //!< shell's <(…)); devices and folders are still refused
};

//! The bytes of the input file `path`, at most `maxBytes` of them. Throws ReadFileError
//! ("Die Datei „…“ kann nicht gelesen werden: …") for a file that is missing, a loop of links,
//! unreadable, a folder or a device, not of the kinds `streams` allows, or larger than
//! `maxBytes`.
QByteArray ReadInputFile(const QString& path, qint64 maxBytes, Streams streams);

} // namespace velmarin
