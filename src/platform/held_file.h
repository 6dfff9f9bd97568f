/// \file
/// The files this program holds as its own, as the saves of safe_file.h see
/// them: each registered by the part that holds it (the module loader the
/// module files it keeps, the panel its journal's lock, its journal and its
/// token file, ddhost its standard streams), for as long as it holds it. A
/// save refuses a file registered here (FileFailure::Reason::HeldOpen,
/// naming the path registered), as it refuses a file mapped into the
/// process.
///
/// A save looks at nothing else of what the process holds: never at a
/// descriptor it did not open itself, which another thread may close, and
/// the system give to another file, between a look and the next. So a file
/// that a descriptor nobody registered holds open (one that a host's own
/// code, a library or a Python script opened) is not seen, and is written
/// as any file is.
///
/// The registry keeps the device, the inode and the path of each file, no
/// descriptor, under a lock of its own; its state needs no construction or
/// destruction, so that a registration may begin and end at any time of the
/// program (a static one too). Each copy of this code (the module's, a
/// host's) keeps its own registry: the module's own saves (its registry
/// store) see what the module registered, which is nothing, and what is
/// mapped.
#pragma once

#if !defined(_WIN32)
#include <sys/types.h>

#include <string>

namespace ddm::platform {

namespace posix {
struct HeldEntry;
}  // namespace posix

/// A file registered as held by this program while this lives (see the
/// file's notes). Made empty (nothing registered) by default, by a move, and
/// where the file cannot be told.
class HeldFile {
public:
    HeldFile() = default;
    /// The file of `device` and `inode`, named `path` in a refusal.
    HeldFile(dev_t device, ino_t inode, std::string path);
    /// The file open in `fd`, a descriptor of the caller's own (never one
    /// another thread may close meanwhile), named by the path the system
    /// knows the open file by (/proc/self/fd); empty when `fd` is not open.
    static HeldFile openIn(int fd);
    /// The file at `path` now (its links followed), named `path`; empty
    /// when there is none.
    static HeldFile at(const std::string& path);
    ~HeldFile() { reset(); }
    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

    /// Whether a file is registered.
    bool registered() const { return entry_ != nullptr; }
    /// Ends the registration (if any).
    void reset();

private:
    posix::HeldEntry* entry_ = nullptr;
};

}  // namespace ddm::platform
#endif
