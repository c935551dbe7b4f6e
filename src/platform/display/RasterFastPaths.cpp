// The quads' painter and the paths it tries first, before the general set-up:
// in one file, so that the unit and whole paths are made part of its draw.

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/RasterQuad.h"
#include "platform/display/RasterScan.h"
#include "platform/display/RasterScratch.h"
#include "platform/display/Rasterizer.h"

namespace platform::display {

using geom::Point;
using namespace raster;

namespace {

// A row of sources cut into runs: opaque (copied), transparent (skipped) and
// the rest (blended); false, leaving no runs, when there would be too many to
// pay off against blending the whole row.
bool cutRuns(std::vector<RasterScratch::Run>& runs, const uint32_t* values, int32_t n) {
  runs.clear();
  int32_t limit = n / 48 + 2;
  for (int32_t i = 0; i < n;) {
    uint32_t a = values[i] >> 24;
    uint8_t kind = a == 255 ? 1 : (a == 0 ? 0 : 2);
    int32_t k = i + 1;
    if (kind == 2) {
      while (k < n && (values[k] >> 24) != 255 && (values[k] >> 24) != 0) ++k;
    } else {
      while (k < n && (values[k] >> 24) == a) ++k;
    }
    if (!runs.empty() && runs.back().kind == kind)
      runs.back().end = k;
    else
      runs.push_back(RasterScratch::Run{i, k, kind});
    if (static_cast<int32_t>(runs.size()) > limit) {
      runs.clear();
      return false;
    }
    i = k;
  }
  return true;
}

// How the texel columns of a quad step: all by 1 (the bitmap's own texels in
// order), or all by at most 1 one way (scaled up: spread without a gather).
struct Stepping {
  bool ones = true, unit = true;
  Stepping(bool allOnes, bool atMostOne) : ones(allOnes), unit(atMostOne) {}
  // Columns of fixed-point coordinates stepped by du and clamped (columnsOf)
  // step by at most one when du is at most a texel either way. Whether they
  // all step by one is looked at only when du is close to a texel; elsewhere
  // they are taken not to, which leaves out no pixel, only a shortcut.
  static Stepping ofRate(int64_t du, const int32_t* cols, int32_t n) {
    const int64_t one = int64_t(1) << 32;
    if (du > one - 65536 && du < one + 65536) return Stepping(cols, n);
    return Stepping(false, du >= -one && du <= one);
  }
  Stepping(const int32_t* cols, int32_t n) {
    bool up = true, down = true;
    for (int32_t i = 1; i < n; ++i) {
      int32_t d = cols[i] - cols[i - 1];
      ones = ones && d == 1;
      up = up && (d == 0 || d == 1);
      down = down && (d == 0 || d == -1);
    }
    unit = up || down;
  }
};

// The texels of a bitmap row (readable of them from row) at the columns.
void spreadOf(const RasterScratch& sc, uint32_t* out, const uint32_t* row, int64_t readable, const int32_t* cols,
              int32_t n, bool unit) {
  if (unit)
    sc.kernels->spreadRow(out, row, cols, n, int32_t(std::min<int64_t>(readable, INT32_MAX)));
  else
    sc.kernels->gatherRow(out, row, cols, n);
}

// The rows of an axis-aligned quad over columns [i0, i1), rows [j0, j1):
// cols holds the texel column of each pixel column, texelRows the texel row
// of each pixel row. Each texel row is mapped once for all the pixel rows
// showing it; consecutive untinted texels are composited straight from the
// bitmap.
void axisRows(RasterScratch& sc, const Surface& t, const Clip& clip, const uint32_t* src, int32_t bw, int32_t bh,
              const Pipeline& p, int32_t i0, int32_t i1, int32_t j0, int32_t j1, const int32_t* cols,
              const int32_t* texelRows, const Stepping& steps) {
  int32_t n = i1 - i0;
  auto rowOf = [&](int32_t j) { return texelRows[j - j0]; };
  bool direct = p.plain && steps.ones;
  const TexelTable* table = p.plain ? nullptr : &sc.tableOf(p);
  uint32_t* values = direct ? nullptr : sc.row(n);
  // Scaled up, a texel row has fewer texels than the pixels showing it: they
  // are mapped before they are spread.
  int32_t cmin = cols[0], cmax = cols[0];
  if (table)
    for (int32_t i = 1; i < n; ++i) cmin = std::min(cmin, cols[i]), cmax = std::max(cmax, cols[i]);
  bool mapFirst = table && cmax - cmin < n;
  if (mapFirst && sc.mapped.size() < static_cast<size_t>(cmax) + 1) sc.mapped.resize(static_cast<size_t>(cmax) + 1);
  auto sourceOf = [&](int32_t iy) -> const uint32_t* {
    const uint32_t* texels = src + static_cast<size_t>(iy) * bw;
    if (direct) return texels + cols[0];
    int64_t readable = int64_t(bh - iy) * bw;
    if (mapFirst) {
      for (int32_t c = cmin; c <= cmax; ++c) sc.mapped[static_cast<size_t>(c)] = table->map(texels[c]);
      texels = sc.mapped.data();
      readable = int64_t(sc.mapped.size());
    }
    spreadOf(sc, values, texels, readable, cols, n, steps.unit);
    if (table && !mapFirst)
      for (int32_t i = 0; i < n; ++i) values[i] = table->map(values[i]);
    return values;
  };
  bool clipped = !clip.quads.empty();
  if (p.over() && !clipped) {
    // The pixel rows showing one texel row are composited together: each
    // block of sources is looked at once for all of them.
    int32_t iy = rowOf(j0);
    for (int32_t j = j0; j < j1;) {
      int32_t k = 1, next = iy;
      while (j + k < j1 && (next = rowOf(j + k)) == iy) ++k;
      sc.kernels->overRows(t.pixels + static_cast<size_t>(j) * t.width + i0, t.width, k, sourceOf(iy), n);
      j += k;
      iy = next;
    }
    return;
  }
  const uint32_t* source = nullptr;
  int32_t shownRow = -1;
  bool runs = false;
  for (int32_t j = j0; j < j1; ++j) {
    int32_t iy = rowOf(j);  // for every row in order, clipped or not
    int32_t left = i0, right = i1;
    if (clipped && !clipRow(clip, j, i0, i1, left, right)) continue;
    if (iy != shownRow) {
      shownRow = iy;
      source = sourceOf(iy);
      // Long rows shown on several pixel rows: opaque runs are copied, transparent ones skipped.
      runs = !direct && p.over() && n >= 128 && cutRuns(sc.runs, values, n);
    }
    uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width;
    if (!runs) {
      compositeRow(sc, p, row + left, source + (left - i0), right - left);
      continue;
    }
    for (const RasterScratch::Run& r : sc.runs) {
      int32_t lo = std::max(r.start + i0, left), hi = std::min(r.end + i0, right);
      if (lo >= hi || r.kind == 0) continue;
      if (r.kind == 1)
        std::memcpy(row + lo, source + (lo - i0), static_cast<size_t>(hi - lo) * sizeof(uint32_t));
      else
        sc.kernels->overRow(row + lo, source + (lo - i0), hi - lo);
    }
  }
}

int32_t* columns(RasterScratch& sc, int32_t n) {
  if (sc.cols.size() < static_cast<size_t>(n)) sc.cols.resize(static_cast<size_t>(n));
  return sc.cols.data();
}

// Whether x and y are both whole numbers within [-limit, limit] (limit below
// 2^31): one conversion there and back for both (out of range or NaN, the
// conversion gives a value that does not come back as the same).
inline bool wholeWithin(double x, double y, double limit) {
  const __m128d v = _mm_set_pd(y, x), sign = _mm_set1_pd(-0.0);
  const __m128d back = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
  const __m128d ok = _mm_and_pd(_mm_cmpeq_pd(back, v), _mm_cmple_pd(_mm_andnot_pd(sign, v), _mm_set1_pd(limit)));
  return _mm_movemask_pd(ok) == 3;
}

// The texels of pixels i0, i0 + 1, ... along one axis of a quad at
// whole-pixel place e and whole scale k, from texel r0: each pixel centre
// lands inside its texel. One division to start, then a counter.
struct WholeAxis {
  int32_t texel, step, left, k;  // left: pixels still on this texel
  WholeAxis(int32_t e, int32_t scale, int32_t r0, int32_t i0) {
    k = scale > 0 ? scale : -scale;
    // Mirrored, the texel is r0 + (e - 1 - i) / k; both offsets are >= 0 for covered pixels.
    int32_t offset = scale > 0 ? i0 - e : e - 1 - i0;
    step = scale > 0 ? 1 : -1;
    if (k == 1) {
      texel = r0 + offset;
      left = 1;
      return;
    }
    texel = r0 + offset / k;
    left = scale > 0 ? k - offset % k : offset % k + 1;
  }
  int32_t next() {
    int32_t t = texel;
    if (--left == 0) {
      left = k;
      texel += step;
    }
    return t;
  }
};

// A quad's pipeline: the paint's share with the quad's tint.
Pipeline tinted(const Pipeline& base, const double tint[4]) {
  Pipeline p = base;
  p.tr = clamp01(tint[0]);
  p.tg = clamp01(tint[1]);
  p.tb = clamp01(tint[2]);
  p.ta = clamp01(tint[3]);
  p.plain = p.plain && p.tr == 1 && p.tg == 1 && p.tb == 1 && p.ta == 1;
  return p;
}

int32_t* texelRows(RasterScratch& sc, int32_t n) {
  if (sc.texelRows.size() < static_cast<size_t>(n)) sc.texelRows.resize(static_cast<size_t>(n));
  return sc.texelRows.data();
}

// The texel rows [y, y + h) of a bitmap spread to the columns of a quad (as
// Repeated tells them) and made ready for the kernels when the painter draws
// them so for the second time in a row (a batch of one sprite, say), and kept
// while it goes on; null until then, or when they are too big to keep.
// preparedOf finds the kept ones; this, out of its way, notes the others and
// prepares them the second time.
__attribute__((noinline)) const void* prepareAgain(RasterScratch& sc, const RasterScratch::Repeated& key,
                                                   const int32_t* cols) {
  const int32_t n = key.n, h = key.h, y = key.y, bw = key.bw;
  if (!(sc.last == key && (key.kx || std::equal(cols, cols + n, sc.lastCols.begin()))) || int64_t(n) * h > 16384) {
    sc.last = key;
    if (!key.kx) sc.lastCols.assign(cols, cols + n);
    return nullptr;
  }
  size_t words = (sc.kernels->preparedBytes(n, h) + 7) / 8 + 4;
  if (sc.preparedBytes.size() < words) sc.preparedBytes.resize(std::max(words, 2 * sc.preparedBytes.size()));
  // 32-byte aligned, as the kernels take it.
  uintptr_t at = (reinterpret_cast<uintptr_t>(sc.preparedBytes.data()) + 31) & ~uintptr_t(31);
  sc.preparedData = reinterpret_cast<void*>(at);
  const uint32_t* rows = key.src + static_cast<ptrdiff_t>(y) * bw + key.x;
  ptrdiff_t stride = bw;
  if (key.kx != 1) {
    // Each texel row spread to the columns first.
    if (key.kx) {
      int32_t* whole = columns(sc, n);
      WholeAxis ax(0, key.kx, key.x, key.phase);
      for (int32_t i = 0; i < n; ++i) whole[i] = ax.next();
      cols = whole;
    }
    uint32_t* spread = sc.row(n * h);
    const bool unit = Stepping(cols, n).unit;
    for (int32_t k = 0; k < h; ++k)
      spreadOf(sc, spread + ptrdiff_t(k) * n, key.src + ptrdiff_t(y + k) * bw, int64_t(key.bh - y - k) * bw, cols, n,
               unit);
    rows = spread;
    stride = n;
    if (!key.kx) sc.preparedCols.assign(cols, cols + n);
  }
  sc.kernels->prepare(sc.preparedData, rows, stride, n, h);
  sc.prepared = key;
  return sc.preparedData;
}

// Whether the kept sources are for this key, field by field, the likeliest
// to differ first (the columns besides, for kx 0).
inline bool keptFor(const RasterScratch& sc, uint64_t painter, const uint32_t* src, int32_t bw, int32_t bh, int32_t y,
                    int32_t h, int32_t kx, int32_t x, int32_t phase, int32_t n) {
  const RasterScratch::Repeated& k = sc.prepared;
  return k.src == src && k.x == x && k.y == y && k.n == n && k.h == h && k.kx == kx && k.phase == phase &&
         k.painter == painter && k.kernels == sc.kernels && k.bw == bw && k.bh == bh;
}

// Inline, for the quads of a batch that mostly find theirs: of a whole scale
// kx (columns one to one told by their first texel alone), and of any columns.
__attribute__((always_inline)) inline const void* preparedOf(RasterScratch& sc, uint64_t painter,
                                                           const uint32_t* src, int32_t bw, int32_t bh, int32_t y,
                                                           int32_t h, int32_t kx, int32_t x, int32_t phase,
                                                           int32_t n) {
  if (kx == 1) x += phase, phase = 0;
  if (keptFor(sc, painter, src, bw, bh, y, h, kx, x, phase, n)) return sc.preparedData;
  return prepareAgain(sc, RasterScratch::Repeated{painter, src, sc.kernels, bw, bh, y, h, n, kx, x, phase}, nullptr);
}

// out[k] = f(k) for k < n, f being a step function that never decreases or
// never increases: f is asked only around its steps, each run guessed as long
// as the one before and then settled by f itself.
template <class F>
void fillSteps(int32_t* out, int32_t n, F&& f) {
  int32_t k = 0, guess = 1;
  while (k < n) {
    const int32_t v = f(k);
    int32_t e = std::min(n - 1, k + guess - 1);  // the run's last, if it is as long as the one before
    if (f(e) == v) {
      while (e + 1 < n && f(e + 1) == v) ++e;
    } else {
      do --e;
      while (f(e) != v);
    }
    std::fill(out + k, out + e + 1, v);
    guess = e - k + 1;
    k = e + 1;
  }
}

// The texel columns of n pixels from u stepped by du, clamped to [lo, hi].
// Stepped one way, they all lie between the first and the last: when those
// two lie inside, none needs clamping.
void columnsOf(int32_t* cols, int32_t n, int64_t u, int64_t du, int32_t lo, int32_t hi) {
  auto inside = [&](int64_t c) { return (c >> 32) >= lo && (c >> 32) <= hi; };
  if (n > 0 && inside(u) && inside(u + int64_t(n - 1) * du))
    for (int32_t i = 0; i < n; ++i, u += du) cols[i] = int32_t(u >> 32);
  else
    for (int32_t i = 0; i < n; ++i, u += du) cols[i] = clampIndex(u, lo, hi);
}

// Any columns, told by how they are worked out (columnsOf's u, du, lo and
// hi): a quad that gives the kept ones the same four finds them without
// working the columns out; the others are worked out into cols and compared.
__attribute__((always_inline)) inline const void* preparedOf(RasterScratch& sc, uint64_t painter,
                                                           const uint32_t* src, int32_t bw, int32_t bh, int32_t y,
                                                           int32_t h, int32_t* cols, int32_t n, int64_t u, int64_t du,
                                                           int32_t lo, int32_t hi) {
  RasterScratch::Repeated& k = sc.prepared;
  const bool kept = keptFor(sc, painter, src, bw, bh, y, h, 0, 0, 0, n);
  if (kept && k.u == u && k.du == du && k.lo == lo && k.hi == hi) return sc.preparedData;
  columnsOf(cols, n, u, du, lo, hi);
  if (kept && std::equal(cols, cols + n, sc.preparedCols.begin())) {
    k.u = u, k.du = du, k.lo = lo, k.hi = hi;
    return sc.preparedData;
  }
  const void* made = prepareAgain(sc, RasterScratch::Repeated{painter, src, sc.kernels, bw, bh, y, h, n, 0, 0, 0}, cols);
  if (made) k.u = u, k.du = du, k.lo = lo, k.hi = hi;
  return made;
}

// Texels one to one, untinted, NORMAL over an opaque target with no clip but
// its bounds: n columns from texel column x over rows [j0, j1) of the target
// from column i0, texel row y at j0 and the next ones going down (dy 1) or up
// (-1); in one call, from sources prepared once when the painter draws them
// again and again (keep: src keeps its texels from quad to quad, which a
// buffer of mapped texels does not; nor from the target itself, which changes
// as it is drawn). Of the bitmap's texel rows, the rectangle's are [ry, ry + h).
__attribute__((always_inline)) inline void drawBlock(RasterScratch& sc, uint64_t painter, const Surface& t,
                                                     const uint32_t* src, int32_t bw, int32_t bh, bool keep,
                                                     int32_t ry, int32_t h, int32_t x, int32_t y, int32_t dy,
                                                     int32_t i0, int32_t j0, int32_t j1, int32_t n) {
  const int32_t rows = j1 - j0;
  const void* prepared =
      keep && src != t.pixels ? preparedOf(sc, painter, src, bw, bh, ry, h, 1, x, 0, n) : nullptr;
  uint32_t* at = t.pixels + static_cast<size_t>(j0) * t.width + i0;
  if (prepared && dy == 1)
    sc.kernels->overPrepared(at, t.width, prepared, n, h, y - ry, rows);
  else if (prepared)  // upwards: the tile's rows from the lowest drawn one
    sc.kernels->overPrepared(at + static_cast<ptrdiff_t>(rows - 1) * t.width, -ptrdiff_t(t.width), prepared, n, h,
                             y - ry - (rows - 1), rows);
  else
    sc.kernels->overRect(at, t.width, src + static_cast<ptrdiff_t>(y) * bw + x, dy * static_cast<ptrdiff_t>(bw), n,
                         rows);
}

// Scaled up so far that a texel row shows on more pixel rows than this, a
// quad is drawn by rows (axisRows) rather than from sources prepared once:
// each texel row's spread and look at its blocks are then shared by all of
// its pixel rows, and the rows' stores, aligned on the target, cost less
// than the prepared rows' (measured: prepared wins at scale 4, loses at 9).
constexpr int32_t kMostRowsPrepared = 6;

// The same for any columns and rows of a quad (columnsOf's u, du, lo and hi
// into cols, and the texel row of each pixel row iy): from the texel rows
// spread to the columns and prepared once, or else by rows.
void drawSpread(RasterScratch& sc, uint64_t painter, const Surface& t, const uint32_t* src, int32_t bw, int32_t bh,
                bool keep, int32_t ry, int32_t h, int32_t* cols, int64_t u, int64_t du, int32_t lo, int32_t hi,
                int32_t* iy, int32_t i0, int32_t i1, int32_t j0, int32_t j1, const Clip& clip, const Pipeline& p) {
  const int32_t n = i1 - i0, rows = j1 - j0;
  const void* prepared = nullptr;
  if (keep && src != t.pixels)
    prepared = preparedOf(sc, painter, src, bw, bh, ry, h, cols, n, u, du, lo, hi);
  else
    columnsOf(cols, n, u, du, lo, hi);
  if (!prepared) {
    axisRows(sc, t, clip, src, bw, bh, p, i0, i1, j0, j1, cols, iy, Stepping::ofRate(du, cols, n));
    return;
  }
  for (int32_t r = 0; r < rows; ++r) iy[r] -= ry;
  sc.kernels->overPreparedRows(t.pixels + static_cast<size_t>(j0) * t.width + i0, t.width, prepared, n, h, iy, rows);
}

// Axis-aligned quads at whole-pixel places and whole scales of a whole-pixel
// rectangle inside the bitmap: bounds and texels are integer arithmetic, with
// the same pixels as the general rule (the tests hold it to it). False when the
// quad is not of that kind.
// The pipeline is made only for the quads that need it: an untinted one over
// an opaque target is composited from its sources prepared once.
bool quadWhole(RasterScratch& sc, uint64_t painter, const Surface& t, const Clip& clip, const uint32_t* src,
               int32_t bw, int32_t bh, const geom::Rectangle& r, const geom::Matrix& m, const Pipeline& base,
               const double tint[4]) {
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return false;
  if (!wholeWithin(m.a, m.d, 1024) || !wholeWithin(m.tx, m.ty, 16777216) || !wholeWithin(r.x, r.y, 16384) ||
      !wholeWithin(r.width, r.height, 16384))
    return false;
  int32_t rx = int32_t(r.x), ry = int32_t(r.y), w = int32_t(r.width), h = int32_t(r.height);
  if (rx < 0 || ry < 0 || rx + w > bw || ry + h > bh) return false;
  int32_t ex = int32_t(m.tx), kx = int32_t(m.a), ey = int32_t(m.ty), ky = int32_t(m.d);
  int32_t xa = ex, xb = ex + kx * w, ya = ey, yb = ey + ky * h;
  int32_t i0 = std::max(std::min(xa, xb), clip.x0), i1 = std::min(std::max(xa, xb), clip.x1);
  int32_t j0 = std::max(std::min(ya, yb), clip.y0), j1 = std::min(std::max(ya, yb), clip.y1);
  if (i0 >= i1 || j0 >= j1) return true;
  WholeAxis ax(ex, kx, rx, i0), ay(ey, ky, ry, j0);
  // A tint clamps to 1 exactly when it is at least 1.
  const bool plain = base.plain && tint[0] >= 1 && tint[1] >= 1 && tint[2] >= 1 && tint[3] >= 1;
  if (kx == 1 && (ky == 1 || ky == -1) && plain && base.over() && clip.quads.empty()) {
    drawBlock(sc, painter, t, src, bw, bh, true, ry, h, ax.texel, ay.texel, ky, i0, j0, j1, i1 - i0);
    return true;
  }
  Pipeline p = tinted(base, tint);
  bool keep = true;
  if (!p.plain && int64_t(w) * h <= kMappedTexels && src != t.pixels) {
    src = mapRect(sc, src, bw, rx, ry, w, h, p);
    bw = w;
    bh = h;
    rx = ry = 0;
    p.plain = true;
    keep = false;
    ax = WholeAxis(ex, kx, 0, i0);
    ay = WholeAxis(ey, ky, 0, j0);
  }
  const bool over = p.plain && p.over() && clip.quads.empty();
  if (over && kx == 1 && (ky == 1 || ky == -1)) {
    drawBlock(sc, painter, t, src, bw, bh, keep, ry, h, ax.texel, ay.texel, ky, i0, j0, j1, i1 - i0);
    return true;
  }
  int32_t* iy = texelRows(sc, j1 - j0);
  for (int32_t j = 0; j < j1 - j0; ++j) iy[j] = ay.next();
  // Spread rows prepared once for the whole scale, which settles the
  // columns: none to work out for a quad that finds them.
  const void* prepared =
      over && keep && src != t.pixels && std::abs(ky) <= kMostRowsPrepared
          ? preparedOf(sc, painter, src, bw, bh, ry, h, kx, rx, i0 - ex, i1 - i0)
          : nullptr;
  if (prepared) {
    for (int32_t j = 0; j < j1 - j0; ++j) iy[j] -= ry;
    sc.kernels->overPreparedRows(t.pixels + static_cast<size_t>(j0) * t.width + i0, t.width, prepared, i1 - i0, h,
                                 iy, j1 - j0);
    return true;
  }
  int32_t* cols = columns(sc, i1 - i0);
  for (int32_t i = 0; i < i1 - i0; ++i) cols[i] = ax.next();
  // A whole scale steps by 0 or 1 a pixel (-1 mirrored), by 1 exactly at scale 1.
  axisRows(sc, t, clip, src, bw, bh, p, i0, i1, j0, j1, cols, iy, Stepping(kx == 1, true));
  return true;
}

// Whether texels one to one make a block, as quadAligned tells it: U from
// u at the first of n pixels stepping by du (within 2^-16 of 1), V of the first
// and last of rows rows va and vb (fa, fb in fixed point from src's first
// texel row), rows going dy; the block's first texel (x, y) when they do.
__attribute__((always_inline)) inline bool unitBlock(int64_t u, int64_t du, int32_t n, double va, double vb,
                                                     int64_t fa, int64_t fb, int32_t dy, int32_t rows, int32_t bx,
                                                     int32_t bxh, int32_t by, int32_t byh, int32_t& x, int32_t& y) {
  const int64_t one = int64_t(1) << 32, frac = u & (one - 1), fend = frac + int64_t(n - 1) * (du - one);
  const uint32_t near = 8192;  // about 2e-6
  x = int32_t(u >> 32);
  y = int32_t(fa >> 32);
  const int32_t last = int32_t(fb >> 32);
  return fend >= 0 && fend < one && x >= bx && x + n - 1 <= bxh && std::abs(va) < 1048576 &&
         std::abs(vb) < 1048576 && uint32_t(fa) - near <= uint32_t(0) - 2 * near && y >= by && y <= byh &&
         last >= by && last <= byh && last - y == dy * (rows - 1);
}

// Untinted axis-aligned quads at scale 1, upright or flipped top to bottom,
// at any place within 2^20 of the origin, of a whole rectangle inside the
// bitmap, NORMAL over an opaque target with no clip but its bounds: the
// moving sprite. quadAligned's numbers for these matrices, which come out
// exact (ux 1, vy the flip, u0 r.x - tx, v0 r.y - vy ty), and its block, with
// none of its other cases to decide. False, having drawn nothing, when the
// quad is not of this kind or its texels are not one block.
bool quadUnit(RasterScratch& sc, uint64_t painter, const Surface& t, const Clip& clip, const uint32_t* src,
              int32_t bw, int32_t bh, const geom::Rectangle& r, const geom::Matrix& m) {
  const double tx = m.tx, ty = m.ty, vy = m.d;
  if (m.b != 0 || m.c != 0 || m.a != 1 || (vy != 1 && vy != -1) || !clip.quads.empty()) return false;
  if (!wholeWithin(r.x, r.y, 16384) || !wholeWithin(r.width, r.height, 16384)) return false;
  const int32_t bx = int32_t(r.x), by = int32_t(r.y), w = int32_t(r.width), h = int32_t(r.height);
  if (bx < 0 || by < 0 || bx + w > bw || by + h > bh) return false;
  const int32_t dy = vy > 0 ? 1 : -1;
  if (wholeWithin(tx, ty, 16777216)) {
    // At a whole place each pixel centre lies inside its texel: columns
    // [tx, tx + w) show texels bx on, rows [ty, ty + h) (or [ty - h, ty)
    // mirrored) texel rows by on (from the bottom).
    const int32_t ex = int32_t(tx), ey = int32_t(ty), ya = dy > 0 ? ey : ey - h;
    const int32_t i0 = std::max(ex, clip.x0), i1 = std::min(ex + w, clip.x1);
    const int32_t j0 = std::max(ya, clip.y0), j1 = std::min(ya + h, clip.y1);
    if (i0 < i1 && j0 < j1)
      drawBlock(sc, painter, t, src, bw, bh, true, by, h, bx + (i0 - ex), dy > 0 ? by + (j0 - ey) : by + (ey - 1 - j0),
                dy, i0, j0, j1, i1 - i0);
    return true;
  }
  if (!(std::abs(tx) < 1048576 && std::abs(ty) < 1048576)) return false;
  const double y1 = vy * r.height + ty, ymin = std::min(ty, y1), ymax = std::max(ty, y1);
  int32_t j0, j1;
  centresIn(ymin, ymax, clip.y0, clip.y1, j0, j1);
  if (j0 >= j1) return true;
  if (!(j0 + 0.5 >= ymin && j1 - 0.5 < ymax)) return false;
  const int32_t first = firstCentre(tx, -1000000000, 1000000000),
                end = firstCentre(r.width + tx, -1000000000, 1000000000);
  const int32_t i0 = std::max(first, clip.x0), i1 = std::min(end, clip.x1);
  if (i0 >= i1) return true;
  const int32_t n = i1 - i0, rows = j1 - j0;
  const int64_t du = toFixed(1.0);
  const double u0 = r.x - tx, v0 = vy > 0 ? r.y - ty : r.y + ty;
  const int64_t u = toFixed((first + 0.5) + u0) + int64_t(i0 - first) * du;
  const double va = vy * (j0 + 0.5) + v0, vb = vy * ((j1 - 1) + 0.5) + v0;
  int64_t fa, fb;
  toFixed2(va, vb, fa, fb);
  int32_t x, y;
  if (!unitBlock(u, du, n, va, vb, fa, fb, dy, rows, bx, bx + w - 1, by, by + h - 1, x, y)) return false;
  drawBlock(sc, painter, t, src, bw, bh, true, by, h, x, y, dy, i0, j0, j1, n);
  return true;
}

// Axis-aligned quads of a rectangle inside the bitmap at any place and scale:
// every pixel takes the texel the general path gives it, from the same
// coordinates worked out in the same steps, but the texel column of each
// pixel column is found once for the quad and the texel row once a row.
// Texels one to one (scale 1 at a fractional place) are a block, as at whole
// places. False, having drawn nothing, when the quad is not of this kind.
// Out of line: its set-up would crowd the whole-place path it follows.
__attribute__((noinline)) bool quadAligned(RasterScratch& sc, uint64_t painter, const Surface& t, const Clip& clip,
                                           const uint32_t* src, int32_t bw, int32_t bh, const geom::Rectangle& r,
                                           const geom::Matrix& m, const Pipeline& base, const double tint[4]) {
  if (m.b != 0 || m.c != 0) return false;
  // The rectangle's pixel span, as the general path takes it; whole
  // rectangles, the usual kind, need no rounding.
  double xlo, xhi, ylo, yhi;
  if (wholeWithin(r.x, r.y, 16384) && wholeWithin(r.width, r.height, 16384)) {
    xlo = r.x, xhi = r.x + r.width - 1, ylo = r.y, yhi = r.y + r.height - 1;
  } else {
    if (!(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height))) return false;
    xlo = std::floor(r.x), xhi = std::max(xlo, std::ceil(r.x + r.width) - 1);
    ylo = std::floor(r.y), yhi = std::max(ylo, std::ceil(r.y + r.height) - 1);
  }
  if (!(xlo >= 0 && xhi < bw && ylo >= 0 && yhi < bh)) return false;
  // The corners as mapPoint gives them: the quad's vertical edges at x0 and
  // x1. Finite, they leave the matrix so too (its b and c being 0).
  const double x0 = m.tx, x1 = m.a * r.width + m.tx, y0 = m.ty, y1 = m.d * r.height + m.ty;
  const Inverse inv(m);
  if (!finite(x1) || !finite(y1) || !(inv.det != 0) || !finite(inv.det)) return false;
  const double ymin = std::min(y0, y1), ymax = std::max(y0, y1);
  int32_t j0, j1;
  centresIn(ymin, ymax, clip.y0, clip.y1, j0, j1);
  if (j0 >= j1) return true;
  // Every row between crosses both edges, as the general path tests it.
  if (!(j0 + 0.5 >= ymin && j1 - 0.5 < ymax)) return false;
  const int32_t first = firstCentre(std::min(x0, x1), -1000000000, 1000000000),
                end = firstCentre(std::max(x0, x1), -1000000000, 1000000000);
  const int32_t i0 = std::max(first, clip.x0), i1 = std::min(end, clip.x1);
  if (i0 >= i1) return true;
  // Tile space from target space, as the general path sets it up; a
  // determinant of 1 (scale 1) divides by nothing. The general path's terms
  // in uy and vx, both zero here, are left out: adding a zero changes no sum
  // but the sign of a zero one, which gives the same coordinate.
  const double det = inv.det, e = inv.c * inv.f - inv.d * inv.e, f = inv.b * inv.e - inv.a * inv.f;
  const double ux = det == 1 ? inv.d : inv.d / det, u0 = r.x + (det == 1 ? e : e / det);
  const double vy = det == 1 ? inv.a : inv.a / det, v0 = r.y + (det == 1 ? f : f / det);
  const double px = first + 0.5;
  const int64_t du = ux == 0 ? 0 : toFixed(ux);
  // A tint clamps to 1 exactly when it is at least 1: then the paint's pipeline is the quad's.
  const bool untinted = base.plain && tint[0] >= 1 && tint[1] >= 1 && tint[2] >= 1 && tint[3] >= 1;
  Pipeline own;
  if (!untinted) own = tinted(base, tint);
  const Pipeline& p = untinted ? base : own;
  int32_t bx = int32_t(xlo), by = int32_t(ylo), bxh = int32_t(xhi), byh = int32_t(yhi);
  const int32_t w = bxh - bx + 1, h = byh - by + 1;
  // Texel (ox, oy) is src's first.
  int32_t ox = 0, oy = 0;
  bool keep = true;
  if (!p.plain && int64_t(w) * h <= kMappedTexels && src != t.pixels) {
    src = mapRect(sc, src, bw, bx, by, w, h, own);
    bw = w;
    bh = h;
    ox = bx;
    oy = by;
    bx = by = 0;
    bxh = w - 1;
    byh = h - 1;
    own.plain = true;
    keep = false;
  }
  const int32_t n = i1 - i0, rows = j1 - j0;
  const int64_t one = int64_t(1) << 32;
  // U at pixel i0, V at each row as the general path gives them; along a row V does not change.
  const int64_t u = toFixed(ux * px + u0 - 0.0) - (int64_t(ox) << 32) + int64_t(i0 - first) * du;
  auto vOf = [&](int32_t j) { return vy * (j + 0.5) + v0 - 0.0; };
  int32_t* iy = texelRows(sc, rows);
  int32_t* cols = columns(sc, n);
  const bool plain = p.plain && p.over() && clip.quads.empty();
  if (plain && du > one - 65536 && du < one + 65536 && (vy == 1 || vy == -1)) {
    // Scale 1: the texels one to one make a block. Along the row U steps by
    // du = 1 + e, so pixel k's texel is the first one's plus k as long as the
    // fraction plus k e stays in [0, 1), which the ends tell. Down the rows
    // each V is worked out on its own: exactly linear, the doubles' rounding
    // (under 2^-33 within 2^20 of the origin) can move no texel edge past a
    // row unless the first row lies within a hair of one.
    const int32_t dy = vy > 0 ? 1 : -1;
    const double va = vOf(j0), vb = vOf(j1 - 1);
    const int64_t fa = toFixed(va) - (int64_t(oy) << 32), fb = toFixed(vb) - (int64_t(oy) << 32);
    int32_t x, y;
    if (unitBlock(u, du, n, va, vb, fa, fb, dy, rows, bx, bxh, by, byh, x, y)) {
      drawBlock(sc, painter, t, src, bw, bh, keep, by, h, x, y, dy, i0, j0, j1, n);
      return true;
    }
  }
  // Every row's texel row as the general path works it out. They step one
  // way, so scaled up by 3 or more only the rows around each step are worked
  // out; otherwise every row is, two at a time.
  const int64_t shift = int64_t(oy) << 32;
  if (std::abs(vy) < 0.34) {
    fillSteps(iy, rows, [&](int32_t k) { return clampIndex(toFixed(vOf(j0 + k)) - shift, by, byh); });
  } else {
    // toFixed2's numbers but for the floor of a negative coordinate: its
    // texel row lies at or before the bitmap's first either way, which the
    // clamp (by is at least 0) makes by. Row centres step by whole rows exactly.
    const __m128d limit = _mm_set1_pd(kFixedLimit), least = _mm_sub_pd(_mm_setzero_pd(), limit);
    const __m128d rate = _mm_set1_pd(vy), start = _mm_set1_pd(v0), one32 = _mm_set1_pd(kFixedOne);
    __m128d centres = _mm_set_pd(j0 + 1.5, j0 + 0.5);
    int32_t k = 0;
    for (; k + 1 < rows; k += 2, centres = _mm_add_pd(centres, _mm_set1_pd(2))) {
      const __m128d v = _mm_add_pd(_mm_mul_pd(rate, centres), start);
      const __m128d s = _mm_mul_pd(_mm_min_pd(_mm_max_pd(v, least), limit), one32);
      iy[k] = clampIndex(static_cast<int64_t>(_mm_cvtsd_f64(s)) + 2 - shift, by, byh);
      iy[k + 1] = clampIndex(static_cast<int64_t>(_mm_cvtsd_f64(_mm_unpackhi_pd(s, s))) + 2 - shift, by, byh);
    }
    if (k < rows) iy[k] = clampIndex(toFixed(vOf(j0 + k)) - shift, by, byh);
  }
  if (plain) {
    drawSpread(sc, painter, t, src, bw, bh, keep && std::abs(vy) * kMostRowsPrepared >= 1, by, h, cols, u, du, bx,
               bxh, iy, i0, i1, j0, j1, clip, p);
    return true;
  }
  columnsOf(cols, n, u, du, bx, bxh);
  axisRows(sc, t, clip, src, bw, bh, p, i0, i1, j0, j1, cols, iy, Stepping::ofRate(du, cols, n));
  return true;
}

// Whether the quad's corners span the centre of any row of the clip: no
// path draws a quad that spans none.
bool reachesRows(const geom::Rectangle& r, const geom::Matrix& m, const Clip& clip) {
  const double y0 = m.ty, y1 = m.b * r.width + m.ty, y2 = (m.b * r.width + m.d * r.height) + m.ty,
               y3 = m.d * r.height + m.ty;
  const double ymin = std::min(std::min(y0, y1), std::min(y2, y3)), ymax = std::max(std::max(y0, y1), std::max(y2, y3));
  int32_t j0, j1;
  centresIn(ymin, ymax, clip.y0, clip.y1, j0, j1);
  return j0 < j1;
}

}  // namespace

void Rasterizer::drawQuad(const Surface& target, const Clip& clip, const BitmapData& source,
                          const geom::Rectangle& sourceRect, const geom::Matrix& tileToTarget, bool smooth,
                          double red, double green, double blue, double alpha, const Paint& paint) {
  QuadPainter(target, clip, source, smooth, paint).draw(sourceRect, tileToTarget, red, green, blue, alpha);
}

QuadPainter::QuadPainter(const Surface& target, const Clip& clip, const BitmapData& source, bool smooth,
                         const Paint& paint)
    : target_(target), clip_(clip), smooth_(smooth), scratch_(&scratch()) {
  painter_ = ++static_cast<RasterScratch*>(scratch_)->painters;
  src_ = source.data();
  bw_ = source.get_width();
  bh_ = source.get_height();
  base_.ct = paint.color;
  base_.alpha = clamp01(paint.alpha);
  base_.blend = paint.blend;
  base_.destOpaque = target.opaque;
  base_.finish();
  ok_ = target.pixels && !clip.empty() && src_ && bw_ > 0 && bh_ > 0 && base_.alpha > 0;
  unit_ = base_.plain && base_.over() && clip.quads.empty();
}

void QuadPainter::draw(const geom::Rectangle& r, const geom::Matrix& tileToTarget, double red, double green,
                       double blue, double alpha) {
  if (!ok_ || !(r.width > 0 && r.height > 0)) return;
  // In a band of the frame most quads lie outside it: told by their rows alone.
  if (clip_.y1 - clip_.y0 < target_.height && !reachesRows(r, tileToTarget, clip_)) return;
  RasterScratch& sc = *static_cast<RasterScratch*>(scratch_);
  const double tint[4] = {red, green, blue, alpha};
  // Untinted sprites at scale 1 first, at whole places or not, then whole
  // places and scales: their checks leave out every non-finite value.
  if (sc.fastPaths && !smooth_ &&
      ((unit_ && tint[0] >= 1 && tint[1] >= 1 && tint[2] >= 1 && tint[3] >= 1 &&
        quadUnit(sc, painter_, target_, clip_, src_, bw_, bh_, r, tileToTarget)) ||
       quadWhole(sc, painter_, target_, clip_, src_, bw_, bh_, r, tileToTarget, base_, tint) ||
       quadAligned(sc, painter_, target_, clip_, src_, bw_, bh_, r, tileToTarget, base_, tint)))
    return;
  if (!(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height))) return;
  if (!finite(tileToTarget)) return;
  if (!reachesRows(r, tileToTarget, clip_)) return;
  const Pipeline p = tinted(base_, tint);
  const Inverse inv(tileToTarget);
  if (!(inv.det != 0) || !finite(inv.det)) return;
  QuadJob q;
  q.target = &target_;
  q.clip = &clip_;
  q.src = src_;
  q.bw = bw_;
  q.bh = bh_;
  q.smooth = smooth_;
  q.corners[0] = mapPoint(tileToTarget, 0, 0);
  q.corners[1] = mapPoint(tileToTarget, r.width, 0);
  q.corners[2] = mapPoint(tileToTarget, r.width, r.height);
  q.corners[3] = mapPoint(tileToTarget, 0, r.height);
  q.takeEdges();
  double ymin = q.corners[0].y, ymax = ymin;
  for (int k = 0; k < 4; ++k) {
    if (!finite(q.corners[k].x) || !finite(q.corners[k].y)) return;
    ymin = std::min(ymin, q.corners[k].y);
    ymax = std::max(ymax, q.corners[k].y);
  }
  centresIn(ymin, ymax, clip_.y0, clip_.y1, q.j0, q.j1);
  if (q.j0 >= q.j1) return;
  double xlo = std::floor(r.x), xhi = std::max(xlo, std::ceil(r.x + r.width) - 1);
  double ylo = std::floor(r.y), yhi = std::max(ylo, std::ceil(r.y + r.height) - 1);
  q.inside = xlo >= 0 && xhi < bw_ && ylo >= 0 && yhi < bh_;
  q.xlo = spanBound(xlo);
  q.xhi = spanBound(xhi);
  q.ylo = spanBound(ylo);
  q.yhi = spanBound(yhi);
  // Tile space from target space: t = (d (px - e) - c (py - f)) / det, and the same for v.
  q.ux = inv.d / inv.det;
  q.uy = -inv.c / inv.det;
  q.u0 = r.x + (inv.c * inv.f - inv.d * inv.e) / inv.det;
  q.vx = -inv.b / inv.det;
  q.vy = inv.a / inv.det;
  q.v0 = r.y + (inv.b * inv.e - inv.a * inv.f) / inv.det;
  // A zero rate is exact: along the rows of an axis-aligned quad one coordinate stays put.
  q.du = q.ux == 0 ? 0 : toFixed(q.ux);
  q.dv = q.vx == 0 ? 0 : toFixed(q.vx);
  q.pipe = p;
  if (!sc.fastPaths || smooth_ || !q.inside) {
    quadGeneral(q);
    return;
  }
  // Axis-aligned quads taken here are the few the lean path leaves.
  if (tileToTarget.b == 0 && tileToTarget.c == 0) {
    quadGeneral(q);
    return;
  }
  mapSmall(sc, q);
  q.stepEdges();
  quadStepped(sc, q, painter_);
}

}  // namespace platform::display
