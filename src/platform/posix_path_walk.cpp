// The rules for links and paths that the POSIX saves keep
// (posix_path_walk.h), and the file a path's links lead to (linkTarget).
#include "platform/posix_path_walk.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/syscall.h>
#include <unistd.h>
#if defined(__linux__)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace ddm::platform::posix {

// --- paths resolved by the kernel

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

namespace {

// Whether a link in `folder` may be followed.
bool mayFollow(const struct stat& folder, const struct stat& link) {
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) return true;
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

}  // namespace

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
    const auto from = [](const char* folder) { return Descriptor(::open(folder, O_PATH | O_DIRECTORY | O_CLOEXEC)); };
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
        Descriptor next(::openat(walked.folder.get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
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

std::pair<std::string, std::string> folderAndName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace ddm::platform::posix

namespace ddm::platform {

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

}  // namespace ddm::platform
