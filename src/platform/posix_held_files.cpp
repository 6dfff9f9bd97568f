// What this process holds, as the POSIX saves see it (posix_held_files.h).
#include "platform/posix_held_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/safe_file_shared.h"

namespace ddm::platform {
namespace posix {

// --- the named temporaries removeTemporaries removes
//
// A fixed table a signal handler reads without locks: a slot is free (0),
// being filled (1), holds a live temporary (2: its folder's descriptor and
// its name) or is being read by removeTemporaries (3). It takes a live slot
// (2 -> 3) before it reads it and gives it back after, and a slot is freed
// only from 2, so that no thread rewrites a slot while it is read.

namespace {

constexpr int kSlots = 32;
constexpr int kFree = 0, kFilling = 1, kLive = 2, kReading = 3;

}  // namespace

// Every member initialised, so that the table is zero from the start (no
// code at start-up writes it, and no page of it is touched until used).
struct Slot {
    std::atomic<int> state{kFree};
    int folder = -1;
    char name[NAME_MAX + 1] = {};
};

namespace {

Slot slots[kSlots];

}  // namespace

Watched::Watched(int folder, const std::string& name) {
    if (name.size() > NAME_MAX) return;
    for (Slot& candidate : slots) {
        int free = kFree;
        if (candidate.state.compare_exchange_strong(free, kFilling)) {
            candidate.folder = folder;
            std::memcpy(candidate.name, name.c_str(), name.size() + 1);
            candidate.state.store(kLive);
            slot_ = &candidate;
            return;
        }
    }
}

Watched::~Watched() {
    if (!slot_) return;
    // Freed once no removeTemporaries reads it (one on this thread has
    // ended before this runs on again).
    for (int state = kLive; !slot_->state.compare_exchange_weak(state, kFree); state = kLive) {
        if (state == kReading) std::this_thread::yield();
    }
}

// --- the descriptors saves hold
//
// A save refuses a file this process holds open. The descriptors that saves
// and reads of this file open themselves are known by number, opened and
// closed under one lock that the look at the process's descriptors takes
// too, so that a save does not take another save's or a read's for a
// holder.

namespace {

std::mutex saveDescriptorsLock;
std::vector<int> saveDescriptors;

}  // namespace

Owned::Owned(const std::function<int()>& open) {
    const std::lock_guard<std::mutex> lock(saveDescriptorsLock);
    fd_ = open();
    if (fd_ >= 0) saveDescriptors.push_back(fd_);
}

Owned::Owned(Owned&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Owned& Owned::operator=(Owned&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

bool Owned::close() {
    if (fd_ < 0) return true;
    const std::lock_guard<std::mutex> lock(saveDescriptorsLock);
    saveDescriptors.erase(std::find(saveDescriptors.begin(), saveDescriptors.end(), fd_));
    return ::close(std::exchange(fd_, -1)) == 0;
}

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string pathOf(int fd) {
    char path[PATH_MAX + 1];
    const ssize_t n = ::readlink(descriptorPath(fd).c_str(), path, PATH_MAX);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// --- the files this process holds

namespace {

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

}  // namespace

std::optional<FileFailure> heldByThisProcess(const struct stat& file) {
    using Reason = FileFailure::Reason;
    if (auto held = heldOpenAs(file)) return detail::failure(FileFailure::Kind::Refused, Reason::HeldOpen, *held);
    if (auto mapped = mappedAs(file)) {
        return detail::failure(FileFailure::Kind::Refused, Reason::RunsCodeFrom, *mapped);
    }
    return std::nullopt;
}

}  // namespace posix

void removeTemporaries() noexcept {
    using namespace posix;
    const int saved = errno;
    for (Slot& slot : slots) {
        int state = kLive;
        if (!slot.state.compare_exchange_strong(state, kReading)) continue;
        ::unlinkat(slot.folder, slot.name, 0);
        slot.state.store(kLive);
    }
    errno = saved;
}

}  // namespace ddm::platform
