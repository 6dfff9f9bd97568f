/// \file
/// A module file's identity as the loader takes it before it checks the file
/// and again before it loads it: a file written or touched in between is not
/// loaded (host/module_loader.h).
#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace refhost::loader {

/// A file as it was checked: where it lies, its size, and its times. The
/// status change time (ctime) is the kernel's own: every change of the file's
/// content or times sets it to the present, as the file system's clock and
/// step tell it (see identifyOnceStampsMove), and no process can set it back.
struct FileIdentity {
    dev_t device;       ///< the file system it lies on
    ino_t inode;        ///< its place there
    off_t size;         ///< its length in bytes
    timespec modified;  ///< the last write of its content (mtime)
    timespec changed;   ///< the last change of it or its status (ctime)
    nlink_t links;      ///< not part of the identity: see writtenSince
    /// The same file, as it was: every field but `links` alike.
    bool operator==(const FileIdentity& o) const {
        return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
               modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
               changed.tv_nsec == o.changed.tv_nsec;
    }
};

/// Whether the file whose identity was `before` may have been written or
/// touched by the time its identity is `now`: a change of any field but the
/// status change time, or of that time while the file's links stayed as
/// many. A link made or removed (another file renamed over its path, which
/// leaves the open file whole) sets that time too, and nothing else.
bool writtenSince(const FileIdentity& before, const FileIdentity& now);

/// The open file's identity; nothing when it cannot be had.
std::optional<FileIdentity> identify(int fd);

/// The open file's identity, taken once any later write of the file must
/// move its status change time. A file system stamps a change with the
/// coarse real-time clock (CLOCK_REALTIME_COARSE, which steps once a tick),
/// cut to its own step, so that a write within the step of the file's last
/// change would leave that time as it was. So the coarse clock is read
/// before the file's status, and while it has not passed the last change by
/// a step, the identity is taken again after a wait (about a tick, and as
/// long as a step where the file system's is coarser). The step is judged
/// from the time: the largest power of ten nanoseconds that divides it, up
/// to 100 ms; for a whole second, one second where it is odd and two (FAT's)
/// where it is even. No wait for a time more than three seconds ahead of the
/// clock (the clock was set back): a write then stamps another time anyway.
/// Nothing when it cannot be had (errno says why); `beingWritten` set when
/// the file was written during a wait (or the clock did not pass its last
/// change within 8 waits).
std::optional<FileIdentity> identifyOnceStampsMove(int fd, bool& beingWritten);

/// The identity's fields as text, each after a blank.
std::string fieldsOf(const FileIdentity& identity);

}  // namespace refhost::loader

#endif
