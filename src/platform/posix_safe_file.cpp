// The POSIX half of safe_file.h: the save and the read. The path a person
// named is walked as the kernel walks it (posix_path_walk.h), the file there
// judged on descriptors against what the process holds
// (posix_held_files.h), and the new text put in an unnamed temporary beside
// it (a named one where the file system makes no unnamed file) or written
// in place.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "platform/posix_held_files.h"
#include "platform/posix_path_walk.h"
#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {

using detail::failure;
using detail::systemFailure;
using posix::descriptorPath;
using posix::folderAndName;
using posix::heldByThisProcess;
using posix::HeldSignals;
using posix::inProcesses;
using posix::openResolved;
using posix::Owned;
using posix::pathOf;
using posix::Resolve;
using posix::sameFile;
using posix::walk;
using posix::Walked;
using posix::Watched;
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

FileFailure forbiddenLink(const std::string& link) {
    return failure(FileFailure::Kind::Refused, Reason::OthersLink, link);
}

// --- the save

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

// Why the regular file `file` (status `status`) is not replaced by a save
// that replaces only files of its own kind: judged by what it holds, read
// through the file itself.
std::optional<FileFailure> ofOtherKind(int file, const struct stat& status, const SaveRules& rules) {
    if (!rules.replaces) return std::nullopt;
    const Owned in([&] { return ::open(descriptorPath(file).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
    if (!in.ok()) return placeFailure(Step::Examine, errno);
    const bool whole = static_cast<std::uintmax_t>(status.st_size) <= rules.judgedUpTo;
    std::string text(whole ? static_cast<std::size_t>(status.st_size) : 4096, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::pread(in.get(), &text[got], text.size() - got, static_cast<off_t>(got));
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) return systemFailure(Step::Read, errno);
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return detail::otherKind(text, whole, rules);
}

// Writes over the regular file `file` (status `status`) that the path led to.
std::optional<FileFailure> saveOver(int file, const struct stat& status, std::string_view text,
                                    const SaveRules& rules) {
    if (rules.ownFileOnly && (status.st_uid != ::geteuid() || status.st_nlink != 1)) {
        return refused(Reason::NotOwnFile);
    }
    if (auto held = heldByThisProcess(status)) return held;
    if (auto other = ofOtherKind(file, status, rules)) return other;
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
