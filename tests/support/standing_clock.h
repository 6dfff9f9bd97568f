// A clock that stands still until the test moves it on: code that takes a
// clock (a panel's runs, the transport's times) then lets a time pass only
// when the test says so, however long the test's steps take on a busy
// machine. Its copies share one time; it may be read on other threads.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace ddm::test {

class StandingClock {
public:
    using Clock = std::chrono::steady_clock;

    // The time now.
    Clock::time_point operator()() const { return start_ + Clock::duration(ahead_->load()); }
    // Moves the time on.
    void moveOn(Clock::duration by) const { *ahead_ += by.count(); }

private:
    Clock::time_point start_ = Clock::now();
    std::shared_ptr<std::atomic<Clock::rep>> ahead_ = std::make_shared<std::atomic<Clock::rep>>(0);
};

}  // namespace ddm::test
