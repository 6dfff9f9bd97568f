// The temporary a POSIX save writes beside the file (posix_temporary.h),
// and the trial of one that tryTemporaryBeside makes.
#include "platform/posix_temporary.h"

#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_failures.h"
#include "platform/posix_held_signals.h"
#include "platform/posix_path_walk.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {
namespace posix {
namespace {

// A temporary's name beside the file's name: its name (shortened to fit)
// and a random part.
std::string temporaryName(const std::string& name) {
    constexpr std::size_t kRoom = NAME_MAX - 20;
    return detail::temporaryBeside(name.size() > kRoom ? name.substr(0, kRoom) : name);
}

}  // namespace

int Temporary::make(unsigned mode) {
    fd_.reset(::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (fd_.ok()) return 0;
    // No unnamed file here (the file system, or the kernel, makes none).
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
    // Made and watched with the signals that end a program held, so that
    // none comes between.
    const HeldSignals held(HeldSignals::Holds::Ending);
    for (int tries = 0;; ++tries) {
        name_ = temporaryName(beside_);
        fd_.reset(::openat(folder_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (fd_.ok()) break;
        if (errno != EEXIST || tries > 100) {
            name_.clear();
            return errno;
        }
    }
    watched_.emplace(folder_, name_);
    return 0;
}

int Temporary::giveName() {
    if (!unnamed()) return 0;
    for (int tries = 0;; ++tries) {
        const std::string name = temporaryName(beside_);
        int linked = ::linkat(AT_FDCWD, descriptorPath(fd_.get()).c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW);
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

void Temporary::remove() {
    const int saved = errno;
    if (!name_.empty()) ::unlinkat(folder_, name_.c_str(), 0);
    placed();
    fd_.close();
    errno = saved;
}

}  // namespace posix

std::optional<FileFailure> tryTemporaryBeside(const std::string& path, std::string_view text) {
    using posix::placeFailure;
    using Step = FileFailure::Step;
    const auto [folderPath, name] = posix::folderAndName(path);
    const Descriptor folder(::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.ok()) return placeFailure(Step::MakeBeside, errno);
    posix::Temporary temporary(folder.get(), name);
    if (const int code = temporary.make(0600)) return placeFailure(Step::MakeBeside, code);
    if (!writeAll(temporary.fd(), text) || ::fsync(temporary.fd()) != 0 || !temporary.close()) {
        return detail::systemFailure(Step::WriteBeside, errno);
    }
    return std::nullopt;
}

}  // namespace ddm::platform
