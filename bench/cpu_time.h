// The CPU time the calling thread has spent: what a benchmark's counters
// measure where they compare two pieces of work timed in turn. Unlike the
// wall clock it does not run on while the thread waits for a processor, so
// the counters stay put on a machine that other programs share.
#pragma once

#include <ctime>

namespace bench {

// Seconds of CPU time of the calling thread (of the process where the system
// has no clock per thread).
inline double cpuSeconds() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#else
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
#endif
}

}  // namespace bench
