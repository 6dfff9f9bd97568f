// A module file whose load takes long or never ends, as the environment's
// DDM_HANGING_MODULE says: unset, its initialisation waits for a signal that
// never comes (asleep, using no CPU time); "naps", it sleeps a millisecond
// at a time, for ever (using a little CPU time at each waking); "spins", it
// runs in a loop that never ends; "spins N", it runs until its process has
// used N milliseconds of CPU time, then the load goes on (the file has none
// of a module's exports). The loader's trial load has to stop all but the
// last and refuse the file.
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

double cpuMilliseconds() {
    timespec used{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) * 1e3 + static_cast<double>(used.tv_nsec) / 1e6;
}

[[maybe_unused]] const int kLoaded = [] {
    const char* given = std::getenv("DDM_HANGING_MODULE");
    const std::string how = given ? given : "";
    if (how.empty()) {
        for (;;) ::pause();
    }
    if (how == "naps") {
        const timespec nap{0, 1'000'000};
        for (;;) ::nanosleep(&nap, nullptr);
    }
    const bool forever = how == "spins";
    const double until = forever ? 0 : std::atof(how.c_str() + std::string("spins ").size());
    volatile unsigned long turns = 0;
    while (forever || cpuMilliseconds() < until) turns = turns + 1;
    return 0;
}();

}  // namespace
