#pragma once
// Counts heap allocations, so that a benchmark can show a warm pass makes
// none. The global allocation functions are replaced: include this header in
// the one source file of a benchmark program, never in two.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> allocations{0};

// The heap allocations f makes.
inline long allocationsOf(auto&& f) {
  long before = allocations.load();
  f();
  return allocations.load() - before;
}
}  // namespace bench

// Kept out of line: inlined, the compiler pairs malloc with the library's
// sized delete and warns.
[[gnu::noinline]] void* operator new(std::size_t size) {
  bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
