// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace velmarin {

//! Saving failed; the message names the full path, what failed and the system's reason, in
//! German.
class SaveFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

//! Whether a save may wait for a target that makes the writer wait: a FIFO nobody reads yet,
//! a reader that takes the bytes slowly. A window must not freeze; a command-line tool may wait
//! as command-line tools do.
enum class Waiting
{
    Allowed,
    Refused
};

//! Writes `bytes` to `path` (a report or a picture) so that nothing is lost:
//! - a name for one of the process's own descriptors (/dev/stdout, /dev/fd/2,
//!   /proc/self/fd/1, a link to one of them) is written through that descriptor, as writing
//!   to it directly would: the shell's append is kept, nothing is truncated;
//! - a regular file, or a new one, gets the bytes in a temporary file beside it, synced to the
//!   disk, which replaces it only once everything is written; the old file's owner, group and
//!   permission bits carry over where the process may set them; a link is followed, so that
//!   the file it names is replaced and the link stays;
//! - where the folder refuses the temporary file but the existing file is writable, the file
//!   is written in place (a full disk can then leave it truncated);
//! - a target that is not a regular file (a device, a FIFO, a socket) is opened and written in
//!   place, never replaced; with Waiting::Refused a FIFO without a reader, or one whose reader
//!   takes nothing for a few seconds, fails at once rather than blocking.
//! Every write, the sync and the close are checked. Throws SaveFileError; a failed replacement
//! leaves the old file untouched and no temporary file behind.
void SaveFile(const QString& path, const QByteArray& bytes, Waiting waiting = Waiting::Allowed);

//! Many saves with SaveFile's guarantee (each target complete or untouched, never torn) and
//! their syncs gathered, as a batch of many mixtures needs them: Save() writes a file completely
//! into its temporary file beside the target at once; Commit() syncs all of them with one sync
//! for each file system, renames each into place and syncs each folder once. Save() commits by
//! itself once `MaxPending` files wait, so that a long batch puts its files in place as it goes.
//! A signal as PrepareProcessForSaving() sets up, or a group ended without Commit(), removes
//! the temporary files still waiting. Groups and single saves may run on several threads at
//! once. Targets that SaveFile writes in place (the process's own
//! descriptors, devices, FIFOs, a file in a folder that refuses new files) are written at once.
class TSaveGroup
{
public:
    static constexpr int MaxPending = 256;

    TSaveGroup();
    ~TSaveGroup();
    TSaveGroup(const TSaveGroup&) = delete;
    TSaveGroup& operator=(const TSaveGroup&) = delete;

    //! Throws SaveFileError where the file cannot be written; the messages of files that an
    //! automatic commit could not put in place are kept for the next Commit().
    void Save(const QString& path, const QByteArray& bytes);
    //! Puts every waiting file in place. Returns the SaveFileError message of each file that
    //! could not be (its target untouched, its temporary file removed), in the order saved.
    QStringList Commit();

private:
    struct Pending;
    std::vector<Pending> pending_;
    QStringList failures_;
};

//! Removes from `folder` the temporary files that saves of killed processes left there: the
//! program's own by their name (the target's name, ".velmarin-", the writer's process id and
//! six characters), regular files of this user only, at least `minimumAge` old, and either
//! their writer is gone or they are `maximumAge` old. A save runs it once in each folder it
//! writes to, before its first temporary file there. (The program's saves on other systems
//! leave nothing of that name.)
void RemoveStaleTemporaryFiles(const QString& folder,
                               std::chrono::seconds minimumAge = std::chrono::minutes(1),
                               std::chrono::seconds maximumAge = std::chrono::hours(24));

//! Prepares the process for saving: a file-size limit fails a write with a message (EFBIG)
//! instead of killing the process (SIGXFSZ), and SIGTERM, SIGINT or SIGHUP during a save
//! remove the temporary file before the process ends as the signal says.
void PrepareProcessForSaving();

} // namespace velmarin
