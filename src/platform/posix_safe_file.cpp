// The POSIX half of safe_file.h: the path a person named walked as the
// kernel walks it, the file there judged on descriptors, the new text in an
// unnamed temporary beside it (a named one where the file system makes no
// unnamed file) or written in place.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <linux/openat2.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {

using detail::failure;
using detail::systemFailure;
using Reason = FileFailure::Reason;
using Step = FileFailure::Step;

namespace {

// A failure that is the person's choice of place (no permission, a
// read-only file system) is a refusal; any other the system's failure.
FileFailure placeFailure(Step step, int code) {
    FileFailure out = systemFailure(step, code);
    if (code == EACCES || code == EPERM || code == EROFS) out.kind = FileFailure::Kind::Refused;
    return out;
}

// Looked at again by saveWhole (ESTALE).
FileFailure meanwhile(Reason reason) {
    FileFailure out = failure(FileFailure::Kind::Failed, reason);
    out.code = ESTALE;
    return out;
}
FileFailure changedMeanwhile() { return meanwhile(Reason::ChangedWhileWritten); }

// --- the named temporaries removeTemporaries removes
//
// A fixed table a signal handler reads without locks: a slot is free (0),
// being filled (1), holds a live temporary (2: its folder's descriptor and
// its name) or is being read by removeTemporaries (3). It takes a live slot
// (2 -> 3) before it reads it and gives it back after, and a slot is freed
// only from 2, so that no thread rewrites a slot while it is read.

constexpr int kSlots = 32;
constexpr int kFree = 0, kFilling = 1, kLive = 2, kReading = 3;

// Every member initialised, so that the table is zero from the start (no
// code at start-up writes it, and no page of it is touched until used).
struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};
Slot slots[kSlots];
std::atomic<int> live{0};

// A named temporary removeTemporaries removes while this lives (when a slot
// is free: else it is removed on failures alone). `folder` stays open
// meanwhile.
class Watched {
public:
    Watched(int folder, const std::string& name) {
        if (name.size() > NAME_MAX) return;
        for (Slot& candidate : slots) {
            int free = kFree;
            if (candidate.state.compare_exchange_strong(free, kFilling)) {
                candidate.folder = folder;
                std::memcpy(candidate.name, name.c_str(), name.size() + 1);
                candidate.state.store(kLive);
                slot_ = &candidate;
                ++live;
                return;
            }
        }
    }
    ~Watched() {
        if (!slot_) return;
        // Freed once no removeTemporaries reads it (one on this thread has
        // ended before this runs on again).
        for (int state = kLive; !slot_->state.compare_exchange_weak(state, kFree); state = kLive) {
            if (state == kReading) std::this_thread::yield();
        }
        --live;
    }
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
    Slot* slot_ = nullptr;
};

// The signals that end a program, held back on this thread while this
// lives: one that comes meanwhile takes its course once this goes.
class HeldSignals {
public:
    HeldSignals() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&set, signal);
        held_ = ::pthread_sigmask(SIG_BLOCK, &set, &before_) == 0;
    }
    ~HeldSignals() {
        if (held_) ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
    bool held_ = false;
};

// --- the descriptors saves hold
//
// A save refuses a file this process holds open. The descriptors that saves
// and reads of this file open themselves are known by number, opened and
// closed under one lock that the look at the process's descriptors takes
// too, so that a save does not take another save's or a read's for a
// holder.

std::mutex saveDescriptorsLock;
std::vector<int> saveDescriptors;

class Owned {
public:
    Owned() = default;
    template <class Open>
    explicit Owned(Open open) {
        const std::lock_guard<std::mutex> lock(saveDescriptorsLock);
        fd_ = open();
        if (fd_ >= 0) saveDescriptors.push_back(fd_);
    }
    ~Owned() { close(); }
    Owned(Owned&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            close();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closes now: whether everything written reached the file.
    bool close() {
        if (fd_ < 0) return true;
        const std::lock_guard<std::mutex> lock(saveDescriptorsLock);
        saveDescriptors.erase(std::find(saveDescriptors.begin(), saveDescriptors.end(), fd_));
        return ::close(std::exchange(fd_, -1)) == 0;
    }

private:
    int fd_ = -1;
};

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The path an open file is known by; empty when it cannot be told.
std::string pathOf(int fd) {
    char path[PATH_MAX + 1];
    const ssize_t n = ::readlink(descriptorPath(fd).c_str(), path, PATH_MAX);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// --- the files this process holds
//
// One rule: a save refuses a file this process holds, open in a descriptor
// that no save opened (the module the loader keeps, an input, an output) or
// mapped into its memory (the running program itself, a library, the
// module, an interpreter's extension), which a write would change under the
// code that reads it or runs from it.

// The path a descriptor of this process that no save opened holds the file
// by; nothing when none holds it.
std::optional<std::string> heldOpenAs(const struct stat& file) {
    const std::lock_guard<std::mutex> lock(saveDescriptorsLock);
    DIR* open = ::opendir("/proc/self/fd");
    if (!open) return std::nullopt;
    std::optional<std::string> held;
    const int own = ::dirfd(open);
    while (const dirent* entry = ::readdir(open)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == own) continue;
        if (std::find(saveDescriptors.begin(), saveDescriptors.end(), fd) != saveDescriptors.end()) continue;
        struct stat status {};
        if (::fstat(static_cast<int>(fd), &status) == 0 && sameFile(status, file)) {
            held = pathOf(static_cast<int>(fd));
            break;
        }
    }
    ::closedir(open);
    return held;
}

// The path the file is mapped into this process's memory by (a line of
// /proc/self/maps: its device, inode and path); nothing when it is not. A
// line whose device is shown otherwise than stat shows it (a btrfs
// subvolume, an overlay) is the file when its inode is and its path leads to
// the file.
std::optional<std::string> mappedAs(const struct stat& file) {
    std::string maps;
    {
        const Descriptor in(::open("/proc/self/maps", O_RDONLY | O_CLOEXEC));
        if (!in.ok()) return std::nullopt;
        char buffer[65536];
        for (ssize_t n; (n = ::read(in.get(), buffer, sizeof buffer)) != 0;) {
            if (n < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            maps.append(buffer, static_cast<std::size_t>(n));
        }
    }
    for (std::size_t start = 0; start < maps.size();) {
        const std::size_t end = std::min(maps.find('\n', start), maps.size());
        const std::string line = maps.substr(start, end - start);
        start = end + 1;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        int pathAt = 0;
        // start-end permissions offset major:minor inode path
        if (std::sscanf(line.c_str(), "%*s %*s %*s %x:%x %llu %n", &major, &minor, &inode, &pathAt) != 3 ||
            inode != static_cast<unsigned long long>(file.st_ino)) {
            continue;
        }
        const std::string path = line.substr(static_cast<std::size_t>(pathAt));
        struct stat there {};
        if (makedev(major, minor) == file.st_dev ||
            (!path.empty() && path[0] == '/' && ::stat(path.c_str(), &there) == 0 && sameFile(there, file))) {
            return path;
        }
    }
    return std::nullopt;
}

// Why the file may not be written because this process holds it; nothing
// when it does not.
std::optional<FileFailure> heldByThisProcess(const struct stat& file) {
    if (auto held = heldOpenAs(file)) return failure(FileFailure::Kind::Refused, Reason::HeldOpen, *held);
    if (auto mapped = mappedAs(file)) return failure(FileFailure::Kind::Refused, Reason::RunsCodeFrom, *mapped);
    return std::nullopt;
}

// --- paths resolved by the kernel

// What resolving may not pass through.
enum class Resolve : unsigned long long {
    Anything = 0,
#if defined(RESOLVE_NO_MAGICLINKS)
    NoDescriptors = RESOLVE_NO_MAGICLINKS,                  // /proc/PID/fd/N and its kin
    NoLinks = RESOLVE_NO_MAGICLINKS | RESOLVE_NO_SYMLINKS,  // no link at all
#else
    NoDescriptors = 0,
    NoLinks = 0,
#endif
};

// openat with what resolving may pass (where the kernel can tell it: else
// as openat alone).
int openResolved(int folder, const char* path, int flags, unsigned mode, Resolve resolve) {
#if defined(SYS_openat2) && defined(RESOLVE_NO_MAGICLINKS)
    static std::atomic<bool> unknown{false};
    if (resolve != Resolve::Anything && !unknown.load()) {
        open_how how{};
        how.flags = static_cast<unsigned long long>(flags);
        how.mode = (flags & O_CREAT) ? mode : 0;
        how.resolve = static_cast<unsigned long long>(resolve);
        const long fd = ::syscall(SYS_openat2, folder, path, &how, sizeof how);
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return static_cast<int>(fd);
        if (errno == ENOSYS) unknown = true;
    }
#else
    (void)resolve;
#endif
    return ::openat(folder, path, flags, mode);
}

// What is there, when it is no regular file.
FileFailure notRegular(mode_t mode) {
    const Reason reason = S_ISDIR(mode)                    ? Reason::Folder
                          : S_ISFIFO(mode)                 ? Reason::Fifo
                          : S_ISCHR(mode) || S_ISBLK(mode) ? Reason::Device
                          : S_ISSOCK(mode)                 ? Reason::Socket
                          : S_ISLNK(mode)                  ? Reason::SymbolicLink
                                                           : Reason::NotRegular;
    return failure(FileFailure::Kind::NotRegular, reason);
}

FileFailure refused(Reason reason) { return failure(FileFailure::Kind::Refused, reason); }

// Whether the folder is one of those that show processes.
bool inProcesses(int folder) {
#if defined(__linux__)
    struct statfs system {};
    return ::fstatfs(folder, &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
#else
    (void)folder;
    return false;
#endif
}

// --- links in sticky folders
//
// In a sticky folder anyone may write in (/tmp), anyone may put a link; the
// kernel follows such a link only when it is the follower's or the folder
// owner's, where fs.protected_symlinks asks it to, so that no one points
// the path another saves to at a file of that other's. A save keeps the
// rule whatever the setting: it walks the path as the kernel does, link by
// link, and writes only the file (or makes a new one only in the folder)
// that walk and the kernel's own open both reached.

// Whether a link in `folder` may be followed.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Where a path led.
struct Walked {
    int error = 0;             // why the walk ended before the path did (errno), or 0
    bool inProcesses = false;  // it ended at a link among the files that show processes (/proc/PID/fd/N)
    std::string forbidden;     // a link on the way that may not be followed (its path), or empty
    Owned folder;              // the folder of the last name
    std::string name;          // the last name (empty for a path that names a folder: "/", ".")
    bool exists = false;       // whether something is there (else a new file would be made there)
    struct stat status {};     // what is there
};

// Walks `path` name by name from the root or the working folder, a link
// read through its own descriptor and its target walked in its place (at
// most 40 links), ".." being the folder's parent: as the kernel resolves it,
// but for a link in /proc, where the walk ends (the kernel follows such a
// link to what a process holds, which a save refuses). The walk's
// descriptors are saves' own.
Walked walk(const std::string& path) {
    Walked walked;
    std::vector<std::string> rest;  // the names still to walk, the next one last
    const auto add = [&rest](std::string_view text) {
        std::vector<std::string> names;
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('/', start), text.size());
            const std::string_view name = text.substr(start, end - start);
            if (!name.empty() && name != ".") names.emplace_back(name);
            start = end + 1;
        }
        rest.insert(rest.end(), names.rbegin(), names.rend());
    };
    const auto from = [](const char* folder) {
        return Owned([folder] { return ::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC); });
    };
    walked.folder = from(!path.empty() && path[0] == '/' ? "/" : ".");
    add(path);
    const auto stop = [&walked](int error) {
        walked.error = error;
        return std::move(walked);
    };
    for (int links = 0; !rest.empty();) {
        if (!walked.folder.ok()) return stop(errno);
        std::string name = std::move(rest.back());
        rest.pop_back();
        Owned next([&] { return ::openat(walked.folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); });
        if (!next.ok()) {
            if (errno != ENOENT || !rest.empty()) return stop(errno);
            walked.name = std::move(name);
            return walked;
        }
        struct stat status {};
        if (::fstat(next.get(), &status) != 0) return stop(errno);
        if (S_ISLNK(status.st_mode)) {
            struct stat folder {};
            if (++links > 40) return stop(ELOOP);
            if (::fstat(walked.folder.get(), &folder) != 0) return stop(errno);
            if (!mayFollow(folder, status)) {
                walked.forbidden = pathOf(walked.folder.get()) + "/" + name;
                return walked;
            }
            // Such a link names what a process holds, not what its text says.
            if (inProcesses(next.get())) {
                walked.inProcesses = true;
                return stop(ELOOP);
            }
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(next.get(), "", target, sizeof target);
            if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) return stop(n < 0 ? errno : ENAMETOOLONG);
            if (target[0] == '/') walked.folder = from("/");
            add(std::string_view(target, static_cast<std::size_t>(n)));
            continue;
        }
        if (rest.empty()) {
            walked.name = std::move(name);
            walked.exists = true;
            walked.status = status;
            return walked;
        }
        walked.folder = std::move(next);
    }
    walked.exists = ::fstat(walked.folder.get(), &walked.status) == 0;
    return walked.exists ? std::move(walked) : stop(errno);
}

FileFailure forbiddenLink(const std::string& link) {
    return failure(FileFailure::Kind::Refused, Reason::OthersLink, link);
}

// --- the save

// A path's folder and its last name ("." for a path without a folder).
std::pair<std::string, std::string> folderAndName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// A temporary's name beside the file's name: its name (shortened to fit)
// and a random part.
std::string temporaryName(const std::string& name) {
    constexpr std::size_t kRoom = NAME_MAX - 20;
    return detail::temporaryBeside(name.size() > kRoom ? name.substr(0, kRoom) : name);
}

void syncFolder(int folder) {
    const Descriptor readable(::open(descriptorPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.ok()) ::fsync(readable.get());
}

// A new file beside the file `beside` in `folder`, which takes its place
// once written. Unnamed where the file system makes such a file (O_TMPFILE):
// nothing of it is left, whatever ends the process, until it is given a
// name to take the file's place. Else named from the start (the file's name
// and a random part): removed on every failure, and by removeTemporaries
// while it lives. A named one that has not taken the file's place is
// removed when this goes.
class Temporary {
public:
    Temporary(int folder, std::string beside) : folder_(folder), beside_(std::move(beside)) {}
    ~Temporary() { remove(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Makes it with `mode` less the umask: 0, or why not (errno).
    int make(unsigned mode) {
        fd_ = Owned([&] { return ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
        if (fd_.ok()) return 0;
        // No unnamed file here (the file system, or the kernel, makes none).
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
        // Made and watched with the signals that end a program held, so that
        // none comes between.
        const HeldSignals held;
        for (int tries = 0;; ++tries) {
            name_ = temporaryName(beside_);
            fd_ = Owned([&] {
                return ::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            });
            if (fd_.ok()) break;
            if (errno != EEXIST || tries > 100) {
                name_.clear();
                return errno;
            }
        }
        watched_.emplace(folder_, name_);
        return 0;
    }
    int fd() const { return fd_.get(); }
    // Its name; empty while it has none.
    const std::string& name() const { return name_; }
    bool unnamed() const { return name_.empty(); }

    // Gives an unnamed one a name beside the file, watched from then on: 0,
    // or why not (errno). The caller holds the signals that end a program.
    int giveName() {
        if (!unnamed()) return 0;
        for (int tries = 0;; ++tries) {
            const std::string name = temporaryName(beside_);
            int linked =
                ::linkat(AT_FDCWD, descriptorPath(fd_.get()).c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
            // Without /proc: by the descriptor itself, where this process may.
            if (linked != 0 && errno == ENOENT) linked = ::linkat(fd_.get(), "", folder_, name.c_str(), AT_EMPTY_PATH);
            if (linked == 0) {
                name_ = name;
                watched_.emplace(folder_, name_);
                return 0;
            }
            if (errno != EEXIST || tries > 100) return errno;
        }
    }
    // Closes it: whether everything written reached the file.
    bool close() { return fd_.close(); }
    // It has taken the file's place: no longer removed.
    void placed() {
        watched_.reset();
        name_.clear();
    }
    // Removes it (if it has a name) and closes it.
    void remove() {
        const int saved = errno;
        if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
        placed();
        fd_.close();
        errno = saved;
    }

private:
    int folder_;
    std::string beside_;
    Owned fd_;
    std::string name_;
    std::optional<Watched> watched_;
};

// Reserves the room for `size` bytes from the file's start: 0, or why not.
// The file keeps its length meanwhile (a process killed before it writes
// leaves the file as it was), where the file system can reserve so.
int reserve(int fd, std::size_t size) {
#if defined(__linux__)
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
#endif
    return ::posix_fallocate(fd, 0, static_cast<off_t>(size));
}

// Writes the file in place: the file `file` (opened at its path) locked, the
// room for the text reserved, the text written from its start and the file
// cut to its length.
std::optional<FileFailure> writeInPlace(int file, std::string_view text) {
    const Owned out([&] { return ::open(descriptorPath(file).c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
    if (!out.ok()) return placeFailure(Step::OpenForWriting, errno);
    while (::flock(out.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return systemFailure(Step::Lock, errno);
    }
    // The signals that end a program wait (on this thread) until the file
    // is written whole: one that comes meanwhile ends it after the write.
    const HeldSignals held;
    if (!text.empty()) {
        if (const int code = reserve(out.get(), text.size()); code != 0) {
            return systemFailure(Step::ReserveRoom, code);
        }
    }
    if (beforeWrittenInPlace) beforeWrittenInPlace();
    if (!writeAll(out.get(), text) || ::ftruncate(out.get(), static_cast<off_t>(text.size())) != 0 ||
        ::fsync(out.get()) != 0) {
        return systemFailure(Step::Write, errno);
    }
    return std::nullopt;
}

// Writes the text as the file `name` in `folder`: `existing` the file there
// now (opened as `file`), or none for a new one.
std::optional<FileFailure> writeBeside(int folder, const std::string& name, const struct stat* existing, int file,
                                       std::string_view text, const SaveRules& rules) {
    if (existing && existing->st_nlink > 1) return writeInPlace(file, text);
    Temporary temporary(folder, name);
    if (const int code = temporary.make(existing ? 0600 : rules.newMode)) {
        return placeFailure(Step::MakeBeside, code);
    }
    const auto fail = [&](Step step) {
        const int code = errno;
        temporary.remove();
        return systemFailure(step, code);
    };
    if (!writeAll(temporary.fd(), text) || ::fsync(temporary.fd()) != 0) return fail(Step::WriteBeside);

    // A plain file is replaced by the temporary, given its mode and owner;
    // any other is written over in place.
    bool replace = true;
    if (rules.ownFileOnly) {
        replace = ::fchmod(temporary.fd(), rules.newMode & 07777) == 0;
    } else if (existing) {
        replace = ::fchmod(temporary.fd(), existing->st_mode & 07777) == 0 &&
                  ::fchown(temporary.fd(), existing->st_uid, existing->st_gid) == 0;
    }
    if (afterTemporaryWritten) afterTemporaryWritten(temporary.name().c_str());
    if (!replace) {
        temporary.remove();
        if (!existing) return systemFailure(Step::GiveMode, EPERM);
        return writeInPlace(file, text);
    }
    // An unnamed temporary takes a name to take the file's place (a link
    // replaces no file): the signals that end a program wait meanwhile.
    std::optional<HeldSignals> held;
    if (temporary.unnamed()) held.emplace();
    if (const int code = temporary.giveName()) {
        errno = code;
        return fail(Step::PutInPlace);
    }
    if (!temporary.close()) return fail(Step::WriteBeside);
    int renamed = -1;
#if defined(RENAME_NOREPLACE)
    // A new file takes no file's place that came meanwhile.
    if (!existing) {
        renamed = ::renameat2(folder, temporary.name().c_str(), folder, name.c_str(), RENAME_NOREPLACE);
        if (renamed != 0 && errno == EEXIST) {
            temporary.remove();
            return meanwhile(Reason::PutThereMeanwhile);
        }
        if (renamed != 0 && errno != EINVAL && errno != ENOSYS) return fail(Step::PutInPlace);
    }
#endif
    if (renamed != 0 && ::renameat(folder, temporary.name().c_str(), folder, name.c_str()) != 0) {
        return fail(Step::PutInPlace);
    }
    temporary.placed();
    syncFolder(folder);
    return std::nullopt;
}

// Writes over the regular file `file` (status `status`) that the path led to.
std::optional<FileFailure> saveOver(int file, const struct stat& status, std::string_view text,
                                    const SaveRules& rules) {
    if (rules.ownFileOnly && (status.st_uid != ::geteuid() || status.st_nlink != 1)) {
        return refused(Reason::NotOwnFile);
    }
    if (auto held = heldByThisProcess(status)) return held;
    // Where the kernel found it: its folder, opened without following a
    // link, and its name there.
    const std::string where = pathOf(file);
    if (where.empty() || where[0] != '/') return systemFailure(Step::Find, where.empty() ? errno : ENOENT);
    const auto [folderPath, name] = folderAndName(where);
    const Owned folder([&, &folderPath = folderPath] {
        return openResolved(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0, Resolve::NoLinks);
    });
    struct stat there {};
    if (!folder.ok() || ::fstatat(folder.get(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
        !sameFile(there, status)) {
        return changedMeanwhile();
    }
    return writeBeside(folder.get(), name, &status, file, text, rules);
}

// Writes a new file at the path: nothing is there, or a dangling link
// (whose target is made where the walk along it led).
std::optional<FileFailure> saveNew(const std::string& path, const Walked& walked, std::string_view text,
                                   const SaveRules& rules) {
    const auto [folderPath, name] = folderAndName(path);
    if (name.empty() || name == "." || name == "..") return notRegular(S_IFDIR);
    const Owned folder([&, &folderPath = folderPath] {
        return openResolved(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0, Resolve::NoDescriptors);
    });
    if (!folder.ok()) {
        if (errno == ELOOP) return refused(Reason::ThroughDescriptor);
        return placeFailure(Step::MakeBeside, errno);
    }
    if (inProcesses(folder.get())) return refused(Reason::InProcesses);
    struct stat link {};
    if (::fstatat(folder.get(), name.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(link.st_mode)) {
        if (rules.ownFileOnly) return refused(Reason::SymbolicLink);
        if (walked.inProcesses) return refused(Reason::ThroughDescriptor);
        if (walked.error) return placeFailure(Step::MakeLinkTarget, walked.error);
        if (walked.exists) return changedMeanwhile();
        if (inProcesses(walked.folder.get())) return refused(Reason::InProcesses);
        return writeBeside(walked.folder.get(), walked.name, nullptr, -1, text, rules);
    }
    struct stat here {
    }, reached{};
    if (walked.error || walked.exists || walked.name != name || ::fstat(folder.get(), &here) != 0 ||
        ::fstat(walked.folder.get(), &reached) != 0 || !sameFile(here, reached)) {
        return changedMeanwhile();
    }
    return writeBeside(folder.get(), name, nullptr, -1, text, rules);
}

}  // namespace

int liveTemporaries() { return live.load(); }

void removeTemporaries() noexcept {
    const int saved = errno;
    for (Slot& slot : slots) {
        int state = kLive;
        if (!slot.state.compare_exchange_strong(state, kReading)) continue;
        ::unlinkat(slot.folder, slot.name, 0);
        slot.state.store(kLive);
    }
    errno = saved;
}

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

bool Descriptor::close() { return ::close(release()) == 0; }

std::string linkTarget(const std::string& file) {
    std::filesystem::path path = file;
    for (int links = 0; links < 40; ++links) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error)) || error) break;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path.string();  // after too many links opening it fails, and says so
}

std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
    text.clear();
    // Known as the one reader's: a save meanwhile does not take it for a
    // holder of the file.
    const Owned fd([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
    if (!fd.ok()) {
        if (errno == ENOENT) return failure(FileFailure::Kind::Missing, Reason::NoSuchFile);
        return systemFailure(Step::Open, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return systemFailure(Step::Examine, errno);
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    const auto tooLarge = [limit] {
        FileFailure out = failure(FileFailure::Kind::TooLarge, Reason::HoldsTooMuch);
        out.limit = limit;
        return out;
    };
    if (static_cast<std::uintmax_t>(status.st_size) > limit) return tooLarge();
    // One version of the file: read again from its start when it changed
    // while it was read (its length or its times moved), a few times.
    const auto same = [](const struct stat& a, const struct stat& b) {
        return a.st_size == b.st_size && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
               a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
               a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    };
    char buffer[65536];
    for (int tries = 0; tries < 4; ++tries) {
        text.clear();
        text.reserve(static_cast<std::size_t>(status.st_size));
        for (off_t at = 0;;) {
            const ssize_t n = ::pread(fd.get(), buffer, sizeof buffer, at);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return systemFailure(Step::Read, errno);
            }
            if (static_cast<std::size_t>(n) > limit - text.size()) return tooLarge();  // it grew meanwhile
            text.append(buffer, static_cast<std::size_t>(n));
            at += n;
            if (whileRead) whileRead(path.c_str());
        }
        struct stat after {};
        if (::fstat(fd.get(), &after) != 0) return systemFailure(Step::Examine, errno);
        if (same(after, status) && static_cast<std::uintmax_t>(after.st_size) == text.size()) return std::nullopt;
        status = after;
        if (static_cast<std::uintmax_t>(status.st_size) > limit) return tooLarge();
    }
    text.clear();
    return failure(FileFailure::Kind::Failed, Reason::ChangedWhileRead);
}

namespace {

// SIGXFSZ held back on this thread while this lives, so that a write past
// the file size limit (ulimit -f) fails with EFBIG rather than ending the
// process; the signal such a write raised is taken before it is let go.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGXFSZ);
        held_ = ::pthread_sigmask(SIG_BLOCK, &set_, &before_) == 0 && !sigismember(&before_, SIGXFSZ);
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;
        const int saved = errno;
        if (tooLarge_) {
            const timespec now{0, 0};
            while (::sigtimedwait(&set_, nullptr, &now) == SIGXFSZ) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = saved;
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
    void wroteTooMuch() { tooLarge_ = true; }

private:
    sigset_t set_, before_;
    bool held_ = false;
    bool tooLarge_ = false;
};

}  // namespace

bool writeAll(int fd, std::string_view text) {
    FileSizeSignalHeld held;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            const int code = errno;
            if (code == EFBIG) held.wroteTooMuch();
            errno = code;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// Why a file of `size` bytes may not be written by this process: its file
// size limit (ulimit -f) is smaller; nothing when it fits.
std::optional<FileFailure> beyondSizeLimit(std::size_t size) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        static_cast<std::uintmax_t>(size) <= static_cast<std::uintmax_t>(limit.rlim_cur)) {
        return std::nullopt;
    }
    FileFailure out = refused(Reason::BeyondFileSizeLimit);
    out.code = EFBIG;
    out.size = size;
    out.limit = static_cast<std::uintmax_t>(limit.rlim_cur);
    return out;
}

std::optional<FileFailure> saveOnce(const std::string& path, std::string_view text, const SaveRules& rules) {
    if (path.empty()) return refused(Reason::NoFileNamed);
    if (auto tooLarge = beyondSizeLimit(text.size())) return tooLarge;
    const Walked walked = walk(path);
    if (!walked.forbidden.empty()) return forbiddenLink(walked.forbidden);
    // What is there, the kernel following the links (a link itself when
    // only an own file may be there).
    const int follow = rules.ownFileOnly ? O_NOFOLLOW : 0;
    const Owned there([&] { return ::open(path.c_str(), O_PATH | O_CLOEXEC | follow); });
    if (!there.ok()) {
        if (errno == ENOENT) return saveNew(path, walked, text, rules);
        return placeFailure(Step::Examine, errno);
    }
    struct stat status {};
    if (::fstat(there.get(), &status) != 0) return systemFailure(Step::Examine, errno);
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    // The same file, reached without passing a process's descriptor, and
    // by the walk.
    const Owned direct(
        [&] { return openResolved(AT_FDCWD, path.c_str(), O_PATH | O_CLOEXEC | follow, 0, Resolve::NoDescriptors); });
    struct stat again {};
    if (!direct.ok() && errno == ELOOP) return refused(Reason::ThroughDescriptor);
    if (!direct.ok() || ::fstat(direct.get(), &again) != 0 || !sameFile(again, status) || walked.error ||
        !walked.exists || !sameFile(walked.status, again)) {
        return changedMeanwhile();
    }
    return saveOver(direct.get(), again, text, rules);
}

}  // namespace

std::optional<FileFailure> saveWhole(const std::string& path, std::string_view text, const SaveRules& rules) {
    // Another save (or a person) may replace the file between its look and
    // its write: then it is looked at again.
    std::optional<FileFailure> result;
    for (int tries = 0; tries < 8; ++tries) {
        result = saveOnce(path, text, rules);
        if (!result || result->code != ESTALE) break;
    }
    return result;
}

std::optional<FileFailure> tryTemporaryBeside(const std::string& path, std::string_view text) {
    const auto [folderPath, name] = folderAndName(path);
    const Owned folder(
        [&, &folderPath = folderPath] { return ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC); });
    if (!folder.ok()) return placeFailure(Step::MakeBeside, errno);
    Temporary temporary(folder.get(), name);
    if (const int code = temporary.make(0600)) return placeFailure(Step::MakeBeside, code);
    if (!writeAll(temporary.fd(), text) || ::fsync(temporary.fd()) != 0 || !temporary.close()) {
        return systemFailure(Step::WriteBeside, errno);
    }
    return std::nullopt;
}

}  // namespace ddm::platform
