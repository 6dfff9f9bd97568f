// The signals a POSIX save holds back, and writeAll (posix_held_signals.h).
#include "platform/posix_held_signals.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include "platform/safe_file.h"

namespace ddm::platform {
namespace posix {

HeldSignals::HeldSignals(Holds holds) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGXFSZ);
    if (holds == Holds::Ending) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) sigaddset(&set, signal);
    }
    held_ = ::pthread_sigmask(SIG_BLOCK, &set, &before_) == 0;
    // Looked at once held: one that comes after is this hold's to take back
    // only when its calls raised it.
    sigset_t pending;
    pendingBefore_ = ::sigpending(&pending) != 0 || sigismember(&pending, SIGXFSZ) == 1;
}

HeldSignals::~HeldSignals() {
    if (!held_) return;
    const int saved = errno;
    if (raised_ && !pendingBefore_) {
        // The one the call raised, at this thread: taken before any other.
        sigset_t xfsz;
        sigemptyset(&xfsz);
        sigaddset(&xfsz, SIGXFSZ);
        const timespec now{0, 0};
        while (::sigtimedwait(&xfsz, nullptr, &now) < 0 && errno == EINTR) {}
    }
    ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    errno = saved;
}

bool writeAll(int fd, std::string_view text, std::size_t& written) {
    HeldSignals held(HeldSignals::Holds::FileSize);
    for (written = 0; written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            errno = held.failed(n == 0 ? EIO : errno);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace posix

bool writeAll(int fd, std::string_view text) {
    std::size_t written = 0;
    return posix::writeAll(fd, text, written);
}

}  // namespace ddm::platform
