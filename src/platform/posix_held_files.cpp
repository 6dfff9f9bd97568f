// What this process holds, as the POSIX saves see it (posix_held_files.h).
#include "platform/posix_held_files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/held_file.h"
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

// --- the descriptors of the saves' open files

std::string descriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string pathOf(int fd) {
    char path[PATH_MAX + 1];
    const ssize_t n = ::readlink(descriptorPath(fd).c_str(), path, PATH_MAX);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// --- the files this program registered as held (held_file.h)
//
// A list of its own, linked through its entries, under a lock of its own:
// both constant-initialised and with nothing to end, so that a registration
// may begin or end before main and after the other statics have ended.

struct HeldEntry {
    dev_t device;
    ino_t inode;
    std::string path;
    HeldEntry* next;
};

namespace {

std::mutex heldLock;
HeldEntry* firstHeld = nullptr;

// The path a file registered as held is named by; nothing when none is
// registered.
std::optional<std::string> registeredAs(const struct stat& file) {
    const std::lock_guard<std::mutex> lock(heldLock);
    for (const HeldEntry* entry = firstHeld; entry; entry = entry->next) {
        if (entry->device == file.st_dev && entry->inode == file.st_ino) return entry->path;
    }
    return std::nullopt;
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
    if (auto held = registeredAs(file)) return detail::failure(FileFailure::Kind::Refused, Reason::HeldOpen, *held);
    if (auto mapped = mappedAs(file)) {
        return detail::failure(FileFailure::Kind::Refused, Reason::RunsCodeFrom, *mapped);
    }
    return std::nullopt;
}

}  // namespace posix

HeldFile::HeldFile(dev_t device, ino_t inode, std::string path)
    : entry_(new posix::HeldEntry{device, inode, std::move(path), nullptr}) {
    const std::lock_guard<std::mutex> lock(posix::heldLock);
    entry_->next = posix::firstHeld;
    posix::firstHeld = entry_;
}

HeldFile HeldFile::openIn(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return HeldFile();
    std::string path = posix::pathOf(fd);
    return HeldFile(status.st_dev, status.st_ino, path.empty() ? posix::descriptorPath(fd) : std::move(path));
}

HeldFile HeldFile::at(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return HeldFile();
    return HeldFile(status.st_dev, status.st_ino, path);
}

HeldFile::HeldFile(HeldFile&& other) noexcept : entry_(std::exchange(other.entry_, nullptr)) {}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
    if (this != &other) {
        reset();
        entry_ = std::exchange(other.entry_, nullptr);
    }
    return *this;
}

void HeldFile::reset() {
    if (!entry_) return;
    {
        const std::lock_guard<std::mutex> lock(posix::heldLock);
        posix::HeldEntry** at = &posix::firstHeld;
        while (*at != entry_) at = &(*at)->next;
        *at = entry_->next;
    }
    delete std::exchange(entry_, nullptr);
}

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
