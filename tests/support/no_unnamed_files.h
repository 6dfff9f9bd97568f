// A process on a file system that makes no unnamed file: open with O_TMPFILE
// answers an error of the test's choice, as such a file system or an older
// kernel does (a seccomp filter, kept across exec: for a forked child, which
// cannot set it back). Optionally the process also stops each time it puts
// a new file in place (renameat2 with RENAME_NOREPLACE) until the holder of
// the filter's listener lets it go on, so that a test can act while a named
// temporary is there.
#pragma once

#if !defined(_WIN32)
#include <string>

namespace ddm::test {

// Sets the filter on this process: 0, or -1 and why not in `why`. With
// `stopAtNewFiles`, `listener` is the descriptor a supervisor reads the
// stops from (awaitStop).
int refuseUnnamedFiles(int error, std::string& why, bool stopAtNewFiles = false, int* listener = nullptr);

// A supervisor's side of the stops: waits for the next one (true), or false
// when the process ended first; lets it go on.
bool awaitStop(int listener, unsigned long long& id);
void letGoOn(int listener, unsigned long long id);
// Whether the stop still holds the process (a signal that interrupts the
// stopped call ends it).
bool stillStopped(int listener, unsigned long long id);

// Sends a descriptor over a Unix socket, and receives one (-1 when none came).
bool sendDescriptor(int socket, int fd);
int receiveDescriptor(int socket);

}  // namespace ddm::test
#endif
