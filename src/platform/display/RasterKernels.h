#pragma once
// The rasterizer's inner loops, in a scalar reference and vector forms
// (internal). Every form gives the same bytes as the scalar one on every
// input it takes (an opaque destination is one whose alpha bytes are all
// 0xFF): compositing is exact integer arithmetic and texture stepping is
// 32.32 fixed point, neither of which vectors can round differently.

#include <cstddef>
#include <cstdint>

namespace platform::display::raster {

// Nearest texels along a span: texel coordinates u and v (32.32 fixed point,
// bitmap space) start at (u, v) and step by (du, dv) a pixel; each is floored
// and clamped to [xlo, xhi] and [ylo, yhi], which lie inside the bitmap (no
// side of which exceeds 16384).
struct SpanFetch {
  const uint32_t* src;
  int32_t stride;
  int64_t u, v, du, dv;
  int32_t xlo, xhi, ylo, yhi;
};

// One row of a span walk: n pixels from dst, the coordinates at the first.
struct SpanRow {
  uint32_t* dst;
  int32_t n;
  int64_t u, v;
};

inline int32_t clampIndex(int64_t fixed, int32_t lo, int32_t hi) {
  int64_t i = fixed >> 32;
  return i < lo ? lo : (i > hi ? hi : static_cast<int32_t>(i));
}

constexpr double kFixedOne = 4294967296.0;  // 2^32
constexpr double kFixedLimit = 16777216.0;  // 2^24: coordinates and rates beyond it (no bitmap is so big) are clamped

// The rows [ya, yb) of a turned quad between two edges, each crossing stepped
// in 32.32 fixed point (c the crossing less a half at row ya, s its step a
// row): a row's first covered pixel is the smaller crossing's whole part plus
// one, its end the larger's. The pixels are cut to the columns [x0, x1) and
// to the lines left[k] (first pixels) and right[k] (negated ends), c + i s at
// row j0 + i, whose greatest holds; the coordinates at the first covered
// pixel are the rasterizer's toFixed of X = ((ux px + uy py) + u0) - shift at
// its centre (the same for Y) less (ou, ov), stepped by (du, dv) to the first
// pixel kept.
struct SpanRun {
  int32_t ya, yb;
  int64_t c0, s0, c1, s1;
  int32_t x0, x1;
  int32_t j0, lefts, rights;
  int64_t lc[4], ls[4], rc[4], rs[4];
  double ux, uy, u0, vx, vy, v0, shift;
  int64_t ou, ov, du, dv;
  uint32_t* pixels;
  int32_t width;
};

// Crossings within this of a pixel centre (in 32.32) are left to the caller.
constexpr uint32_t kNearCentre = 8590;  // 2e-6

struct Kernels {
  const char* name;
  // NORMAL over an opaque destination, pixel by pixel from straight sources.
  void (*overRow)(uint32_t* dst, const uint32_t* src, int32_t n);
  // overRow on h rows of w pixels; strides in pixels (the source's may be negative).
  void (*overRect)(uint32_t* dst, ptrdiff_t dstStride, const uint32_t* src, ptrdiff_t srcStride, int32_t w, int32_t h);
  // The same n straight sources over each of `rows` rows (stride in pixels) of
  // an opaque destination, as overRow on each row.
  void (*overRows)(uint32_t* dst, ptrdiff_t stride, int32_t rows, const uint32_t* src, int32_t n);
  // One straight source over n pixels of an opaque destination.
  void (*overFill)(uint32_t* dst, uint32_t src, int32_t n);
  // n texels of a span, into out.
  void (*fetchSpan)(uint32_t* out, int32_t n, const SpanFetch& f);
  // out[i] = row[cols[i]] for i < n.
  void (*gatherRow)(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n);
  // gatherRow for columns that step by 0 or 1 all the way, or by 0 or -1 (a
  // row scaled up, upright or mirrored), each below readable: row[0, readable)
  // may be read, nothing past it.
  void (*spreadRow)(uint32_t* out, const uint32_t* row, const int32_t* cols, int32_t n, int32_t readable);
  // The texels of each row's span (f's steps and bounds, the row's start),
  // NORMAL over an opaque destination as they are.
  void (*overSpans)(const SpanRow* rows, int32_t count, const SpanFetch& f);
  // Rows of sources drawn many times: prepare puts h rows of w sources
  // (stride in pixels) in the set's own form into out (preparedBytes(w, h)
  // bytes, 32-byte aligned), once. overPrepared then composites prepared rows
  // [row, row + rows) as overRect does the same sources, the first at dst and
  // each next one dstStride further (which may be negative); overPreparedRows
  // composites prepared row rowOf[r] (in [0, h)) over destination row r for
  // r < rows.
  size_t (*preparedBytes)(int32_t w, int32_t h);
  void (*prepare)(void* out, const uint32_t* src, ptrdiff_t srcStride, int32_t w, int32_t h);
  void (*overPrepared)(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t h, int32_t row,
                       int32_t rows);
  void (*overPreparedRows)(uint32_t* dst, ptrdiff_t dstStride, const void* prepared, int32_t w, int32_t h,
                           const int32_t* rowOf, int32_t rows);
  // The spans of a run's rows that keep pixels, into out, in order, and the
  // rows whose crossings lie near a pixel centre into near (without spans);
  // the spans' count is returned, the near rows' put in *nearCount. Null in
  // the sets whose callers make the spans row by row.
  int32_t (*spanRows)(const SpanRun& run, SpanRow* out, int32_t* near, int32_t* nearCount);
  // n pixels set to v.
  void (*store)(uint32_t* dst, size_t n, uint32_t v);
};

// The sets, each with the entries of the one before it that it does no
// better; only the scalar set is built for every processor.
enum class KernelSet { Scalar, Sse2, Avx2, Avx512 };

// n pixels set to v by the default kernels.
void fillPixels(uint32_t* dst, size_t n, uint32_t v);

// The kernels of a set, or null when this processor lacks it.
const Kernels* kernelsOf(KernelSet set);
// The widest set this processor has.
const Kernels& bestKernels();
KernelSet bestKernelSet();
// The set a value of VORN_KERNELS names (scalar, sse2, avx2 or avx512; the
// widest set when null or empty); raises PlatformError, naming the value,
// for an unknown name or a set this processor lacks.
const Kernels& kernelsNamed(const char* value);
// The kernels the rasterizer starts with: those VORN_KERNELS names, asked
// once, on first use.
const Kernels& defaultKernels();

}  // namespace platform::display::raster
