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
#include <cctype>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <set>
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

// Every temporary file of the process not yet renamed into place or removed, whichever thread
// made it, so that the signal handler can remove them all. A slot's name buffer is written only
// while its state is Claimed; the handler reads the names of the slots Published. Lock-free
// atomics, which the handler may read.
constexpr int TempSlots = 2 * TSaveGroup::MaxPending + 64;
constexpr std::size_t TempNameSize = PATH_MAX + 32;
enum : int
{
    SlotFree = 0,
    SlotClaimed = 1,
    SlotPublished = 2
};
std::atomic<int> slotStates[TempSlots];
char slotNames[TempSlots][TempNameSize];
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void RemoveTempAndDie(int signal)
{
    for (int k = 0; k < TempSlots; ++k)
        if (slotStates[k].load() == SlotPublished)
            ::unlink(slotNames[k]);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

//! What the temporary file of `target` is called: beside it, its name followed by
//! ".velmarin-", the process's id and six random characters (mkostemp's), so that one left
//! behind by a killed process is known as the program's own later. A long name is cut (at a
//! character's boundary) so that the temporary one is still a name the folder takes.
std::string TempTemplate(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target.substr(nameStart);
    char suffix[64];
    const int suffixLength =
        std::snprintf(suffix, sizeof suffix, ".velmarin-%ld-XXXXXX", long(::getpid()));
    constexpr std::size_t NameMax = 255;
    if (suffixLength > 0 && name.size() + std::size_t(suffixLength) > NameMax) {
        std::size_t keep = NameMax - std::size_t(suffixLength);
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
            --keep; // not inside a UTF-8 character
        name.resize(keep);
    }
    return target.substr(0, nameStart) + name + suffix;
}

//! The name of one temporary file, known to the signal handler from before the file exists
//! until it is renamed or removed; removed when this goes unless Forget() was called. Where
//! every slot is taken (many saves at once) the name is the file's own and a signal leaves
//! the file behind, for the next save into that folder to remove.
class TempName
{
public:
    TempName() = default;
    explicit TempName(const std::string& templ)
    {
        if (templ.size() >= TempNameSize) {
            error_ = ENAMETOOLONG;
            return;
        }
        for (int k = 0; k < TempSlots && slot_ < 0; ++k) {
            int expected = SlotFree;
            if (slotStates[k].compare_exchange_strong(expected, SlotClaimed))
                slot_ = k;
        }
        if (slot_ < 0)
            own_ = templ;
        else
            std::memcpy(slotNames[slot_], templ.c_str(), templ.size() + 1); // checked above
    }
    TempName(TempName&& other) noexcept
        : slot_(std::exchange(other.slot_, -1)), own_(std::move(other.own_)), error_(other.error_),
          exists_(std::exchange(other.exists_, false))
    {
    }
    TempName& operator=(TempName&&) = delete;
    ~TempName()
    {
        if (exists_)
            ::unlink(Name());
        Forget();
    }

    //! Makes the file (mkostemp); its descriptor, or -1 with Error() set.
    int Create()
    {
        if (error_)
            return -1;
        if (slot_ >= 0)
            slotStates[slot_].store(SlotPublished); // mkostemp writes the name before the file
        const int fd = ::mkostemp(Buffer(), O_CLOEXEC);
        if (fd < 0)
            error_ = errno;
        exists_ = fd >= 0;
        return fd;
    }
    const char* Name() const { return slot_ >= 0 ? slotNames[slot_] : own_.c_str(); }
    int Error() const { return error_; }
    //! The file was renamed into place or removed: nothing to remove any more.
    void Forget()
    {
        exists_ = false;
        if (slot_ >= 0)
            slotStates[std::exchange(slot_, -1)].store(SlotFree);
    }

private:
    char* Buffer() { return slot_ >= 0 ? slotNames[slot_] : own_.data(); }
    int slot_ = -1;
    std::string own_;
    int error_ = 0;
    bool exists_ = false;
};

//! Whether a temporary file's name, as TempTemplate makes them, names a process; its id.
std::optional<pid_t> TempFileProcess(const char* name)
{
    // … ".velmarin-" digits "-" six letters or digits, at the end.
    const std::string text(name);
    const std::size_t mark = text.rfind(".velmarin-");
    if (mark == std::string::npos)
        return std::nullopt;
    const std::size_t digits = mark + std::strlen(".velmarin-");
    const std::size_t dash = text.find('-', digits);
    if (dash == std::string::npos || dash == digits || dash - digits > 10 ||
        text.size() != dash + 7)
        return std::nullopt;
    long long id = 0;
    for (std::size_t k = digits; k < dash; ++k) {
        if (!std::isdigit(static_cast<unsigned char>(text[k])))
            return std::nullopt;
        id = id * 10 + (text[k] - '0');
    }
    for (std::size_t k = dash + 1; k < text.size(); ++k)
        if (!std::isalnum(static_cast<unsigned char>(text[k])))
            return std::nullopt;
    if (id <= 0 || id > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    return pid_t(id);
}

} // namespace

void RemoveStaleTemporaryFiles(const QString& folder, std::chrono::seconds minimumAge,
                               std::chrono::seconds maximumAge)
{
    const QByteArray native = QFile::encodeName(folder);
    DIR* dir = ::opendir(native.constData());
    if (!dir)
        return;
    const auto closeDir = qScopeGuard([dir] { ::closedir(dir); });
    const time_t now = ::time(nullptr);
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> writer = TempFileProcess(entry->d_name);
        if (!writer || *writer == self)
            continue;
        struct stat s;
        if (::fstatat(::dirfd(dir), entry->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(s.st_mode) || s.st_uid != ::geteuid())
            continue;
        const auto age = std::chrono::seconds(now - s.st_mtime);
        // A young file may belong to a save under way in another process; an old one whose
        // process still runs may too (a group waiting for its commit), until it is very old.
        const bool writerGone = ::kill(*writer, 0) != 0 && errno == ESRCH;
        if (age >= minimumAge && (writerGone || age >= maximumAge))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
}

namespace {

//! Before the first temporary file of the process goes into a folder, the ones that killed runs
//! left there go.
void RemoveStaleTemporaryFilesOnce(const std::string& target)
{
    static std::mutex mutex;
    static std::set<std::string> done;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    {
        const std::lock_guard lock(mutex);
        if (!done.insert(folder).second)
            return;
    }
    RemoveStaleTemporaryFiles(QFile::decodeName(QByteArray::fromStdString(folder)));
}

//! A temporary file beside `target`: its name known to the signal handler from the moment it
//! exists; removed unless it was renamed into place.
class TempFile
{
public:
    explicit TempFile(const std::string& target) : name_(NameBeside(target))
    {
        fd_ = name_.Create();
    }
    int Descriptor() const { return fd_; } //!< -1 where it could not be made
    int Error() const { return name_.Error(); }
    const char* Name() const { return name_.Name(); }
    void Renamed() { name_.Forget(); }
    //! The name passes to whoever renames the file later (a save group).
    TempName TakeName() { return std::move(name_); }

private:
    static std::string NameBeside(const std::string& target)
    {
        RemoveStaleTemporaryFilesOnce(target);
        return TempTemplate(target);
    }
    TempName name_;
    int fd_ = -1;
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
    TempName temp;     //!< its temporary file
    dev_t device = 0;  //!< the file system that holds it
};

TSaveGroup::TSaveGroup()
{
    pending_.reserve(MaxPending);
}

// The waiting temporary files go with their names.
TSaveGroup::~TSaveGroup() = default;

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
    pending_.push_back({target, native, temp.TakeName(), written.st_dev});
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
        const int fd = ::open(p.temp.Name(), O_RDONLY | O_CLOEXEC);
        bool ok = false;
#ifdef __linux__
        ok = fd >= 0 && ::syncfs(fd) == 0;
#endif
        if (fd >= 0)
            ::close(fd);
        synced[p.device] = ok;
    }
    std::set<QString> folders;
    for (Pending& p : pending_) {
        const char* name = p.temp.Name();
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
            failures << WriteFailure(p.path, SystemReason(error));
            continue; // removed with its name below
        }
        p.temp.Forget();
        folders.insert(FolderOf(p.path));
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

void RemoveStaleTemporaryFiles(const QString&, std::chrono::seconds, std::chrono::seconds) {}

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
