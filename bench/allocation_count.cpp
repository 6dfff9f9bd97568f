// The program's operator new and delete, counting: malloc and free beneath.
// The array and nothrow forms of the standard library call these.
#include "allocation_count.h"

#include <cstdlib>
#include <new>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

thread_local std::size_t gAllocations = 0;
thread_local std::size_t gBytes = 0;

#if defined(__GLIBC__)
// A host that runs for long keeps its heap. Left to itself, glibc gives the
// top of the heap back to the system whenever a pass has freed everything it
// made, and every pass then faults its pages in anew: the benchmarks would
// time the system's paging rather than the module. The heap is kept instead
// (as GLIBC_TUNABLES=glibc.malloc.trim_threshold=268435456:
// glibc.malloc.mmap_threshold=33554432 does for any program).
const bool gHeapKept = [] {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    return true;
}();
#endif

}  // namespace

namespace bench {

AllocationCount allocationsSoFar() { return {gAllocations, gBytes}; }

}  // namespace bench

void* operator new(std::size_t size) {
    ++gAllocations;
    gBytes += size;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
