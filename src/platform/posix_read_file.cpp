// The POSIX reader of safe_file.h: a regular file read whole, one version
// of it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix_failures.h"
#include "platform/posix_held_files.h"
#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform {

std::optional<FileFailure> readRegularFile(const std::string& path, std::size_t limit, std::string& text) {
    using detail::failure;
    using detail::systemFailure;
    using Reason = FileFailure::Reason;
    using Step = FileFailure::Step;
    text.clear();
    // Known as the one reader's: a save meanwhile does not take it for a
    // holder of the file.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd.ok()) {
        if (errno == ENOENT) return failure(FileFailure::Kind::Missing, Reason::NoSuchFile);
        return systemFailure(Step::Open, errno);
    }
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0) return systemFailure(Step::Examine, errno);
    if (!S_ISREG(status.st_mode)) return posix::notRegular(status.st_mode);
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

}  // namespace ddm::platform
