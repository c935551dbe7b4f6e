// The quads' painter and the paths it tries before a quad's general set-up
// (unit, whole, aligned, each drawing from rows prepared once where it can):
// in one file, so that the unit and whole paths are made part of its draw.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/display/BitmapData.h"
#include "platform/display/RasterCaches.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/RasterQuad.h"
#include "platform/display/RasterScan.h"
#include "platform/display/RasterScratch.h"
#include "platform/display/Rasterizer.h"

namespace platform::display {

using namespace raster;

namespace {

// The texels a path draws from: the painter's bitmap, or a small rectangle of
// it mapped through the quad's pipeline into a buffer of their own.
struct Texels {
  const uint32_t* src;
  int32_t bw, bh;
  // They stay as they are while the painter draws, so rows prepared from them
  // may be kept: not those of a buffer of mapped texels, which holds other
  // texels for every quad, nor the target's own, which change as it is drawn.
  bool keep;
};

Texels texelsOf(const QuadContext& c) { return Texels{c.src, c.bw, c.bh, c.src != c.target.pixels}; }

// Pixels [i0, i1) x [j0, j1) of the target.
struct PixelRect {
  int32_t i0, i1, j0, j1;
};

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

// The rows of an axis-aligned quad over pixels px: cols holds the texel
// column of each pixel column, texelRows the texel row of each pixel row.
// Each texel row is mapped once for all the pixel rows showing it;
// consecutive untinted texels are composited straight from the bitmap.
void axisRows(const QuadContext& c, const Texels& tx, const Pipeline& p, const PixelRect& px, const int32_t* cols,
              const int32_t* texelRows, const Stepping& steps) {
  RasterScratch& sc = c.sc;
  const Surface& t = c.target;
  const Clip& clip = c.clip;
  const int32_t i0 = px.i0, i1 = px.i1, j0 = px.j0, j1 = px.j1;
  int32_t n = i1 - i0;
  auto rowOf = [&](int32_t j) { return texelRows[j - j0]; };
  bool direct = p.plain && steps.ones;
  const TexelTable* table = p.plain ? nullptr : &sc.tables.of(p);
  uint32_t* values = direct ? nullptr : sc.row(n);
  // Scaled up, a texel row has fewer texels than the pixels showing it: they
  // are mapped before they are spread.
  int32_t cmin = cols[0], cmax = cols[0];
  if (table)
    for (int32_t i = 1; i < n; ++i) cmin = std::min(cmin, cols[i]), cmax = std::max(cmax, cols[i]);
  bool mapFirst = table && cmax - cmin < n;
  if (mapFirst) RasterScratch::room(sc.mapped, int64_t(cmax) + 1);
  auto sourceOf = [&](int32_t iy) -> const uint32_t* {
    const uint32_t* texels = tx.src + static_cast<size_t>(iy) * tx.bw;
    if (direct) return texels + cols[0];
    int64_t readable = int64_t(tx.bh - iy) * tx.bw;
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

// Whether v is a whole number within [-limit, limit] (limit below 2^31); NaN
// is not. The range is told first, so the conversion there and back is
// defined; the paths convert the same values next, which the compiler shares.
inline bool whole(double v, double limit) {
  return std::abs(v) <= limit && static_cast<double>(static_cast<int32_t>(v)) == v;
}
inline bool wholeWithin(double x, double y, double limit) { return whole(x, limit) && whole(y, limit); }
// The same for a rectangle's place and size.
inline bool wholeWithin(const geom::Rectangle& r, double limit) {
  return wholeWithin(r.x, r.y, limit) && wholeWithin(r.width, r.height, limit);
}

// A whole rectangle of texels inside a bw x bh bitmap (no bitmap's side
// passes 16384): its place and size in whole numbers, or false. The bounds are
// told in doubles first (none holds for NaN), so the conversions are defined.
struct TexelRect {
  int32_t x, y, w, h;
};
inline bool wholeInside(const geom::Rectangle& r, int32_t bw, int32_t bh, TexelRect& t) {
  if (!(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= bw && r.y + r.height <= bh))
    return false;
  t = TexelRect{int32_t(r.x), int32_t(r.y), int32_t(r.width), int32_t(r.height)};
  return t.x == r.x && t.y == r.y && t.w == r.width && t.h == r.height;
}

// Two doubles at a time, in the compiler's portable vectors.
using Doubles2 = double __attribute__((vector_size(16)));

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

using Key = PreparedRows::Key;

// The key of the texel rows [y, y + h) of tx spread to n columns, those of a
// whole scale kx from texel x and the phase, or any (kx 0).
Key keyOf(const QuadContext& c, const Texels& tx, int32_t y, int32_t h, int32_t n, int32_t kx = 0, int32_t x = 0,
          int32_t phase = 0) {
  return Key{c.painter, tx.src, c.sc.kernels, tx.bw, tx.bh, y, h, n, kx, x, phase};
}

// The texel rows of a key (and cols when its kx is 0) made ready for the
// kernels when the painter draws them so for the second time in a row, and
// kept while it goes on; null until then, or when they are too big to keep.
// preparedOf finds the kept ones; this, out of its way, notes the others and
// prepares them the second time.
__attribute__((noinline)) const void* prepareAgain(RasterScratch& sc, const Key& key, const int32_t* cols) {
  const int32_t n = key.n, h = key.h, y = key.y, bw = key.bw;
  if (!sc.prepared.again(key, cols) || int64_t(n) * h > 16384) return nullptr;
  void* out = sc.prepared.keep(key, cols, sc.kernels->preparedBytes(n, h));
  const uint32_t* rows = key.src + static_cast<ptrdiff_t>(y) * bw + key.x;
  ptrdiff_t stride = bw;
  if (key.kx != 1) {
    // Each texel row spread to the columns first.
    if (key.kx) {
      int32_t* whole = RasterScratch::room(sc.cols, n);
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
  }
  sc.kernels->prepare(out, rows, stride, n, h);
  return out;
}

// Inline, for the quads of a batch that mostly find theirs: of a whole scale
// (columns one to one told by their first texel alone), and of any columns.
__attribute__((always_inline)) inline const void* preparedOf(RasterScratch& sc, Key key) {
  if (key.kx == 1) key.x += key.phase, key.phase = 0;
  if (const void* kept = sc.prepared.find(key)) return kept;
  return prepareAgain(sc, key, nullptr);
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

// The texel columns of pixels stepped from u by du and clamped to [lo, hi],
// into out.
struct Columns {
  int32_t* out;
  int64_t u, du;
  int32_t lo, hi;
};

// The n columns. Stepped one way, they all lie between the first and the
// last: when those two lie inside, none needs clamping.
void columnsOf(const Columns& c, int32_t n) {
  int32_t* cols = c.out;
  int64_t u = c.u;
  const int64_t du = c.du;
  auto inside = [&](int64_t x) { return (x >> 32) >= c.lo && (x >> 32) <= c.hi; };
  if (n > 0 && inside(u) && inside(u + int64_t(n - 1) * du))
    for (int32_t i = 0; i < n; ++i, u += du) cols[i] = int32_t(u >> 32);
  else
    for (int32_t i = 0; i < n; ++i, u += du) cols[i] = clampIndex(u, c.lo, c.hi);
}

// Any columns, told by how they are worked out: a quad that gives the kept
// ones the same u, du, lo and hi finds them without working the columns out;
// the others are worked out and compared.
__attribute__((always_inline)) inline const void* preparedOf(RasterScratch& sc, const Key& key, const Columns& c) {
  PreparedRows& kept = sc.prepared;
  const void* found = kept.find(key);
  if (found && kept.madeFrom(c.u, c.du, c.lo, c.hi)) return found;
  columnsOf(c, key.n);
  const void* made = found && kept.madeFor(c.out, key.n) ? found : prepareAgain(sc, key, c.out);
  if (made) kept.noteMadeFrom(c.u, c.du, c.lo, c.hi);
  return made;
}

// A block of texels one to one: from texel (x, y) on, the next rows going down
// (dy 1) or up (-1); of the bitmap's texel rows, the rectangle's are [ry, ry + h).
struct Block {
  int32_t x, y, dy, ry, h;
};

// A block untinted, NORMAL over an opaque target with no clip but its bounds,
// over pixels px; in one call, from sources prepared once when the painter
// draws them again and again.
__attribute__((always_inline)) inline void drawBlock(const QuadContext& c, const Texels& tx, const Block& b,
                                                     const PixelRect& px) {
  const Surface& t = c.target;
  const Kernels& k = *c.sc.kernels;
  const int32_t n = px.i1 - px.i0, rows = px.j1 - px.j0;
  const void* prepared = tx.keep ? preparedOf(c.sc, keyOf(c, tx, b.ry, b.h, n, 1, b.x)) : nullptr;
  uint32_t* at = t.pixels + static_cast<size_t>(px.j0) * t.width + px.i0;
  if (prepared && b.dy == 1)
    k.overPrepared(at, t.width, prepared, n, b.h, b.y - b.ry, rows);
  else if (prepared)  // upwards: the tile's rows from the lowest drawn one
    k.overPrepared(at + static_cast<ptrdiff_t>(rows - 1) * t.width, -ptrdiff_t(t.width), prepared, n, b.h,
                   b.y - b.ry - (rows - 1), rows);
  else
    k.overRect(at, t.width, tx.src + static_cast<ptrdiff_t>(b.y) * tx.bw + b.x, b.dy * static_cast<ptrdiff_t>(tx.bw),
               n, rows);
}

// Scaled up so far that a texel row shows on more pixel rows than this, a
// quad is drawn by rows (axisRows) rather than from sources prepared once:
// each texel row's spread and look at its blocks are then shared by all of
// its pixel rows, and the rows' stores, aligned on the target, cost less
// than the prepared rows' (measured: prepared wins at scale 4, loses at 9).
constexpr int32_t kMostRowsPrepared = 6;

// The same for any columns and rows of a quad (the texel row of each pixel
// row in iy), of the rectangle's texel rows [ry, ry + h): from the texel rows
// spread to the columns and prepared once, or else by rows.
void drawSpread(const QuadContext& c, const Texels& tx, int32_t ry, int32_t h, const Columns& cols, int32_t* iy,
                const PixelRect& px, const Pipeline& p) {
  const int32_t n = px.i1 - px.i0, rows = px.j1 - px.j0;
  const void* prepared = nullptr;
  if (tx.keep)
    prepared = preparedOf(c.sc, keyOf(c, tx, ry, h, n), cols);
  else
    columnsOf(cols, n);
  if (!prepared) {
    axisRows(c, tx, p, px, cols.out, iy, Stepping::ofRate(cols.du, cols.out, n));
    return;
  }
  for (int32_t r = 0; r < rows; ++r) iy[r] -= ry;
  const Surface& t = c.target;
  c.sc.kernels->overPreparedRows(t.pixels + static_cast<size_t>(px.j0) * t.width + px.i0, t.width, prepared, n, h, iy,
                                 rows);
}

// A tint clamps to 1 exactly when it is at least 1.
inline bool untinted(const double tint[4]) { return tint[0] >= 1 && tint[1] >= 1 && tint[2] >= 1 && tint[3] >= 1; }

// Axis-aligned quads at whole-pixel places and whole scales of a whole-pixel
// rectangle inside the bitmap: bounds and texels are integer arithmetic, with
// the same pixels as the general rule (the tests hold it to it). False when the
// quad is not of that kind.
// The pipeline is made only for the quads that need it: an untinted one over
// an opaque target is composited from its sources prepared once.
bool quadWhole(const QuadContext& c, const geom::Rectangle& r, const geom::Matrix& m, const double tint[4]) {
  const Clip& clip = c.clip;
  const Pipeline& base = c.base;
  if (m.b != 0 || m.c != 0 || m.a == 0 || m.d == 0) return false;
  TexelRect texels;
  if (!wholeWithin(m.a, m.d, 1024) || !wholeWithin(m.tx, m.ty, 16777216) || !wholeInside(r, c.bw, c.bh, texels))
    return false;
  int32_t rx = texels.x, ry = texels.y;
  const int32_t w = texels.w, h = texels.h;
  int32_t ex = int32_t(m.tx), kx = int32_t(m.a), ey = int32_t(m.ty), ky = int32_t(m.d);
  int32_t xa = ex, xb = ex + kx * w, ya = ey, yb = ey + ky * h;
  const PixelRect px{std::max(std::min(xa, xb), clip.x0), std::min(std::max(xa, xb), clip.x1),
                     std::max(std::min(ya, yb), clip.y0), std::min(std::max(ya, yb), clip.y1)};
  if (px.i0 >= px.i1 || px.j0 >= px.j1) return true;
  const int32_t n = px.i1 - px.i0, rows = px.j1 - px.j0;
  WholeAxis ax(ex, kx, rx, px.i0), ay(ey, ky, ry, px.j0);
  Texels tx = texelsOf(c);
  if (kx == 1 && (ky == 1 || ky == -1) && base.plain && untinted(tint) && base.over() && clip.quads.empty()) {
    drawBlock(c, tx, Block{ax.texel, ay.texel, ky, ry, h}, px);
    return true;
  }
  Pipeline p = tinted(base, tint);
  if (!p.plain && int64_t(w) * h <= kMappedTexels && c.src != c.target.pixels) {
    tx = Texels{mapRect(c.sc, c.src, c.bw, rx, ry, w, h, p), w, h, false};
    rx = ry = 0;
    p.plain = true;
    ax = WholeAxis(ex, kx, 0, px.i0);
    ay = WholeAxis(ey, ky, 0, px.j0);
  }
  const bool over = p.plain && p.over() && clip.quads.empty();
  if (over && kx == 1 && (ky == 1 || ky == -1)) {
    drawBlock(c, tx, Block{ax.texel, ay.texel, ky, ry, h}, px);
    return true;
  }
  int32_t* iy = RasterScratch::room(c.sc.texelRows, rows);
  for (int32_t j = 0; j < rows; ++j) iy[j] = ay.next();
  // Spread rows prepared once for the whole scale, which settles the
  // columns: none to work out for a quad that finds them.
  const void* prepared = over && tx.keep && std::abs(ky) <= kMostRowsPrepared
                             ? preparedOf(c.sc, keyOf(c, tx, ry, h, n, kx, rx, px.i0 - ex))
                             : nullptr;
  if (prepared) {
    for (int32_t j = 0; j < rows; ++j) iy[j] -= ry;
    const Surface& t = c.target;
    c.sc.kernels->overPreparedRows(t.pixels + static_cast<size_t>(px.j0) * t.width + px.i0, t.width, prepared, n, h,
                                   iy, rows);
    return true;
  }
  int32_t* cols = RasterScratch::room(c.sc.cols, n);
  for (int32_t i = 0; i < n; ++i) cols[i] = ax.next();
  // A whole scale steps by 0 or 1 a pixel (-1 mirrored), by 1 exactly at scale 1.
  axisRows(c, tx, p, px, cols, iy, Stepping(kx == 1, true));
  return true;
}

// The texel columns [x0, x1] and rows [y0, y1] a block may take.
struct TexelSpan {
  int32_t x0, x1, y0, y1;
};

// V at the first and last of a quad's rows, in doubles (va, vb) and in fixed
// point from the first texel row of its texels (fa, fb), the rows going dy.
struct RowEnds {
  double va, vb;
  int64_t fa, fb;
  int32_t dy, rows;
};

// Whether texels one to one make a block inside span, as quadAligned tells
// it: U from u at the first of n pixels stepping by du (within 2^-16 of 1),
// V at the row ends; the block's first texel (x, y) when they do.
__attribute__((always_inline)) inline bool unitBlock(int64_t u, int64_t du, int32_t n, const RowEnds& v,
                                                     const TexelSpan& span, int32_t& x, int32_t& y) {
  const int64_t one = int64_t(1) << 32, frac = u & (one - 1), fend = frac + int64_t(n - 1) * (du - one);
  const uint32_t near = 8192;  // about 2e-6
  x = int32_t(u >> 32);
  y = int32_t(v.fa >> 32);
  const int32_t last = int32_t(v.fb >> 32);
  return fend >= 0 && fend < one && x >= span.x0 && x + n - 1 <= span.x1 && std::abs(v.va) < 1048576 &&
         std::abs(v.vb) < 1048576 && uint32_t(v.fa) - near <= uint32_t(0) - 2 * near && y >= span.y0 &&
         y <= span.y1 && last >= span.y0 && last <= span.y1 && last - y == v.dy * (v.rows - 1);
}

// Untinted axis-aligned quads at scale 1, upright or flipped top to bottom,
// at any place within 2^20 of the origin, of a whole rectangle inside the
// bitmap, NORMAL over an opaque target with no clip but its bounds: the
// moving sprite. quadAligned's numbers for these matrices, which come out
// exact (ux 1, vy the flip, u0 r.x - tx, v0 r.y - vy ty), and its block, with
// none of its other cases to decide. False, having drawn nothing, when the
// quad is not of this kind or its texels are not one block.
bool quadUnit(const QuadContext& c, const geom::Rectangle& r, const geom::Matrix& m) {
  const Clip& clip = c.clip;
  const double tx = m.tx, ty = m.ty, vy = m.d;
  if (m.b != 0 || m.c != 0 || m.a != 1 || (vy != 1 && vy != -1) || !clip.quads.empty()) return false;
  TexelRect texels;
  if (!wholeInside(r, c.bw, c.bh, texels)) return false;
  const int32_t bx = texels.x, by = texels.y, w = texels.w, h = texels.h;
  const int32_t dy = vy > 0 ? 1 : -1;
  if (wholeWithin(tx, ty, 16777216)) {
    // At a whole place each pixel centre lies inside its texel: columns
    // [tx, tx + w) show texels bx on, rows [ty, ty + h) (or [ty - h, ty)
    // mirrored) texel rows by on (from the bottom).
    const int32_t ex = int32_t(tx), ey = int32_t(ty), ya = dy > 0 ? ey : ey - h;
    const PixelRect px{std::max(ex, clip.x0), std::min(ex + w, clip.x1), std::max(ya, clip.y0),
                       std::min(ya + h, clip.y1)};
    if (px.i0 < px.i1 && px.j0 < px.j1)
      drawBlock(c, texelsOf(c),
                Block{bx + (px.i0 - ex), dy > 0 ? by + (px.j0 - ey) : by + (ey - 1 - px.j0), dy, by, h}, px);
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
  const PixelRect px{std::max(first, clip.x0), std::min(end, clip.x1), j0, j1};
  if (px.i0 >= px.i1) return true;
  const int32_t n = px.i1 - px.i0;
  const int64_t du = toFixed(1.0);
  const double u0 = r.x - tx, v0 = vy > 0 ? r.y - ty : r.y + ty;
  const int64_t u = toFixed((first + 0.5) + u0) + int64_t(px.i0 - first) * du;
  const double va = vy * (j0 + 0.5) + v0, vb = vy * ((j1 - 1) + 0.5) + v0;
  int32_t x, y;
  if (!unitBlock(u, du, n, RowEnds{va, vb, toFixed(va), toFixed(vb), dy, j1 - j0},
                 TexelSpan{bx, bx + w - 1, by, by + h - 1}, x, y))
    return false;
  drawBlock(c, texelsOf(c), Block{x, y, dy, by, h}, px);
  return true;
}

// Axis-aligned quads of a rectangle inside the bitmap at any place and scale:
// every pixel takes the texel the general path gives it, from the same
// coordinates worked out in the same steps, but the texel column of each
// pixel column is found once for the quad and the texel row once a row.
// Texels one to one (scale 1 at a fractional place) are a block, as at whole
// places. False, having drawn nothing, when the quad is not of this kind.
// Out of line: its set-up would crowd the whole-place path it follows.
__attribute__((noinline)) bool quadAligned(const QuadContext& c, const geom::Rectangle& r, const geom::Matrix& m,
                                           const double tint[4]) {
  const Clip& clip = c.clip;
  const Pipeline& base = c.base;
  if (m.b != 0 || m.c != 0) return false;
  // The rectangle's pixel span, as the general path takes it; whole
  // rectangles, the usual kind, need no rounding.
  double xlo, xhi, ylo, yhi;
  if (wholeWithin(r, 16384)) {
    xlo = r.x, xhi = r.x + r.width - 1, ylo = r.y, yhi = r.y + r.height - 1;
  } else {
    if (!(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height))) return false;
    xlo = std::floor(r.x), xhi = std::max(xlo, std::ceil(r.x + r.width) - 1);
    ylo = std::floor(r.y), yhi = std::max(ylo, std::ceil(r.y + r.height) - 1);
  }
  if (!(xlo >= 0 && xhi < c.bw && ylo >= 0 && yhi < c.bh)) return false;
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
  const PixelRect px{std::max(first, clip.x0), std::min(end, clip.x1), j0, j1};
  if (px.i0 >= px.i1) return true;
  // Tile space from target space, as the general path sets it up; a
  // determinant of 1 (scale 1) divides by nothing. The general path's terms
  // in uy and vx, both zero here, are left out: adding a zero changes no sum
  // but the sign of a zero one, which gives the same coordinate.
  const double det = inv.det, e = inv.c * inv.f - inv.d * inv.e, f = inv.b * inv.e - inv.a * inv.f;
  const double ux = det == 1 ? inv.d : inv.d / det, u0 = r.x + (det == 1 ? e : e / det);
  const double vy = det == 1 ? inv.a : inv.a / det, v0 = r.y + (det == 1 ? f : f / det);
  const int64_t du = ux == 0 ? 0 : toFixed(ux);
  // Untinted, the paint's pipeline is the quad's.
  const bool plainTint = base.plain && untinted(tint);
  Pipeline own;
  if (!plainTint) own = tinted(base, tint);
  const Pipeline& p = plainTint ? base : own;
  TexelSpan span{int32_t(xlo), int32_t(xhi), int32_t(ylo), int32_t(yhi)};
  const int32_t w = span.x1 - span.x0 + 1, h = span.y1 - span.y0 + 1;
  // Texel (ox, oy) is the first of the texels drawn from.
  int32_t ox = 0, oy = 0;
  Texels tx = texelsOf(c);
  if (!p.plain && int64_t(w) * h <= kMappedTexels && c.src != c.target.pixels) {
    tx = Texels{mapRect(c.sc, c.src, c.bw, span.x0, span.y0, w, h, own), w, h, false};
    ox = span.x0;
    oy = span.y0;
    span = TexelSpan{0, w - 1, 0, h - 1};
    own.plain = true;
  }
  const int32_t n = px.i1 - px.i0, rows = j1 - j0;
  const int64_t one = int64_t(1) << 32;
  // U at pixel i0, V at each row as the general path gives them; along a row V does not change.
  const int64_t u = toFixed(ux * (first + 0.5) + u0 - 0.0) - (int64_t(ox) << 32) + int64_t(px.i0 - first) * du;
  auto vOf = [&](int32_t j) { return vy * (j + 0.5) + v0 - 0.0; };
  int32_t* iy = RasterScratch::room(c.sc.texelRows, rows);
  const bool plain = p.plain && p.over() && clip.quads.empty();
  const int64_t shift = int64_t(oy) << 32;
  if (plain && du > one - 65536 && du < one + 65536 && (vy == 1 || vy == -1)) {
    // Scale 1: the texels one to one make a block. Along the row U steps by
    // du = 1 + e, so pixel k's texel is the first one's plus k as long as the
    // fraction plus k e stays in [0, 1), which the ends tell. Down the rows
    // each V is worked out on its own: exactly linear, the doubles' rounding
    // (under 2^-33 within 2^20 of the origin) can move no texel edge past a
    // row unless the first row lies within a hair of one.
    const int32_t dy = vy > 0 ? 1 : -1;
    const double va = vOf(j0), vb = vOf(j1 - 1);
    int32_t x, y;
    if (unitBlock(u, du, n, RowEnds{va, vb, toFixed(va) - shift, toFixed(vb) - shift, dy, rows}, span, x, y)) {
      drawBlock(c, tx, Block{x, y, dy, span.y0, h}, px);
      return true;
    }
  }
  // Every row's texel row as the general path works it out. They step one
  // way, so scaled up by 3 or more only the rows around each step are worked
  // out; otherwise every row is.
  if (std::abs(vy) < 0.34) {
    fillSteps(iy, rows, [&](int32_t k) { return clampIndex(toFixed(vOf(j0 + k)) - shift, span.y0, span.y1); });
  } else if (const double va = vOf(j0), vb = vOf(j1 - 1); std::abs(va) < kFixedLimit && std::abs(vb) < kFixedLimit) {
    // toFixed's numbers but for the floor of a negative coordinate: its texel
    // row lies at or before the first either way, which the clamp (the span
    // starting at 0 or after) makes the first. V is monotone down the rows,
    // so with both ends inside toFixed's limits every row is (none clamped);
    // two rows at a time.
    auto rowOf = [&](double v) {
      return clampIndex(static_cast<int64_t>(v * kFixedOne) + 2 - shift, span.y0, span.y1);
    };
    Doubles2 centres = {j0 + 0.5, j0 + 1.5};
    int32_t k = 0;
    for (; k + 1 < rows; k += 2, centres += 2.0) {
      const Doubles2 v = vy * centres + v0;
      iy[k] = rowOf(v[0]);
      iy[k + 1] = rowOf(v[1]);
    }
    if (k < rows) iy[k] = rowOf(vb);
  } else {
    for (int32_t k = 0; k < rows; ++k) iy[k] = clampIndex(toFixed(vOf(j0 + k)) - shift, span.y0, span.y1);
  }
  const Columns cols{RasterScratch::room(c.sc.cols, n), u, du, span.x0, span.x1};
  if (plain) {
    if (std::abs(vy) * kMostRowsPrepared < 1) tx.keep = false;
    drawSpread(c, tx, span.y0, h, cols, iy, px, p);
    return true;
  }
  columnsOf(cols, n);
  axisRows(c, tx, p, px, cols.out, iy, Stepping::ofRate(du, cols.out, n));
  return true;
}

}  // namespace

void Rasterizer::drawQuad(const Surface& target, const Clip& clip, const BitmapData& source,
                          const geom::Rectangle& sourceRect, const geom::Matrix& tileToTarget, bool smooth,
                          double red, double green, double blue, double alpha, const Paint& paint) {
  QuadPainter(target, clip, source, smooth, paint).draw(sourceRect, tileToTarget, red, green, blue, alpha);
}

QuadPainter::QuadPainter(const Surface& target, const Clip& clip, const BitmapData& source, bool smooth,
                         const Paint& paint)
    : c_{scratch(), 0, target, clip, source.data(), source.get_width(), source.get_height(), smooth, {}} {
  c_.painter = ++c_.sc.painters;
  Pipeline& base = c_.base;
  base.ct = paint.color;
  base.alpha = clamp01(paint.alpha);
  base.blend = paint.blend;
  base.destOpaque = target.opaque;
  base.finish();
  ok_ = target.pixels && !clip.empty() && c_.src && c_.bw > 0 && c_.bh > 0 && base.alpha > 0;
  unit_ = base.plain && base.over() && clip.quads.empty();
}

void QuadPainter::draw(const geom::Rectangle& r, const geom::Matrix& tileToTarget, double red, double green,
                       double blue, double alpha) {
  if (!ok_ || !(r.width > 0 && r.height > 0)) return;
  // In a band of the frame most quads lie outside it: told by their rows alone.
  const Clip& clip = c_.clip;
  if (clip.y1 - clip.y0 < c_.target.height && !reachesRows(r, tileToTarget, clip)) return;
  RasterScratch& sc = c_.sc;
  const double tint[4] = {red, green, blue, alpha};
  // Untinted sprites at scale 1 first, at whole places or not, then whole
  // places and scales, then any axis-aligned quad inside the bitmap: their
  // checks leave out every non-finite value.
  if (sc.fastPaths && !c_.smooth &&
      ((unit_ && untinted(tint) && quadUnit(c_, r, tileToTarget)) || quadWhole(c_, r, tileToTarget, tint) ||
       quadAligned(c_, r, tileToTarget, tint)))
    return;
  QuadJob q;
  if (!setUp(c_, r, tileToTarget, tint, q)) return;
  // The general path takes smoothed quads, those reaching outside the bitmap
  // and the few axis-aligned ones the lean paths leave; turned and sheared
  // ones inside the bitmap are stepped along their rows.
  if (!sc.fastPaths || c_.smooth || !q.inside || (tileToTarget.b == 0 && tileToTarget.c == 0)) {
    quadGeneral(q);
    return;
  }
  mapSmall(sc, q);
  q.stepEdges();
  quadStepped(sc, q, c_.painter);
}

}  // namespace platform::display
