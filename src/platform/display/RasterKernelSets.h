#pragma once
// The kernel sets, each in a file of its own (internal to them): a set's
// fill function puts the entries it does better than the set below it into
// a table that set has filled first; the scalar set fills every entry.

#include <cstddef>
#include <cstdint>

#include "platform/display/RasterKernels.h"

namespace platform::display::raster {

void fillScalar(Kernels& k);

// The scalar entries the vector sets finish their work with.
void overRowScalar(uint32_t* dst, const uint32_t* src, int32_t n);
void overRowsScalar(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n);
void overFillScalar(uint32_t* dst, uint32_t src, int32_t n);
void fetchSpanScalar(uint32_t* out, int32_t n, const SpanFetch& f);
void storeScalar(uint32_t* dst, size_t n, uint32_t v);

// The prepared entries of the sets that blend from the sources as they are.
template <void (*OverRect)(uint32_t*, ptrdiff_t, const uint32_t*, ptrdiff_t, int32_t, int32_t)>
void overCopy(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t, int32_t row,
              int32_t rows) {
  OverRect(dst, dstStride, static_cast<const uint32_t*>(prepared) + ptrdiff_t(row) * w, w, w, rows);
}

template <void (*OverRow)(uint32_t*, const uint32_t*, int32_t)>
void overCopyRows(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t, const int32_t* rowOf,
                  int32_t rows) {
  for (int32_t r = 0; r < rows; ++r, dst += dstStride)
    OverRow(dst, static_cast<const uint32_t*>(prepared) + ptrdiff_t(rowOf[r]) * w, w);
}

inline SpanFetch startingAt(const SpanFetch& f, const SpanRow& row) {
  SpanFetch g = f;
  g.u = row.u;
  g.v = row.v;
  return g;
}

inline SpanFetch advanced(const SpanFetch& f, int32_t k) {
  SpanFetch rest = f;
  rest.u = f.u + k * f.du;
  rest.v = f.v + k * f.dv;
  return rest;
}

#if defined(VORN_X86_KERNELS)
// False, filling nothing, when the processor lacks the set.
bool fillSse2(Kernels& k);
bool fillAvx2(Kernels& k);
bool fillAvx512(Kernels& k);
#endif

}  // namespace platform::display::raster
