#include "host/module/file_identity.h"

#if !defined(_WIN32)

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace refhost::loader {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
// How far a status change time may lie ahead of the clock and be waited for.
constexpr std::int64_t kLongestWait = 3 * kSecond;
// How many looks at a file that changes each time before it is taken as
// being written.
constexpr int kMostLooks = 8;

std::int64_t nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * kSecond + time.tv_nsec; }

// The coarse real-time clock, from which file systems stamp their times.
std::int64_t coarseNow() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return nanoseconds(now);
}

// How far the coarse clock steps at a time (a tick).
std::int64_t coarseStep() {
    timespec step{};
    if (::clock_getres(CLOCK_REALTIME_COARSE, &step) != 0) return 10'000'000;
    return nanoseconds(step);
}

// The step of the times of the file system that stamped `changed`, as far
// as the time shows it (see identifyOnceStampsMove).
std::int64_t stampStep(const timespec& changed) {
    if (changed.tv_nsec == 0) return changed.tv_sec % 2 == 0 ? 2 * kSecond : kSecond;
    std::int64_t step = 1;
    while (step < 100'000'000 && changed.tv_nsec % (step * 10) == 0) step *= 10;
    return step;
}

}  // namespace

std::optional<FileIdentity> identify(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim, status.st_nlink};
}

std::optional<FileIdentity> identifyOnceStampsMove(int fd, bool& beingWritten) {
    beingWritten = false;
    std::optional<FileIdentity> previous;
    for (int look = 1;; ++look) {
        const std::int64_t before = coarseNow();
        const std::optional<FileIdentity> identity = identify(fd);
        if (!identity) return identity;
        // A later write is stamped `before` or later, cut to the step: past
        // the last change once `before` is a step past it.
        const std::int64_t moves = nanoseconds(identity->changed) + stampStep(identity->changed);
        if (before >= moves || moves - before > kLongestWait) return identity;
        // Each wait lets the coarse clock pass the change seen before it: a
        // file not passed after one was changed meanwhile.
        if ((previous && writtenSince(*previous, *identity)) || look == kMostLooks) {
            beingWritten = true;
            return identity;
        }
        previous = identity;
        std::this_thread::sleep_for(std::chrono::nanoseconds(moves - before + coarseStep()));
    }
}

bool writtenSince(const FileIdentity& before, const FileIdentity& now) {
    if (before == now) return false;
    FileIdentity relinked = now;
    relinked.changed = before.changed;
    return !(before == relinked) || before.links == now.links;
}

std::string fieldsOf(const FileIdentity& identity) {
    std::string text;
    for (const long long field :
         {static_cast<long long>(identity.device), static_cast<long long>(identity.inode),
          static_cast<long long>(identity.size), static_cast<long long>(identity.modified.tv_sec),
          static_cast<long long>(identity.modified.tv_nsec), static_cast<long long>(identity.changed.tv_sec),
          static_cast<long long>(identity.changed.tv_nsec)}) {
        text += ' ' + std::to_string(field);
    }
    return text;
}

}  // namespace refhost::loader

#endif
