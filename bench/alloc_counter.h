// Heap allocations made by the process so far (malloc, calloc, realloc, the
// aligned forms and every operator new), counted by alloc_counter.cpp.
#pragma once

#include <cstdint>

namespace md::bench {
uint64_t AllocationCount();
}  // namespace md::bench
