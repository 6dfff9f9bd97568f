// The signals a POSIX save holds back, and writeAll (posix_held_signals.h).
#include "platform/posix_held_signals.h"

#include <pthread.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/safe_file.h"

namespace ddm::platform {
namespace posix {

HeldSignals::HeldSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXFSZ}) sigaddset(&set, signal);
    held_ = ::pthread_sigmask(SIG_BLOCK, &set, &before_) == 0;
}

HeldSignals::~HeldSignals() {
    if (held_) ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace posix

namespace {

// SIGXFSZ held back on this thread while this lives, so that a write past
// the file size limit (ulimit -f) fails with EFBIG rather than ending the
// process; the signal such a write raised is taken before it is let go.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&set_);
        sigaddset(&set_, SIGXFSZ);
        held_ = ::pthread_sigmask(SIG_BLOCK, &set_, &before_) == 0 && !sigismember(&before_, SIGXFSZ);
    }
    ~FileSizeSignalHeld() {
        if (!held_) return;
        const int saved = errno;
        if (tooLarge_) {
            const timespec now{0, 0};
            while (::sigtimedwait(&set_, nullptr, &now) == SIGXFSZ) {}
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = saved;
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
    void wroteTooMuch() { tooLarge_ = true; }

private:
    sigset_t set_, before_;
    bool held_ = false;
    bool tooLarge_ = false;
};

}  // namespace

bool writeAll(int fd, std::string_view text) {
    FileSizeSignalHeld held;
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            const int code = errno;
            if (code == EFBIG) held.wroteTooMuch();
            errno = code;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace ddm::platform
