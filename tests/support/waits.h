// Waiting in the tests for what another thread does: looked at again until
// it has happened, as a page polls. The bound (30 s) is far beyond what a
// busy machine needs: it only stops a test that went wrong, with a failure.
// No test waits for a time to pass.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace ddm::test {

// Looks at `happened` every 10 ms until it holds: whether it did.
inline bool eventually(const std::function<bool()>& happened, const char* what) {
    for (int i = 0; i < 3000; ++i) {
        if (happened()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ADD_FAILURE() << what;
    return false;
}

// What a run has come to, as a page sees it in its state.
enum class RunComesTo {
    Settled,  // it asks something or has ended: no longer "running"
    End,      // it has ended: "done"
};

// The run's state, as `state` asks it (GET run, by whatever way the test
// reaches the panel), once the run has come to `to`.
template <class State>
auto pollRun(const State& state, RunComesTo to) -> decltype(state()) {
    decltype(state()) now;
    const bool came = eventually(
        [&] {
            now = state();
            const auto name = now.value("state", "");
            return to == RunComesTo::End ? name == "done" : name != "running";
        },
        to == RunComesTo::End ? "the run did not end" : "the run did not settle");
    return came ? now : decltype(state()){};
}

}  // namespace ddm::test
