#include "tools/serve/clock.h"

namespace ddhost {

std::chrono::milliseconds Clock::sleepBefore(time_point deadline) const {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now());
    return left.count() > 0 ? left : std::chrono::milliseconds::zero();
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
