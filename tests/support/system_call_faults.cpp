/*
 * Lets a test act at the moment a system call is made: each wrapper makes the real call, runs the
 * test's action if one is set, and returns the system's result unchanged. The actions are plain
 * globals with no lock, so set them before another thread can make the call. Without
 * DDM_WRAPPED_SYSTEM_CALLS they still exist, so tests link, but nothing here runs them.
 */
#include "support/system_call_faults.h"

#if defined(DDM_WRAPPED_SYSTEM_CALLS)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace ddm::test {

void (*afterFchown)(int fd) = nullptr;
void (*afterFallocate)(int fd) = nullptr;
void (*afterPread)(int fd) = nullptr;
void (*afterGetrlimit)(int resource) = nullptr;
void (*beforeGetrlimit)(int resource) = nullptr;
void (*beforeDlopen)(const char* file, int mode) = nullptr;
void (*afterDlopen)(const char* file, int mode, void* handle) = nullptr;

#if defined(DDM_WRAPPED_SYSTEM_CALLS)
bool systemCallsWrapped() { return true; }
#else
bool systemCallsWrapped() { return false; }
#endif

}  // namespace ddm::test

#if defined(DDM_WRAPPED_SYSTEM_CALLS)

namespace {

// Runs the test's action after a call, keeping the call's errno.
void after(void (*action)(int), int fd) {
    // The pointer is a copy, so an action may null its own global while running; it must before
    // making the same wrapped call, or it recurses.
    if (!action) return;
    const int saved = errno;
    action(fd);
    errno = saved;
}

}  // namespace

// The linker sends every call of these here (--wrap), and __real_ to the
// system's.
extern "C" {

int __real_fchown(int fd, uid_t owner, gid_t group);
int __real_fallocate(int fd, int mode, off_t offset, off_t length);
ssize_t __real_pread(int fd, void* buffer, size_t size, off_t offset);
int __real_getrlimit(int resource, struct rlimit* limit);
void* __real_dlopen(const char* file, int mode);

int __wrap_fchown(int fd, uid_t owner, gid_t group) {
    const int result = __real_fchown(fd, owner, group);
    after(ddm::test::afterFchown, fd);
    return result;
}

int __wrap_fallocate(int fd, int mode, off_t offset, off_t length) {
    const int result = __real_fallocate(fd, mode, offset, length);
    after(ddm::test::afterFallocate, fd);
    return result;
}

ssize_t __wrap_pread(int fd, void* buffer, size_t size, off_t offset) {
    const ssize_t result = __real_pread(fd, buffer, size, offset);
    // End of file (0) and failure (-1) run no action; the other wrappers run theirs after failures
    // too.
    if (result > 0) after(ddm::test::afterPread, fd);
    return result;
}

int __wrap_getrlimit(int resource, struct rlimit* limit) {
    if (ddm::test::beforeGetrlimit) ddm::test::beforeGetrlimit(resource);
    const int result = __real_getrlimit(resource, limit);
    after(ddm::test::afterGetrlimit, resource);
    return result;
}

void* __wrap_dlopen(const char* file, int mode) {
    if (ddm::test::beforeDlopen) ddm::test::beforeDlopen(file, mode);
    void* const handle = __real_dlopen(file, mode);
    // Runs for a null handle too. Failure is reported through dlerror, not errno, so an action's
    // own dl calls can replace the caller's message.
    if (ddm::test::afterDlopen) ddm::test::afterDlopen(file, mode, handle);
    return handle;
}

}  // extern "C"

#endif
