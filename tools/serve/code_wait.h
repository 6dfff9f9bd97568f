// The wait after wrong access codes: each wrong code makes the next one wait
// longer before it is judged.
#pragma once

#include <chrono>

#include "tools/serve/clock.h"

namespace ddhost {

// Each wrong access code doubles the wait before the next code is judged:
// none for the first two, 1 s after the third, up to kLongestCodeWait. A
// right code ends it. It goes by the clock it is given, which outlives it.
class CodeWait {
public:
    static constexpr int kFreeAttempts = 2;
    static constexpr std::chrono::seconds kLongestCodeWait{60};

    explicit CodeWait(const Clock* clock = &Clock::steady()) : clock_(*clock) {}

    // The whole seconds left before the next code is judged (0: at once).
    int secondsLeft() const;
    void wrong();
    void right();

private:
    const Clock& clock_;
    int wrong_ = 0;
    Clock::time_point until_{};
};

}  // namespace ddhost
