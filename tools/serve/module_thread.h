// The one thread that calls the Panel (it has no locks), through its gate:
// the transport's workers hand their requests over, and wait for the answers,
// made one after the other in the order they came. Between requests it keeps
// the journal (a run changes values on its own), looking every second by the
// gate's clock.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "tools/serve/api_reply.h"
#include "tools/serve/clock.h"
#include "tools/serve/panel_gate.h"

namespace ddhost {

class ModuleThread {
public:
    ModuleThread(Panel& panel, GateOptions gate);
    ~ModuleThread();
    ModuleThread(const ModuleThread&) = delete;
    ModuleThread& operator=(const ModuleThread&) = delete;

    // The panel's answer; none once stop() has been called before the
    // module came to it.
    std::optional<ApiReply> answer(const std::string& method, const std::string& path, const std::string& body);

    // Refuses the requests still waiting; the one being answered is finished.
    void stop();

private:
    struct Job {
        const std::string& method;
        const std::string& path;
        const std::string& body;
        std::optional<ApiReply> reply;
        bool done = false;
    };

    void work();

    const Clock& clock_;  // the gate's
    PanelGate gate_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job*> jobs_;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace ddhost
