// Counts the program's heap allocations (every operator new), so that a
// benchmark can report how many a pass makes.
#pragma once

#include <cstddef>

namespace bench {

struct AllocationCount {
    std::size_t allocations = 0;
    std::size_t bytes = 0;
};

// The allocations made so far by the calling thread (the benchmarks count
// on the thread that times them; a count of its own per thread costs no
// locked instruction per allocation, which would weigh on what is timed).
AllocationCount allocationsSoFar();

}  // namespace bench
