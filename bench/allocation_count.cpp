// The program's operator new and delete, counting: malloc and free beneath.
// The array and nothrow forms of the standard library call these.
#include "allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gAllocations{0};
std::atomic<std::size_t> gBytes{0};

}  // namespace

namespace bench {

AllocationCount allocationsSoFar() { return {gAllocations.load(), gBytes.load()}; }

}  // namespace bench

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
