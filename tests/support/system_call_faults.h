// What the tests do right after a system call that the code under test makes:
// a signal raised, a file changed, the thread's turn given up, at the one
// moment a test needs. The test program is linked with the linker's --wrap
// for each of these calls (tests/CMakeLists.txt), so that every call of it,
// the product's code included, passes here first; the product carries no
// hook of its own. Each is null (nothing done) until a test sets it, and is
// called in the thread that made the call, with its descriptor, after the
// system's own call; errno is kept.
#pragma once

namespace ddm::test {

// Whether the calls pass here (the test program is linked so, on Linux).
bool systemCallsWrapped();

// After fchown(fd, ...): a save has written and synced its temporary
// beside the file and given it the file's owner, before it takes the
// file's place.
extern void (*afterFchown)(int fd);
// After fallocate(fd, ...): a save writing a file in place holds its lock
// and has reserved the room, before it writes.
extern void (*afterFallocate)(int fd);
// After a pread(fd, ...) that read something: a read has taken a piece of
// the file.
extern void (*afterPread)(int fd);
// After getrlimit(resource, ...), with the resource in place of a
// descriptor: a save has looked at its file size limit (RLIMIT_FSIZE),
// before it writes.
extern void (*afterGetrlimit)(int resource);
// Before getrlimit(resource, ...): what it changes, the look sees.
extern void (*beforeGetrlimit)(int resource);
// Before dlopen(file, mode), the one call made before the system's: the
// module loader has checked a module file and hands it to the dynamic
// loader (or asks it whether a library is loaded: RTLD_NOLOAD in `mode`).
extern void (*beforeDlopen)(const char* file, int mode);
// After dlopen(file, mode), with what the system's loader answered: the
// loaded library's handle, or null (not loaded; with RTLD_NOLOAD: a library
// of that name is not loaded).
extern void (*afterDlopen)(const char* file, int mode, void* handle);

}  // namespace ddm::test
