// The time the panel's server keeps its waits by: one clock, handed in.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace ddhost {

// A monotonic clock: the steady clock's (Clock::steady()), or one a test
// hands to what it builds (the panel's runs, the wait after wrong codes, the
// transport's connections), which then lets a time pass when the test says
// so. Every wait takes the one path below: it sleeps at most sleepBefore()
// of its deadline, then reads the clock again.
class Clock {
public:
    using time_point = std::chrono::steady_clock::time_point;
    using duration = std::chrono::steady_clock::duration;

    virtual ~Clock() = default;

    // The time now.
    virtual time_point now() const = 0;
    // How long a wait for `deadline` may sleep before it reads this clock
    // again; zero once the deadline has come. The steady clock's: the time
    // left, in whole milliseconds rounded up.
    virtual std::chrono::milliseconds sleepBefore(time_point deadline) const;

    // The one wait: `lock` held, until `done` holds or `deadline` has come,
    // each sleep on `changed` at most sleepBefore(deadline) long, `done` and
    // the clock read again after it. Whether `done`.
    bool waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, time_point deadline,
                   const std::function<bool()>& done) const;

    // The steady clock; it lives as long as the program.
    static const Clock& steady();
};

}  // namespace ddhost
