/*
 * Deadline waits built on the virtual now() and sleepBefore(), so a derived clock steers the loop
 * without replacing it.
 */
#include "tools/serve/clock.h"

namespace ddhost {

std::chrono::milliseconds Clock::sleepBefore(time_point deadline) const {
    // Rounding down would turn 0.4 ms left into zero, which waitUntil() takes for the deadline
    // reached.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    return left.count() > 0 ? left : std::chrono::milliseconds::zero();
}

bool Clock::waitUntil(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, time_point deadline,
                      const std::function<bool()>& done) const {
    // Tested before the deadline, so a condition met just as time runs out still returns true.
    while (!done()) {
        const std::chrono::milliseconds sleep = sleepBefore(deadline);
        if (sleep <= sleep.zero()) return false;
        changed.wait_for(lock, sleep);
    }
    return true;
}

const Clock& Clock::steady() {
    class Steady final : public Clock {
    public:
        time_point now() const override { return std::chrono::steady_clock::now(); }
    };
    static const Steady clock;
    return clock;
}

}  // namespace ddhost
