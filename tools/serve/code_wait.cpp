/*
 * Keeps a count and a deadline but never blocks: the caller has to ask secondsLeft() before
 * judging a code.
 */
#include "tools/serve/code_wait.h"

#include <algorithm>

namespace ddhost {

int CodeWait::secondsLeft() const {
    const auto left = until_ - clock_.now();
    if (left <= Clock::duration::zero()) return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
}

void CodeWait::wrong() {
    ++wrong_;
    if (wrong_ <= kFreeAttempts) return;
    // The third wrong code gives 1 << 0 = 1 s, the eighth 32 s; from the ninth, 64 s is cut to 60.
    const int doublings = std::min(wrong_ - kFreeAttempts - 1, 6);
    const auto wait = std::min<std::chrono::seconds>(std::chrono::seconds(1 << doublings), kLongestCodeWait);
    until_ = clock_.now() + wait;
}

void CodeWait::right() {
    wrong_ = 0;
    until_ = {};
}

}  // namespace ddhost
