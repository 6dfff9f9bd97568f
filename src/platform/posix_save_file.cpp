// The POSIX saver of safe_file.h. The path a person named is walked as the
// kernel walks it (posix_path_walk.h), the file there judged on descriptors
// against what the process holds (posix_held_files.h), and the new text put
// in a temporary beside it (posix_temporary.h) or written in place, with
// the signals held (posix_held_signals.h) and within the file size limit
// (posix_size_limit.h).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/posix_failures.h"
#include "platform/posix_held_files.h"
#include "platform/posix_held_signals.h"
#include "platform/posix_path_walk.h"
#include "platform/posix_size_limit.h"
#include "platform/posix_temporary.h"
#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {

using detail::failure;
using detail::systemFailure;
using posix::beyondSizeLimit;
using posix::descriptorPath;
using posix::folderAndName;
using posix::heldByThisProcess;
using posix::HeldSignals;
using posix::inProcesses;
using posix::notRegular;
using posix::openResolved;
using posix::pathOf;
using posix::placeFailure;
using posix::refused;
using posix::Resolve;
using posix::sameFile;
using posix::Temporary;
using posix::walk;
using posix::Walked;
using Reason = FileFailure::Reason;
using Step = FileFailure::Step;

namespace {

// Looked at again by saveWhole (ESTALE).
FileFailure meanwhile(Reason reason) {
    FileFailure out = failure(FileFailure::Kind::Failed, reason);
    out.code = ESTALE;
    return out;
}
FileFailure changedMeanwhile() { return meanwhile(Reason::ChangedWhileWritten); }

FileFailure forbiddenLink(const std::string& link) {
    return failure(FileFailure::Kind::Refused, Reason::OthersLink, link);
}

void syncFolder(int folder) {
    const Descriptor readable(::open(descriptorPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (readable.ok()) ::fsync(readable.get());
}

// Reserves the room for `size` bytes from the start of the file `fd`: 0, or
// why not. The file keeps its length meanwhile (a process killed before it
// writes leaves the file as it was), where the file system can reserve so.
// Where it cannot (NFS before 4.2, many FUSE file systems), posix_fallocate
// writes a zero into each block past the file's end and reads each block
// before it (the descriptor reads too): the file grows to `size`, also
// part way where that fails (no room, the file size limit).
int reserve(int fd, std::size_t size) {
#if defined(__linux__)
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return 0;
    if (errno != EOPNOTSUPP && errno != ENOSYS) return errno;
#endif
    return ::posix_fallocate(fd, 0, static_cast<off_t>(size));
}

// Opens the file `file` to be written in place: to read too where it may
// be (reserve), else to write alone.
int openInPlace(int file) {
    const std::string path = descriptorPath(file);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 || errno != EACCES) return fd;
    return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

// Why a save that wrote in place failed once the file's old text was cut:
// the file is damaged.
FileFailure damaged(int code) {
    FileFailure out = systemFailure(Step::Write, code);
    out.reason = Reason::DamagedWhileWritten;
    return out;
}

// Writes the file in place: the file `file` (opened at its path) locked,
// the room for the text reserved and the text found within the file size
// limit before the old text is cut; then the text written from its start
// and the file cut to its length. A failure from the cut on says that the
// file is damaged.
std::optional<FileFailure> writeInPlace(int file, std::string_view text) {
    const Descriptor out(openInPlace(file));
    if (!out.ok()) return placeFailure(Step::OpenForWriting, errno);
    while (::flock(out.get(), LOCK_EX) != 0) {
        if (errno != EINTR) return systemFailure(Step::Lock, errno);
    }
    struct stat locked {};
    if (::fstat(out.get(), &locked) != 0) return systemFailure(Step::Examine, errno);
    // The signals that end a program wait (on this thread) until the file
    // is written whole: one that comes meanwhile ends it after the write.
    HeldSignals held(HeldSignals::Holds::Ending);
    // A failure before the first byte is written leaves the file as it was:
    // where the reservation grew it with zeros, it is cut back to the length
    // it had when locked (else the file is damaged).
    const auto asItWas = [&](FileFailure failure) -> std::optional<FileFailure> {
        struct stat now {};
        if (::fstat(out.get(), &now) == 0 && now.st_size <= locked.st_size) return failure;
        int cut = 0;
        while ((cut = ::ftruncate(out.get(), locked.st_size)) != 0 && errno == EINTR) {}
        if (cut != 0) return damaged(errno);
        return failure;
    };
    if (!text.empty()) {
        if (const int code = held.failed(reserve(out.get(), text.size())); code != 0) {
            return asItWas(systemFailure(Step::ReserveRoom, code));
        }
    }
    // The limit as it is now: another thread or process may have lowered
    // it since the save looked.
    if (auto tooLarge = beyondSizeLimit(text.size())) return asItWas(*tooLarge);
    std::size_t written = 0;
    if (!posix::writeAll(out.get(), text, written)) {
        return written == 0 ? asItWas(systemFailure(Step::Write, errno)) : damaged(errno);
    }
    if (::ftruncate(out.get(), static_cast<off_t>(text.size())) != 0) {
        return written == 0 ? systemFailure(Step::Write, errno) : damaged(errno);
    }
    if (::fsync(out.get()) != 0) return damaged(errno);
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
    if (temporary.unnamed()) held.emplace(HeldSignals::Holds::Ending);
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
    const Descriptor in(::open(descriptorPath(file).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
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

// Why the regular file `file` is not replaced by a save that replaces only
// files of its own kind: an open file holds it locked (flock), as a running
// program holds its lock file (an empty one is of every save's kind).
std::optional<FileFailure> heldLocked(int file, const SaveRules& rules) {
    if (!rules.replaces) return std::nullopt;
    const Descriptor in(::open(descriptorPath(file).c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!in.ok()) return placeFailure(Step::Examine, errno);
    while (::flock(in.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) return refused(Reason::HeldLocked);
        if (errno != EINTR) return systemFailure(Step::Lock, errno);
    }
    return std::nullopt;  // the lock goes with the descriptor
}

// Writes over the regular file `file` (status `status`) that the path led to.
std::optional<FileFailure> saveOver(int file, const struct stat& status, std::string_view text,
                                    const SaveRules& rules) {
    if (rules.ownFileOnly && (status.st_uid != ::geteuid() || status.st_nlink != 1)) {
        return refused(Reason::NotOwnFile);
    }
    if (auto held = heldByThisProcess(status)) return held;
    if (auto other = ofOtherKind(file, status, rules)) return other;
    if (auto locked = heldLocked(file, rules)) return locked;
    // Where the kernel found it: its folder, opened without following a
    // link, and its name there.
    const std::string where = pathOf(file);
    if (where.empty() || where[0] != '/') return systemFailure(Step::Find, where.empty() ? errno : ENOENT);
    const auto [folderPath, name] = folderAndName(where);
    const Descriptor folder(
        openResolved(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0, Resolve::NoLinks));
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
    const Descriptor folder(
        openResolved(AT_FDCWD, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0, Resolve::NoDescriptors));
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

std::optional<FileFailure> saveOnce(const std::string& path, std::string_view text, const SaveRules& rules) {
    if (path.empty()) return refused(Reason::NoFileNamed);
    if (auto tooLarge = beyondSizeLimit(text.size())) return tooLarge;
    const Walked walked = walk(path);
    if (!walked.forbidden.empty()) return forbiddenLink(walked.forbidden);
    // What is there, the kernel following the links (a link itself when
    // only an own file may be there).
    const int follow = rules.ownFileOnly ? O_NOFOLLOW : 0;
    const Descriptor there(::open(path.c_str(), O_PATH | O_CLOEXEC | follow));
    if (!there.ok()) {
        if (errno != ENOENT) return placeFailure(Step::Examine, errno);
        auto made = saveNew(path, walked, text, rules);
        if (made) made->newFile = true;
        return made;
    }
    struct stat status {};
    if (::fstat(there.get(), &status) != 0) return systemFailure(Step::Examine, errno);
    if (!S_ISREG(status.st_mode)) return notRegular(status.st_mode);
    // The same file, reached without passing a process's descriptor, and
    // by the walk.
    const Descriptor direct(
        openResolved(AT_FDCWD, path.c_str(), O_PATH | O_CLOEXEC | follow, 0, Resolve::NoDescriptors));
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

}  // namespace ddm::platform
