// The wait after wrong access codes: each wrong code makes the next one wait
// longer before it is judged.
#pragma once

#include <chrono>
#include <functional>

namespace ddhost {

// Each wrong access code doubles the wait before the next code is judged:
// none for the first two, 1 s after the third, up to kLongestCodeWait. A
// right code ends it. The clock is given, so that tests can move it.
class CodeWait {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr int kFreeAttempts = 2;
    static constexpr std::chrono::seconds kLongestCodeWait{60};

    explicit CodeWait(Now now = &Clock::now) : now_(std::move(now)) {}

    // The whole seconds left before the next code is judged (0: at once).
    int secondsLeft() const;
    void wrong();
    void right();
    int wrongInARow() const { return wrong_; }

private:
    Now now_;
    int wrong_ = 0;
    Clock::time_point until_{};
};

}  // namespace ddhost
