// The failures the POSIX half of safe_file.h words alike in its files: a
// place that may not be written, what is there when it is no regular file,
// a refusal.
#pragma once

#include <sys/stat.h>

#include <cerrno>

#include "platform/safe_file.h"
#include "platform/safe_file_shared.h"

namespace ddm::platform::posix {

// A failure that is the person's choice of place (no permission, a
// read-only file system) is a refusal; any other the system's failure.
inline FileFailure placeFailure(FileFailure::Step step, int code) {
    FileFailure out = detail::systemFailure(step, code);
    if (code == EACCES || code == EPERM || code == EROFS) out.kind = FileFailure::Kind::Refused;
    return out;
}

// What is there, when it is no regular file.
inline FileFailure notRegular(mode_t mode) {
    using Reason = FileFailure::Reason;
    const Reason reason = S_ISDIR(mode)                    ? Reason::Folder
                          : S_ISFIFO(mode)                 ? Reason::Fifo
                          : S_ISCHR(mode) || S_ISBLK(mode) ? Reason::Device
                          : S_ISSOCK(mode)                 ? Reason::Socket
                          : S_ISLNK(mode)                  ? Reason::SymbolicLink
                                                           : Reason::NotRegular;
    return detail::failure(FileFailure::Kind::NotRegular, reason);
}

inline FileFailure refused(FileFailure::Reason reason) { return detail::failure(FileFailure::Kind::Refused, reason); }

}  // namespace ddm::platform::posix
