// What this process holds, as the POSIX saves of safe_file.h see it: the
// named temporaries that removeTemporaries removes, the paths of the saves'
// open files, and the files the program registered as held (held_file.h)
// or runs code from, which a save refuses. The saves themselves:
// posix_save_file.cpp.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/safe_file.h"

namespace ddm::platform::posix {

struct Slot;

// A named temporary removeTemporaries removes while this lives (when a slot
// is free: else it is removed on failures alone). `folder` stays open
// meanwhile.
class Watched {
public:
    Watched(int folder, const std::string& name);
    ~Watched();
    Watched(const Watched&) = delete;
    Watched& operator=(const Watched&) = delete;

private:
    Slot* slot_ = nullptr;
};

// The path that names an open descriptor of this process.
std::string descriptorPath(int fd);

// The path an open file is known by; empty when it cannot be told.
std::string pathOf(int fd);

inline bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Why the file may not be written because this process holds it: registered
// as held by the part that holds it (held_file.h: the module the loader
// keeps, the panel's journal lock, ddhost's input and output) or mapped into
// its memory (/proc/self/maps, read whole: the running program itself, a
// library, the module, an interpreter's extension), which a write would
// change under the code that reads it or runs from it. Nothing when it does
// not. No descriptor of the process is looked at: a file held open by one
// that nobody registered is not seen.
std::optional<FileFailure> heldByThisProcess(const struct stat& file);

}  // namespace ddm::platform::posix
