#pragma once
// What the x86 kernel sets share (internal to them).

#if !defined(__x86_64__)
#error "the x86 kernel sets are built for x86-64 only"
#endif

#include <immintrin.h>

#include <algorithm>

#include "platform/display/RasterKernelSets.h"

namespace platform::display::raster {

// The start, middle and end of a row's pixels, asked for ahead of the walk.
inline void prefetchRow(const SpanRow& row) {
  _mm_prefetch(reinterpret_cast<const char*>(row.dst), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(row.dst + row.n / 2), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(row.dst + std::max(row.n - 1, 0)), _MM_HINT_T0);
}

// AVX2's turned spans, which AVX-512 leaves the spans its blocks cannot take to.
__attribute__((target("avx2"))) void overSpansAvx2(const SpanRow* rows, int32_t count, const SpanFetch& f);

}  // namespace platform::display::raster
