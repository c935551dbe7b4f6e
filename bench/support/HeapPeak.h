#pragma once
// The most C++ heap a piece of work held at once, for the benchmarks that
// show a hostile input costs no more than its reader's caps. The global
// allocation functions are replaced: include this header in the one source
// file of a benchmark program, never in two. Memory that C libraries take
// with malloc (libpng's, libvorbis's) is not counted; their readers cap it
// themselves.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<std::size_t> heapNow{0};
inline std::atomic<std::size_t> heapPeak{0};

// Starts a new peak from what is held now.
inline void resetHeapPeak() { heapPeak.store(heapNow.load()); }
// The peak since the reset, beyond what was held then.
inline double heapPeakMiB(std::size_t base) { return double(heapPeak.load() - base) / (1 << 20); }
}  // namespace bench

namespace bench::detail {
constexpr std::size_t kHeader = alignof(std::max_align_t);
}

[[gnu::noinline]] void* operator new(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(bench::detail::kHeader + size));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  std::size_t now = bench::heapNow.fetch_add(size) + size;
  std::size_t peak = bench::heapPeak.load();
  while (now > peak && !bench::heapPeak.compare_exchange_weak(peak, now)) {
  }
  return block + bench::detail::kHeader;
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  if (!p) return;
  auto* block = static_cast<unsigned char*>(p) - bench::detail::kHeader;
  bench::heapNow.fetch_sub(*reinterpret_cast<std::size_t*>(block));
  std::free(block);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
