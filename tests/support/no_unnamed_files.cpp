/*
 * Builds and installs a seccomp filter that makes openat with O_TMPFILE fail and, if asked, holds
 * renameat2 with RENAME_NOREPLACE until a supervisor answers. The listener that refuseUnnamedFiles
 * hands out can go to another process through sendDescriptor and receiveDescriptor. The supervisor
 * gets a stop's id from awaitStop, may test it with stillStopped, and ends the stop by passing the
 * same id to letGoOn.
 */
#include "support/no_unnamed_files.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace ddm::test {
namespace {

#if defined(__x86_64__)
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

// The low 32 bits of a system call's argument.
constexpr unsigned argument(int n) {
    // An argument takes 8 bytes and the filter loads 4 at a time, so argument(2) lies 16 bytes
    // into args on a little-endian machine and 20 on a big-endian one.
    return static_cast<unsigned>(offsetof(seccomp_data, args) + 8 * n +
                                 (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? 0 : 4));
}

sock_filter statement(unsigned short code, unsigned k) { return BPF_STMT(code, k); }
// yes and no count the instructions to skip; 0 goes on with the next one.
sock_filter jump(unsigned short code, unsigned k, unsigned char yes, unsigned char no) {
    return BPF_JUMP(code, k, yes, no);
}

}  // namespace

int refuseUnnamedFiles(int error, std::string& why, bool stopAtNewFiles, int* listener) {
    if (kArch == 0) {
        why = "no seccomp filter is written for this architecture";
        return -1;
    }
    // The mask keeps the error number within the bits the action leaves for data, so it cannot
    // change the action itself.
    const unsigned refuse = SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & SECCOMP_RET_DATA);
    const unsigned stop = stopAtNewFiles ? SECCOMP_RET_USER_NOTIF : SECCOMP_RET_ALLOW;
    // The architecture is checked first because system call numbers differ between architectures.
    // Jumps are relative, so adding or removing an instruction means recounting them: openat at
    // index 4 goes to 4 + 1 + 2 = 7, the load of its flags, and renameat2 at index 5 to 5 + 1 + 5
    // = 11. O_TMPFILE is tested as a bit among others, while renameat2's flags must equal
    // RENAME_NOREPLACE exactly.
    const std::vector<sock_filter> program = {
        statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        jump(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 2, 0),
        jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 5, 0),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // openat(folder, path, flags, mode): O_TMPFILE among the flags (its own
        // bit: O_TMPFILE holds O_DIRECTORY too)
        statement(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        jump(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        statement(BPF_RET | BPF_K, refuse),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        // renameat2(from folder, from, to folder, to, flags)
        statement(BPF_LD | BPF_W | BPF_ABS, argument(4)),
        jump(BPF_JMP | BPF_JEQ | BPF_K, RENAME_NOREPLACE, 0, 1),
        statement(BPF_RET | BPF_K, stop),
        statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(program.size()), const_cast<sock_filter*>(program.data())};
    // Without this a process lacking CAP_SYS_ADMIN may not install a filter. It cannot be undone
    // and is inherited by children.
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) {
        why = std::string("no seccomp filter: ") + std::strerror(errno);
        return -1;
    }
    // With the listener flag, success returns a new descriptor; without it, success is 0, and that
    // is what *listener then receives.
    const long fd =
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, stopAtNewFiles ? SECCOMP_FILTER_FLAG_NEW_LISTENER : 0, &filter);
    if (fd < 0) {
        why = std::string("no seccomp filter: ") + std::strerror(errno);
        return -1;
    }
    if (listener) *listener = static_cast<int>(fd);
    return 0;
}

bool awaitStop(int listener, unsigned long long& id) {
    for (;;) {
        // Once no process has the filter, the listener hangs up.
        pollfd watch{listener, POLLIN, 0};
        if (::poll(&watch, 1, -1) < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (!(watch.revents & POLLIN)) return false;
        // The kernel refuses a notification buffer that is not zeroed, so each round starts with a
        // new one.
        seccomp_notif notice{};
        if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &notice) == 0) {
            id = notice.id;
            return true;
        }
        // ENOENT means that the stopped call was interrupted or its process killed between poll
        // and this read; the loop then waits for the next stop.
        if (errno != EINTR && errno != ENOENT) return false;
    }
}

void letGoOn(int listener, unsigned long long id) {
    // The continue flag demands that error and val be 0, which the zeroed answer provides.
    seccomp_notif_resp answer{};
    answer.id = id;
    answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
}

bool stillStopped(int listener, unsigned long long id) {
    return ::ioctl(listener, SECCOMP_IOCTL_NOTIF_ID_VALID, &id) == 0;
}

namespace {

// A message of one byte with room for one descriptor.
struct OneDescriptor {
    // One real byte travels along, because a stream socket does not carry a descriptor without
    // data.
    char data = 0;
    iovec part{&data, 1};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    OneDescriptor() {
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
    // message points into this object's own part and control, so a copy would still refer to the
    // original's.
    OneDescriptor(const OneDescriptor&) = delete;
    OneDescriptor& operator=(const OneDescriptor&) = delete;
};

}  // namespace

bool sendDescriptor(int socket, int fd) {
    OneDescriptor sent;
    cmsghdr* header = CMSG_FIRSTHDR(&sent.message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
    return ::sendmsg(socket, &sent.message, 0) == 1;
}

int receiveDescriptor(int socket) {
    OneDescriptor received;
    // A closed peer gives 0 bytes and so -1. A descriptor that arrives is a new one in this
    // process, closed on exec, and the caller's to close.
    if (::recvmsg(socket, &received.message, MSG_CMSG_CLOEXEC) != 1) return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&received.message);
    if (!header || header->cmsg_type != SCM_RIGHTS) return -1;
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    return fd;
}

}  // namespace ddm::test
#endif
