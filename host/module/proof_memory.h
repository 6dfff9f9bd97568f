/// \file
/// The module loader's memory of the files it proved: for the life of the
/// process, and in the user's own memory of proven modules (keepProofsIn in
/// host/module_loader.h). A file is known by its identity: device, inode,
/// size, modification time and status change time.
#pragma once

#if !defined(_WIN32)

#include <sys/types.h>

#include <ctime>
#include <optional>
#include <string>

namespace refhost::loader {

/// A file as it was proven: where it lies, its size, and its times. The
/// status change time (ctime) is the kernel's own: every change of the file's
/// content or times sets it to the present, and no process can set it back.
/// So a file whose five fields are those of a proven file holds what was
/// proven, without reading it again.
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
/// The identity's fields as text, each after a blank.
std::string fieldsOf(const FileIdentity& identity);

/// Whether this process proved the file.
bool proven(const FileIdentity& identity);
/// The file proven, for the rest of this process.
void remember(const FileIdentity& identity);
/// Whether an earlier process of the user's proved the file under this
/// version of the proof (false when no memory is kept, or it is not the
/// user's own).
bool provenForUser(const FileIdentity& identity);
/// The file proven, in the user's memory too (when one is kept). A memory
/// that cannot be kept is no failure: the next process proves the file again.
void rememberForUser(const FileIdentity& identity);

}  // namespace refhost::loader

#endif
