/*
 * Portable one-pixel-at-a-time versions of the row, rectangle, fill and span operations, which
 * fillScalar puts into a Kernels table for callers to reach through function pointers. Blending
 * goes through overOpaque, so sources carry straight alpha and destinations are taken as opaque.
 * Rectangles and repeated rows reduce to the row loop, and spans step a texel coordinate pair per
 * pixel. The SSE2 set calls several of these for leftover pixels and for cases it does not
 * vectorise.
 */
#include <algorithm>
#include <cstddef>

#include "platform/display/RasterKernelSets.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

void overRowScalar(uint32_t* dst, const uint32_t* src, int32_t n) {
  for (int32_t i = 0; i < n; ++i) dst[i] = overOpaque(src[i], dst[i]);
}

void overRectScalar(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int32_t w,
                    int32_t h) {
  for (int32_t j = 0; j < h; ++j, dst += dstStride, src += srcStride) overRowScalar(dst, src, w);
}

// The scalar and SSE2 sets blend from the sources as they are: their prepared
// form is a copy of them.
size_t preparedCopyBytes(int32_t w, int32_t h) { return size_t(w) * size_t(h) * sizeof(uint32_t); }

// Rows are packed w to a row whatever the source stride, so out needs the size preparedCopyBytes
// gives for the same w and h.
void prepareCopy(void* out, const uint32_t* src, ptrdiff_t srcStride, int32_t w, int32_t h) {
  uint32_t* to = static_cast<uint32_t*>(out);
  for (int32_t j = 0; j < h; ++j, src += srcStride, to += w) std::copy(src, src + w, to);
}

void overRowsScalar(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n) {
  for (int32_t j = 0; j < rows; ++j, dst += stride) overRowScalar(dst, src, n);
}

void overFillScalar(uint32_t* dst, uint32_t src, int32_t n) {
  uint32_t a = src >> 24;
  if (a == 0) return;
  // A full alpha needs no blend: 255 * 200 = 51000 goes through div255 back to 200, so a plain
  // store gives the same pixel.
  if (a == 255) {
    for (int32_t i = 0; i < n; ++i) dst[i] = src;
    return;
  }
  for (int32_t i = 0; i < n; ++i) dst[i] = overOpaque(src, dst[i]);
}

inline uint32_t texelOf(const SpanFetch& f, int64_t u, int64_t v) {
  // Clamping is done per texel, so coordinates past the bounds repeat the edge texel. The row
  // index is widened before the multiply, which keeps the offset out of 32-bit arithmetic.
  return f.src[static_cast<size_t>(clampIndex(v, f.ylo, f.yhi)) * f.stride + clampIndex(u, f.xlo, f.xhi)];
}

void fetchSpanScalar(uint32_t* out, int32_t n, const SpanFetch& f) {
  int64_t u = f.u, v = f.v;
  for (int32_t k = 0; k < n; ++k, u += f.du, v += f.dv) out[k] = texelOf(f, u, v);
}

void gatherRowScalar(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = row[cols[i]];
}

void spreadRowScalar(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n, int32_t) {
  gatherRowScalar(out, row, cols, n);
}

void overSpanScalar(uint32_t* dst, int32_t n, const SpanFetch& f) {
  int64_t u = f.u, v = f.v;
  for (int32_t k = 0; k < n; ++k, u += f.du, v += f.dv) dst[k] = overOpaque(texelOf(f, u, v), dst[k]);
}

void overSpansScalar(const SpanRow* rows, int32_t count, const SpanFetch& f) {
  for (int32_t r = 0; r < count; ++r) overSpanScalar(rows[r].dst, rows[r].n, startingAt(f, rows[r]));
}

void storeScalar(uint32_t* dst, size_t n, uint32_t v) {
  for (size_t i = 0; i < n; ++i) dst[i] = v;
}

void fillScalar(Kernels& k) {
  k.overRow = overRowScalar;
  k.overRect = overRectScalar;
  k.overRows = overRowsScalar;
  k.overFill = overFillScalar;
  k.fetchSpan = fetchSpanScalar;
  k.gatherRow = gatherRowScalar;
  k.spreadRow = spreadRowScalar;
  k.overSpans = overSpansScalar;
  k.preparedBytes = preparedCopyBytes;
  k.prepare = prepareCopy;
  k.overPrepared = overCopy<overRectScalar>;
  k.overPreparedRows = overCopyRows<overRowScalar>;
  // Null makes quadStepped build its spans row by row instead of a run at once.
  k.spanRows = nullptr;
  k.store = storeScalar;
}

}  // namespace platform::display::raster
