// Counts heap allocations in the benchmark binary: malloc and its relatives
// and every operator new are replaced here by counting forms that hand the
// work to the C library's own allocator.
#include "alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
// The C library's allocator under its own names, so the forms below can reach it without calling
// themselves.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
}

namespace {
// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<uint64_t> allocations{0};
// Relaxed order is enough: no increment may be lost between threads, but no other data is
// published through the count.
void Count() { allocations.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

namespace md::bench {
uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }
}  // namespace md::bench

extern "C" {

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
// A call counts as one allocation even when the block shrinks or stays in place.
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, size_t alignment, size_t size) {
  Count();
  void* p = __libc_memalign(alignment, size);
  // The error is returned as a number, and *out keeps its old value.
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}
// Not counted: the total only grows, so the difference of two readings gives allocations made, not
// blocks still held.
void free(void* p) { __libc_free(p); }

}  // extern "C"

// Counted once, inside malloc. Size 0 asks for 1 byte, so null can only mean failure, which ends
// the process instead of throwing std::bad_alloc.
void* operator new(size_t size) {
  void* p = malloc(size ? size : 1);
  if (!p) std::abort();
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size ? size : 1); }
void* operator new(size_t size, std::align_val_t alignment) {
  void* p = aligned_alloc(static_cast<size_t>(alignment), size ? size : 1);
  if (!p) std::abort();
  return p;
}
void* operator new[](size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
// The sized and aligned forms can all go to free, because it also takes back blocks from
// __libc_memalign.
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { free(p); }
