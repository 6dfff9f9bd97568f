#include "tools/serve/command.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/held_file.h"
#include "tools/ddhost/program.h"
#include "tools/serve/clock.h"
#include "tools/serve/code_wait.h"
#include "tools/serve/journal.h"
#include "tools/serve/limits.h"
#include "tools/serve/panel.h"
#include "tools/serve/panel_gate.h"
#include "tools/serve/token.h"
#include "tools/serve/transport.h"

namespace ddhost {

namespace {

// While the server serves: SIGINT and SIGTERM are blocked in every thread
// started meanwhile (one of them waits for them). SIGPIPE is ignored from
// then on, to the program's end (a client or a stdout that went away is no
// reason to end: the write fails, and the last answer's too).
class ServingSignals {
public:
    ServingSignals() {
        sigemptyset(&stops_);
        sigaddset(&stops_, SIGINT);
        sigaddset(&stops_, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &stops_, &mask_);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, nullptr);
    }
    ~ServingSignals() { pthread_sigmask(SIG_SETMASK, &mask_, nullptr); }
    ServingSignals(const ServingSignals&) = delete;
    ServingSignals& operator=(const ServingSignals&) = delete;

    // Waits for SIGINT or SIGTERM.
    void await() const {
        int signal = 0;
        sigwait(&stops_, &signal);
    }

private:
    sigset_t stops_;
    sigset_t mask_;
};

}  // namespace

Json serve(const refhost::LoadedModule& module, const ServeOptions& options) {
    const ServingSignals signals;
    // Connections waiting for their requests each hold a descriptor: the
    // usual soft limit of 1,024 would end the accepting long before the
    // transport's own limit.
    raiseDescriptorLimit();
    // The one clock every wait of the server goes by.
    const Clock& clock = Clock::steady();
    CodeWait codeWait(&clock);
    Panel panel(module, kAnswerTimeout, &clock, &codeWait);
    GateOptions gate;
    gate.clock = &clock;
    if (!options.moduleFile.empty()) {
        gate.journal = journalFor(options.moduleFile);
        if (gate.journal.empty())
            std::cerr << "ddhost: warning: no journal of the data set is kept (neither XDG_STATE_HOME nor HOME is set)"
                      << std::endl;
    }
    const std::string token = options.noToken ? std::string() : newToken();
    if (options.noToken)
        std::cerr << "ddhost: warning: --no-token: every program on this computer may read and change the device "
                     "through the panel"
                  << std::endl;
    ServerLimits limits;
    limits.clock = &clock;
    PanelServer server(panel, options.port, token, limits, gate);
    // The token file lasts as long as the server serves: a start refused
    // after it was written leaves no token behind, and a file that no longer
    // holds this server's token is left as it is. Meanwhile it is held as
    // the program's own: no other save (the journal's) writes it.
    struct TokenFile {
        std::string path;
        const std::string& token;
        ddm::platform::HeldFile held;
        ~TokenFile() {
            if (!path.empty()) removeTokenFile(path, token);
        }
    } tokenFile{{}, token, {}};
    if (!options.tokenFile.empty()) {
        writeTokenFile(options.tokenFile, token);
        tokenFile.path = options.tokenFile;
        tokenFile.held = ddm::platform::HeldFile::at(options.tokenFile);
    }
    // The address is the one way to the panel: a server that cannot tell it
    // does not serve.
    std::cout << "ddhost: the device panel is at " << server.addressToOpen() << " (Ctrl-C stops it)" << std::endl;
    const std::optional<std::string> lost =
        standardOutputClosed() ? "cannot write the output: standard output is closed" : outputFailure();
    if (lost) throw std::runtime_error(*lost + "; the device panel was not served");

    // A signal that comes before the server runs ends its run as soon as it
    // begins.
    std::thread waiter([&] {
        signals.await();
        server.stop();
    });
    const bool served = server.run();
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    if (!served) throw std::runtime_error("the server stopped: it could not serve on " + server.address());
    return Json{{"address", server.address()}, {"stopped", true}};
}

}  // namespace ddhost
