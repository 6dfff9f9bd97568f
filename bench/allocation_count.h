// Counts the program's heap allocations (every operator new), so that a
// benchmark can report how many a pass makes.
#pragma once

#include <cstddef>

namespace bench {

struct AllocationCount {
    std::size_t allocations = 0;
    std::size_t bytes = 0;
};

// The allocations made so far by the whole program.
AllocationCount allocationsSoFar();

}  // namespace bench
