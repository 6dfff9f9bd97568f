// The signals a POSIX save of safe_file.h holds back on its thread, and
// writeAll, whose write past the file size limit raises one
// (posix_held_signals.cpp). The library takes no signal of its host's: it
// installs no handler, takes back only the signal its own call raised, and
// leaves the thread's mask as it found it.
#pragma once

#include <signal.h>

#include <cerrno>
#include <cstddef>
#include <string_view>

namespace ddm::platform::posix {

// Signals held back on this thread while this lives: SIGXFSZ, which a write
// past the file size limit (ulimit -f) raises, and, where a save must not
// be cut short, the signals that end a program (SIGTERM, SIGINT, SIGHUP,
// SIGQUIT). One that comes meanwhile takes its course once this goes, but
// for the SIGXFSZ that a call made under the hold raised with its EFBIG
// (noted by failed()): that one is taken back (sigtimedwait) before the mask
// is put back, so that the call fails with EFBIG and the process goes on,
// nothing left pending. So whether the host holds SIGXFSZ back itself or
// not, and however holds nest (each takes back what its own calls raised).
// A SIGXFSZ already pending when the hold began is the host's, and stays.
class HeldSignals {
public:
    enum class Holds {
        FileSize,  // SIGXFSZ alone
        Ending,    // SIGXFSZ and the signals that end a program
    };
    explicit HeldSignals(Holds holds);
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // Notes why a call made under the hold failed (its errno, or 0 where it
    // did not fail); returns it.
    int failed(int code) {
        if (code == EFBIG) raised_ = true;
        return code;
    }

private:
    sigset_t before_;
    bool held_ = false;
    bool pendingBefore_ = true;
    bool raised_ = false;
};

// Writes the whole text to the open file (its present offset on), going on
// after an interruption, with SIGXFSZ held (a write that meets the file
// size limit fails with EFBIG): whether it did; else errno says why.
// `written`: the bytes written, also when it failed.
bool writeAll(int fd, std::string_view text, std::size_t& written);

}  // namespace ddm::platform::posix
