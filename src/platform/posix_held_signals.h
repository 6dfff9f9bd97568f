// The signals a POSIX save of safe_file.h holds back on its thread while it
// writes, and writeAll, whose write past the file size limit raises one
// (posix_held_signals.cpp). The library takes no signal of its host's: it
// installs no handler, and lets go of each signal it held as it found it.
#pragma once

#include <signal.h>

namespace ddm::platform::posix {

// The signals that end a program, held back on this thread while this
// lives: one that comes meanwhile takes its course once this goes.
class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
    sigset_t before_;
    bool held_ = false;
};

}  // namespace ddm::platform::posix
