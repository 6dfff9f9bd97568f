// ddhost's main (and ddhost-serve's): the program is ddhost::main (main.cpp),
// in a library with the command line and the subcommands, so that the
// command line can be read without the program (the fuzz target over it).
// The program owns its process: here, and nowhere in a library, it takes
// the signals that end it, to remove the temporaries of a save under way,
// and ignores SIGXFSZ.
#include "tools/ddhost/program.h"

#if !defined(_WIN32)
#include <signal.h>

#include <cerrno>

#include "platform/safe_file.h"

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

// The temporaries of a save under way removed, the signal then ends the
// program as it would have (its default action, once this returns).
void removeTemporariesAndEnd(int signal) {
    const int saved = errno;
    ddm::platform::removeTemporaries();
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    ::sigaction(signal, &plain, nullptr);
    ::raise(signal);
    errno = saved;
}

// Over each signal that ends the program, but one it was started to ignore
// (nohup's SIGHUP).
void removeTemporariesOnEndingSignals() {
    struct sigaction ours {};
    ours.sa_handler = removeTemporariesAndEnd;
    sigemptyset(&ours.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&ours.sa_mask, signal);
    for (const int signal : kEndingSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) ::sigaction(signal, &ours, nullptr);
    }
}

// A write past the file size limit (ulimit -f) then fails with EFBIG, and
// the program says so as for any output or file it cannot write (a line on
// stderr, exit status 1) instead of ending with its output cut short.
void ignoreFileSizeLimitSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace
#endif

int main(int argc, char** argv) {
#if !defined(_WIN32)
    ignoreFileSizeLimitSignal();
    removeTemporariesOnEndingSignals();
#endif
    return ddhost::main(argc, argv);
}
