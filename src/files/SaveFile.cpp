// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/SaveFile.h"

#include "files/SystemReason.h"

#include "texts/Translations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#ifdef Q_OS_UNIX
#include <QScopeGuard>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace velmarin {

namespace {

QString FullPath(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

[[noreturn]] void FailCreate(const QString& path, const QString& reason)
{
    throw SaveFileError(Texts::tr("The file “%1” cannot be created: %2")
                            .arg(FullPath(path), reason)
                            .toStdString());
}

QString WriteFailure(const QString& path, const QString& reason)
{
    return Texts::tr("The file “%1” cannot be written: %2")
        .arg(FullPath(path), reason);
}

[[noreturn]] void FailWrite(const QString& path, const QString& reason)
{
    throw SaveFileError(WriteFailure(path, reason).toStdString());
}

} // namespace

#ifdef Q_OS_UNIX

namespace {

// The temporary file of the save under way, for the signal handler. Written only outside the
// handler, with `tempActive` cleared while the name changes.
char tempName[PATH_MAX + 16];
volatile std::sig_atomic_t tempActive = 0;

// The temporary files of a save group waiting for their commit: a slot holds a name the group
// owns, or null. Lock-free atomics, so that the handler may read them.
std::atomic<char*> groupTemps[TSaveGroup::MaxPending];
static_assert(std::atomic<char*>::is_always_lock_free);

extern "C" void RemoveTempAndDie(int signal)
{
    if (tempActive)
        ::unlink(tempName);
    for (std::atomic<char*>& slot : groupTemps)
        if (const char* name = slot.load())
            ::unlink(name);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

//! A temporary file beside `target`, made in the signal handler's own buffer: the handler knows
//! its name from the moment it exists. Removed unless it was renamed into place.
class TempFile
{
public:
    explicit TempFile(const std::string& target)
    {
        tempActive = 0;
        // A bounded copy: a name too long for the buffer is refused, never cut.
        const int length = std::snprintf(tempName, sizeof tempName, "%s.XXXXXX", target.c_str());
        if (length < 0 || std::size_t(length) >= sizeof tempName) {
            error_ = ENAMETOOLONG;
            return;
        }
        // mkostemp writes the name into the buffer before it creates the file.
        tempActive = 1;
        fd_ = ::mkostemp(tempName, O_CLOEXEC);
        if (fd_ < 0) {
            error_ = errno;
            tempActive = 0;
        }
    }
    ~TempFile()
    {
        if (tempActive)
            ::unlink(tempName);
        tempActive = 0;
    }
    int Descriptor() const { return fd_; } //!< -1 where it could not be made
    int Error() const { return error_; }
    const char* Name() const { return tempName; }
    void Renamed() { tempActive = 0; }

private:
    int fd_ = -1;
    int error_ = 0;
};

//! The descriptor that a name of the form /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N,
//! /proc/self/fd/N or /proc/<this process>/fd/N stands for.
std::optional<int> OwnDescriptor(const QString& path)
{
    if (path == QLatin1String("/dev/stdin"))
        return 0;
    if (path == QLatin1String("/dev/stdout"))
        return 1;
    if (path == QLatin1String("/dev/stderr"))
        return 2;
    const QString pid = QString::number(::getpid());
    for (const QString& prefix : {QStringLiteral("/dev/fd/"), QStringLiteral("/proc/self/fd/"),
                                  QStringLiteral("/proc/thread-self/fd/"),
                                  QStringLiteral("/proc/%1/fd/").arg(pid)}) {
        if (!path.startsWith(prefix))
            continue;
        bool ok = false;
        const int fd = path.mid(prefix.size()).toInt(&ok);
        if (ok && fd >= 0 && QString::number(fd) == path.mid(prefix.size()))
            return fd;
    }
    return std::nullopt;
}

struct ResolvedTarget
{
    QString path;                  //!< after following the links at its end
    std::optional<int> descriptor; //!< one of the process's own descriptors
    int error = 0;                 //!< ELOOP for a chain of links with no end
};

//! Follows the links at the end of `path` one at a time, stopping at a name for one of the
//! process's own descriptors: the kernel would lead /dev/stdout on to the file behind the
//! descriptor, whose opening with truncation would empty what the shell appends to.
ResolvedTarget Resolve(const QString& path)
{
    QString current = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (int hops = 0; hops <= 40; ++hops) {
        if (const auto fd = OwnDescriptor(current))
            return {current, fd};
        const QByteArray native = QFile::encodeName(current);
        struct stat s;
        if (::lstat(native.constData(), &s) != 0 || !S_ISLNK(s.st_mode))
            return {current, std::nullopt};
        char target[PATH_MAX];
        const ssize_t n = ::readlink(native.constData(), target, sizeof target);
        if (n <= 0 || std::size_t(n) >= sizeof target)
            return {current, std::nullopt};
        const QString next = QFile::decodeName(QByteArray(target, int(n)));
        current = QDir::cleanPath(QDir::isAbsolutePath(next)
                                      ? next
                                      : QFileInfo(current).absolutePath() + u'/' + next);
    }
    return {current, std::nullopt, ELOOP};
}

//! Writes all of `bytes` to `fd`; 0 or the error number. With waiting refused, the descriptor
//! is non-blocking and a reader that takes nothing for a few seconds fails the write.
int WriteAll(int fd, const QByteArray& bytes, Waiting waiting)
{
    constexpr int PatienceMs = 5000;
    const char* data = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n > 0) {
            data += n;
            left -= std::size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waiting == Waiting::Refused) {
            pollfd p{fd, POLLOUT, 0};
            const int ready = ::poll(&p, 1, PatienceMs);
            if (ready > 0 && !(p.revents & (POLLERR | POLLHUP)))
                continue;
            return ready == 0 ? EAGAIN : EPIPE;
        }
        return n < 0 ? errno : EIO;
    }
    return 0;
}

int Close(int fd)
{
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

void WriteThroughDescriptor(const QString& path, int fd, const QByteArray& bytes)
{
    if (::fcntl(fd, F_GETFD) < 0)
        FailWrite(path, SystemReason(EBADF));
    if (const int error = WriteAll(fd, bytes, Waiting::Allowed))
        FailWrite(path, SystemReason(error));
}

//! A device, a FIFO, a socket or a name under /dev or /proc: opened and written in place.
void WriteInPlace(const QString& path, const QByteArray& bytes, bool fifo, Waiting waiting)
{
    const bool nonBlocking = fifo && waiting == Waiting::Refused;
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY |
                              (nonBlocking ? O_NONBLOCK : 0),
                          0666);
    if (fd < 0) {
        if (errno == ENXIO && nonBlocking)
            FailWrite(path, Texts::tr("No program reads from this pipe"));
        FailCreate(path, SystemReason(errno));
    }
    int error = WriteAll(fd, bytes, nonBlocking ? Waiting::Refused : waiting);
    const int closed = Close(fd);
    if (!error)
        error = closed;
    if (error)
        FailWrite(path, SystemReason(error));
}

mode_t CreationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

//! Writes `bytes` into `temp`, a new file beside `path`, with the old file's owner and mode,
//! synced to the disk where `sync` is set, and closes it. Where the folder refuses new files but
//! holds a writable file of that name, that file is written in place instead: false.
bool WriteReplacement(TempFile& temp, const QString& path, const QByteArray& native,
                      const QByteArray& bytes, const struct stat* old, bool sync)
{
    const int fd = temp.Descriptor();
    if (fd < 0) {
        const int refused = temp.Error();
        // A folder that refuses new files may still hold a writable file of that name.
        if (old && (refused == EACCES || refused == EPERM || refused == EROFS)) {
            const int direct = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (direct < 0)
                FailCreate(path, SystemReason(errno));
            int error = WriteAll(direct, bytes, Waiting::Allowed);
            if (!error && ::fsync(direct) != 0 && errno != EINVAL)
                error = errno;
            const int closed = Close(direct);
            if (error || closed)
                FailWrite(path, SystemReason(error ? error : closed));
            return false;
        }
        FailCreate(path, SystemReason(refused));
    }

    int error = WriteAll(fd, bytes, Waiting::Allowed);
    if (!error) {
        // The new file takes the old one's place with its owner and mode; whatever of that the
        // process may not set stays as created (owner first: a change of owner clears set-id
        // bits). A new file gets the mode any new file of the process gets.
        if (old) {
            [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);
            ::fchmod(fd, old->st_mode & 07777);
        } else {
            ::fchmod(fd, CreationMode());
        }
        if (sync && ::fsync(fd) != 0 && errno != EINVAL)
            error = errno;
    }
    const int closed = Close(fd);
    if (error || closed)
        FailWrite(path, SystemReason(error ? error : closed));
    return true;
}

//! The rename of a complete temporary file reaches the disk with its folder.
void SyncFolder(const QString& folder)
{
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

QString FolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

//! A regular file, or a new one: a temporary file beside it takes its place once complete.
void Replace(const QString& path, const QByteArray& bytes, const struct stat* old)
{
    const QByteArray native = QFile::encodeName(path);
    TempFile temp(native.toStdString());
    if (!WriteReplacement(temp, path, native, bytes, old, true))
        return;
    if (::rename(temp.Name(), native.constData()) != 0)
        FailWrite(path, SystemReason(errno));
    temp.Renamed();
    SyncFolder(FolderOf(path));
}

bool UnderDevOrProc(const QString& path)
{
    return path.startsWith(QLatin1String("/dev/")) || path.startsWith(QLatin1String("/proc/"));
}

} // namespace

namespace {

//! Where SaveFile puts `path`: written at once (a descriptor, a device, a FIFO: true), or a
//! regular file to replace, whose state `old` and `exists` describe (false).
bool WrittenInPlace(const QString& path, const QByteArray& bytes, Waiting waiting,
                    QString& target, struct stat& old, bool& exists)
{
    if (path.isEmpty())
        FailCreate(path, SystemReason(ENOENT));
    const ResolvedTarget resolved = Resolve(path);
    if (resolved.error)
        FailCreate(path, SystemReason(resolved.error));
    if (resolved.descriptor) {
        WriteThroughDescriptor(path, *resolved.descriptor, bytes);
        return true;
    }
    target = resolved.path;
    exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        FailCreate(path, SystemReason(errno));
    if (exists && S_ISDIR(old.st_mode))
        FailCreate(path, SystemReason(EISDIR));
    if ((exists && !S_ISREG(old.st_mode)) || UnderDevOrProc(target)) {
        WriteInPlace(target, bytes, exists && S_ISFIFO(old.st_mode), waiting);
        return true;
    }
    return false;
}

} // namespace

void SaveFile(const QString& path, const QByteArray& bytes, Waiting waiting)
{
    QString target;
    struct stat old;
    bool exists = false;
    if (!WrittenInPlace(path, bytes, waiting, target, old, exists))
        Replace(target, bytes, exists ? &old : nullptr);
}

struct TSaveGroup::Pending
{
    QString path;      //!< the target, as saved
    QByteArray native; //!< the target after its links, as the system spells it
    int slot = 0;      //!< its temporary file's name in groupTemps
    dev_t device = 0;  //!< the file system that holds it
};

TSaveGroup::TSaveGroup()
{
    pending_.reserve(MaxPending);
}

TSaveGroup::~TSaveGroup()
{
    for (const Pending& p : pending_) {
        char* name = groupTemps[p.slot].exchange(nullptr);
        ::unlink(name);
        std::free(name);
    }
}

void TSaveGroup::Save(const QString& path, const QByteArray& bytes)
{
    QString target;
    struct stat old;
    bool exists = false;
    if (WrittenInPlace(path, bytes, Waiting::Allowed, target, old, exists))
        return;
    if (pending_.size() >= std::size_t(MaxPending))
        failures_ += Commit();
    const QByteArray native = QFile::encodeName(target);
    TempFile temp(native.toStdString());
    if (!WriteReplacement(temp, target, native, bytes, exists ? &old : nullptr, false))
        return;
    struct stat written;
    if (::stat(temp.Name(), &written) != 0)
        FailWrite(target, SystemReason(errno));
    char* name = ::strdup(temp.Name());
    if (!name)
        FailWrite(target, SystemReason(ENOMEM));
    // The group owns the file from here: its slot names it before the single save lets go.
    const int slot = int(pending_.size());
    groupTemps[slot].store(name);
    temp.Renamed();
    pending_.push_back({target, native, slot, written.st_dev});
}

QStringList TSaveGroup::Commit()
{
    QStringList failures = std::exchange(failures_, {});
    // One sync for each file system brings every waiting file's bytes to the disk; where it
    // fails, each file of that file system is synced on its own to find the ones it concerns.
    std::map<dev_t, bool> synced;
    for (const Pending& p : pending_) {
        if (synced.count(p.device))
            continue;
        const int fd = ::open(groupTemps[p.slot].load(), O_RDONLY | O_CLOEXEC);
        bool ok = false;
#ifdef __linux__
        ok = fd >= 0 && ::syncfs(fd) == 0;
#endif
        if (fd >= 0)
            ::close(fd);
        synced[p.device] = ok;
    }
    std::set<QString> folders;
    for (const Pending& p : pending_) {
        char* name = groupTemps[p.slot].load();
        int error = 0;
        if (!synced[p.device]) {
            const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
            if (fd < 0 || (::fsync(fd) != 0 && errno != EINVAL))
                error = errno;
            if (fd >= 0)
                ::close(fd);
        }
        if (!error && ::rename(name, p.native.constData()) != 0)
            error = errno;
        if (error) {
            ::unlink(name);
            failures << WriteFailure(p.path, SystemReason(error));
        } else {
            folders.insert(FolderOf(p.path));
        }
        groupTemps[p.slot].store(nullptr);
        std::free(name);
    }
    pending_.clear();
    for (const QString& folder : folders)
        SyncFolder(folder);
    return failures;
}

void PrepareProcessForSaving()
{
    // A write beyond the file-size limit then fails with EFBIG, which the save reports.
    std::signal(SIGXFSZ, SIG_IGN);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue; // ignored by whoever started the process: left so
        struct sigaction action {};
        action.sa_handler = RemoveTempAndDie;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
    }
}

#else

namespace {

//! Why `path` cannot take a new file, in the program's words (as the C library's errors are
//! said on Linux), or nothing where no reason shows before trying. Windows' own texts follow
//! the system's language, which need not be the program's.
int RefusalBeforeSaving(const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    if (target.isDir())
        return EISDIR;
    // A read-only file is neither replaced nor written over.
    if (target.exists() && !target.isWritable())
        return EACCES;
    return 0;
}

} // namespace

void SaveFile(const QString& path, const QByteArray& bytes, Waiting)
{
    if (path.isEmpty())
        FailCreate(path, SystemReason(ENOENT));
    if (const int refusal = RefusalBeforeSaving(path); refusal == EACCES)
        FailWrite(path, SystemReason(refusal));
    else if (refusal != 0)
        FailCreate(path, SystemReason(refusal));
    QSaveFile file(path);
    // A read-only folder refuses the temporary file; an existing writable file in it is then
    // written in place rather than not at all.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        FailCreate(path, file.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written < bytes.size() || !file.flush() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        FailWrite(path, reason);
    }
}

void PrepareProcessForSaving() {}

struct TSaveGroup::Pending
{
};

TSaveGroup::TSaveGroup() = default;
TSaveGroup::~TSaveGroup() = default;

void TSaveGroup::Save(const QString& path, const QByteArray& bytes)
{
    SaveFile(path, bytes);
}

QStringList TSaveGroup::Commit()
{
    return std::exchange(failures_, {});
}

#endif

} // namespace velmarin
