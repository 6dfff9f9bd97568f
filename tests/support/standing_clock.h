// A clock that stands still until the test moves it on: code that takes a
// clock (a panel's runs, the wait after wrong codes, the transport's times)
// then lets a time pass only when the test says so, however long the test's
// steps take on a busy machine. A wait on it sleeps a little at a time, so
// that it sees the test move the time on. It may be read on other threads.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

#include "tools/serve/clock.h"

namespace ddm::test {

class StandingClock final : public ddhost::Clock {
public:
    // The time now.
    time_point now() const override { return start_ + duration(ahead_.load()); }
    // A wait looks again at least every 10 ms.
    std::chrono::milliseconds sleepBefore(time_point deadline) const override {
        return std::min(Clock::sleepBefore(deadline), std::chrono::milliseconds(10));
    }
    // Moves the time on.
    void moveOn(duration by) const { ahead_ += by.count(); }

private:
    const time_point start_ = std::chrono::steady_clock::now();
    mutable std::atomic<duration::rep> ahead_{0};
};

}  // namespace ddm::test
