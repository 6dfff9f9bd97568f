// The rules for links and paths that the POSIX saves of safe_file.h keep: a
// path resolved by the kernel with what it may not pass through, the files
// that show processes (/proc), and a path walked link by link as the kernel
// walks it, a link in a sticky folder anyone may write in followed only as
// fs.protected_symlinks asks, whatever the setting. The saves themselves:
// posix_save_file.cpp.
#pragma once

#include <sys/stat.h>
#if defined(__linux__)
#include <linux/openat2.h>
#endif

#include <string>
#include <utility>

#include "platform/posix_held_files.h"

namespace ddm::platform::posix {

// What resolving may not pass through.
enum class Resolve : unsigned long long {
    Anything = 0,
#if defined(RESOLVE_NO_MAGICLINKS)
    NoDescriptors = RESOLVE_NO_MAGICLINKS,                  // /proc/PID/fd/N and its kin
    NoLinks = RESOLVE_NO_MAGICLINKS | RESOLVE_NO_SYMLINKS,  // no link at all
#else
    NoDescriptors = 0,
    NoLinks = 0,
#endif
};

// openat with what resolving may pass (where the kernel can tell it: else
// as openat alone).
int openResolved(int folder, const char* path, int flags, unsigned mode, Resolve resolve);

// Whether the folder is one of those that show processes.
bool inProcesses(int folder);

// Where a path led.
struct Walked {
    int error = 0;             // why the walk ended before the path did (errno), or 0
    bool inProcesses = false;  // it ended at a link among the files that show processes (/proc/PID/fd/N)
    std::string forbidden;     // a link on the way that may not be followed (its path), or empty
    Descriptor folder;         // the folder of the last name
    std::string name;          // the last name (empty for a path that names a folder: "/", ".")
    bool exists = false;       // whether something is there (else a new file would be made there)
    struct stat status {};     // what is there
};

// Walks `path` name by name from the root or the working folder, a link
// read through its own descriptor and its target walked in its place (at
// most 40 links), ".." being the folder's parent: as the kernel resolves it,
// but for a link in /proc, where the walk ends (the kernel follows such a
// link to what a process holds, which a save refuses), and for a link in a
// sticky folder that may not be followed (`forbidden`). The walk's
// descriptors are saves' own.
Walked walk(const std::string& path);

// A path's folder and its last name ("." for a path without a folder).
std::pair<std::string, std::string> folderAndName(const std::string& path);

}  // namespace ddm::platform::posix
