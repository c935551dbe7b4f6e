#include "platform/display/RasterQuad.h"

#include <algorithm>
#include <cmath>

#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"

namespace platform::display::raster {

namespace {

// Bilinear on premultiplied values at fixed-point (u, v) (texel centres already
// removed); uniform neighbourhoods come out exact.
uint32_t bilinear(const QuadJob& q, int64_t u, int64_t v) {
  int64_t ku = u >> 32, kv = v >> 32;
  double fx = static_cast<double>(u - (ku << 32)) / kFixedOne, fy = static_cast<double>(v - (kv << 32)) / kFixedOne;
  int32_t x0 = q.texelX(u), x1 = q.texelX(u + (int64_t(1) << 32));
  int32_t y0 = q.texelY(v), y1 = q.texelY(v + (int64_t(1) << 32));
  uint32_t t[4] = {q.fetch(x0, y0), q.fetch(x1, y0), q.fetch(x0, y1), q.fetch(x1, y1)};
  double c[4][4];
  for (int k = 0; k < 4; ++k) {
    double a = t[k] >> 24;
    c[k][0] = a;
    c[k][1] = a * ((t[k] >> 16) & 255);
    c[k][2] = a * ((t[k] >> 8) & 255);
    c[k][3] = a * (t[k] & 255);
  }
  double w[4];
  for (int ch = 0; ch < 4; ++ch) {
    double top = c[0][ch] + (c[1][ch] - c[0][ch]) * fx;
    double bottom = c[2][ch] + (c[3][ch] - c[2][ch]) * fx;
    w[ch] = top + (bottom - top) * fy;
  }
  double a = w[0];
  if (!(a > 0)) return 0;
  double den = a * 255;
  return quantise(clamp01(w[1] / den), clamp01(w[2] / den), clamp01(w[3] / den), clamp01(a / 255), q.pipe);
}

// The texel of a pixel through the pipeline, by the rule itself.
uint32_t sourceAt(const QuadJob& q, int64_t u, int64_t v) {
  if (q.smooth) return bilinear(q, u, v);
  return mapTexel(q.fetch(q.texelX(u), q.texelY(v)), q.pipe);
}

}  // namespace

Pipeline tinted(const Pipeline& base, const double tint[4]) {
  Pipeline p = base;
  p.tr = clamp01(tint[0]);
  p.tg = clamp01(tint[1]);
  p.tb = clamp01(tint[2]);
  p.ta = clamp01(tint[3]);
  p.plain = p.plain && p.tr == 1 && p.tg == 1 && p.tb == 1 && p.ta == 1;
  return p;
}

bool setUp(const QuadContext& c, const geom::Rectangle& r, const geom::Matrix& m, const double tint[4], QuadJob& q) {
  if (!(finite(r.x) && finite(r.y) && finite(r.width) && finite(r.height))) return false;
  if (!finite(m)) return false;
  if (!reachesRows(r, m, c.clip)) return false;
  const Pipeline p = tinted(c.base, tint);
  const Inverse inv(m);
  if (!(inv.det != 0) || !finite(inv.det)) return false;
  q.target = &c.target;
  q.clip = &c.clip;
  q.src = c.src;
  q.bw = c.bw;
  q.bh = c.bh;
  q.smooth = c.smooth;
  q.corners[0] = mapPoint(m, 0, 0);
  q.corners[1] = mapPoint(m, r.width, 0);
  q.corners[2] = mapPoint(m, r.width, r.height);
  q.corners[3] = mapPoint(m, 0, r.height);
  q.takeEdges();
  double ymin = q.corners[0].y, ymax = ymin;
  for (int k = 0; k < 4; ++k) {
    if (!finite(q.corners[k].x) || !finite(q.corners[k].y)) return false;
    ymin = std::min(ymin, q.corners[k].y);
    ymax = std::max(ymax, q.corners[k].y);
  }
  centresIn(ymin, ymax, c.clip.y0, c.clip.y1, q.j0, q.j1);
  if (q.j0 >= q.j1) return false;
  double xlo = std::floor(r.x), xhi = std::max(xlo, std::ceil(r.x + r.width) - 1);
  double ylo = std::floor(r.y), yhi = std::max(ylo, std::ceil(r.y + r.height) - 1);
  q.inside = xlo >= 0 && xhi < c.bw && ylo >= 0 && yhi < c.bh;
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
  return true;
}

// The texels of [x0, x0 + w) x [y0, y0 + h) through p, w to a row.
const uint32_t* mapRect(RasterScratch& sc, const uint32_t* src, int32_t bw, int32_t x0, int32_t y0, int32_t w,
                        int32_t h, const Pipeline& p) {
  uint32_t* out = RasterScratch::room(sc.mappedRect, kMappedTexels);
  uint32_t last = src[size_t(y0) * bw + x0], lastMapped = mapTexel(last, p);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* row = src + size_t(y0 + y) * bw + x0;
    for (int32_t x = 0; x < w; ++x) {
      // Sprites repeat texels: the one before is not mapped again.
      if (row[x] != last) last = row[x], lastMapped = mapTexel(last, p);
      *out++ = lastMapped;
    }
  }
  return sc.mappedRect.data();
}

// A quad of a small rectangle from another bitmap than its target takes the
// pipeline texel by texel; its texels are then composited as they are.
void mapSmall(RasterScratch& sc, QuadJob& q) {
  const int32_t w = q.xhi - q.xlo + 1, h = q.yhi - q.ylo + 1;
  if (q.pipe.plain || int64_t(w) * h > kMappedTexels || q.src == q.target->pixels) return;
  q.src = mapRect(sc, q.src, q.bw, q.xlo, q.ylo, w, h, q.pipe);
  q.ox = q.xlo;
  q.oy = q.ylo;
  q.bw = w;
  q.bh = h;
  q.xlo = q.ylo = 0;
  q.xhi = w - 1;
  q.yhi = h - 1;
  q.pipe.plain = true;
  q.mapped = true;
}

// Composites a row of quantised sources by the pipeline's blend.
void compositeRow(const RasterScratch& sc, const Pipeline& p, uint32_t* dst, const uint32_t* src, int32_t n) {
  if (p.over()) {
    sc.kernels->overRow(dst, src, n);
    return;
  }
  for (int32_t i = 0; i < n; ++i) dst[i] = compositeBytes(dst[i], p.destOpaque, src[i], p.blend);
}

// The reference: every pixel by the rule, one at a time.
void quadGeneral(const QuadJob& q) {
  const Surface& t = *q.target;
  for (int32_t j = q.j0; j < q.j1; ++j) {
    int32_t first, end, left, right;
    int64_t u, v;
    if (!q.rowStart(j, first, end, u, v)) continue;
    if (!clipRow(*q.clip, j, first, end, left, right)) continue;
    uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width;
    for (int32_t i = left; i < right; ++i) {
      int64_t k = i - first;
      row[i] = compositeBytes(row[i], q.pipe.destOpaque, sourceAt(q, u + k * q.du, v + k * q.dv), q.pipe.blend);
    }
  }
}

namespace {

// The greatest of up to four lines c + i s (32.32 fixed point) at rows i
// taken in increasing order. Any one line's value is at most the greatest, so
// the pointer may stop short of it and the result only errs low; in slope order
// with the lines that are never greatest left out, it is exact.
struct Envelope {
  int64_t c[4], s[4];
  int n = 0, at = 0;

  void add(int64_t c0, int64_t s0) {
    int k = n++;
    for (; k > 0 && s[k - 1] > s0; --k) {
      c[k] = c[k - 1];
      s[k] = s[k - 1];
    }
    c[k] = c0;
    s[k] = s0;
  }
  // Drops the lines that are never the greatest, and starts at row 0's greatest.
  void finish() {
    int m = 0;
    for (int k = 0; k < n; ++k) {
      // Lines of one slope: the higher only.
      if (m > 0 && s[m - 1] == s[k]) {
        if (c[k] > c[m - 1]) c[m - 1] = c[k];
        continue;
      }
      // The last kept line is never greatest when the one before it and this
      // one cross at or above it.
      while (m > 1 && double(c[k] - c[m - 2]) * double(s[m - 1] - s[m - 2]) >=
                          double(c[m - 1] - c[m - 2]) * double(s[k] - s[m - 2]))
        --m;
      c[m] = c[k];
      s[m] = s[k];
      ++m;
    }
    n = m;
    at = 0;
    while (at + 1 < n && c[at + 1] >= c[at]) ++at;
  }
  int64_t greatest(int64_t i) {
    int64_t x = c[at] + i * s[at];
    while (at + 1 < n) {
      int64_t y = c[at + 1] + i * s[at + 1];
      if (y < x) break;
      x = y;
      ++at;
    }
    return x;
  }
};

// The shown bounds as limits on each row's pixels: the bound g . (u, v) <= h
// holds at the pixel centres px >= X or px <= X of the row through yc, X
// linear in yc, stepped in 32.32 fixed point from row j0. Each bound is
// widened by 1/256 texel, far more than the sampled coordinates and these
// steps can stray, so no pixel that shows a texel is cut; bounds that cannot
// be held that closely are left out, which only cuts less. Rows are narrowed
// in increasing order.
struct ShownCut {
  Envelope lefts, rights;  // the first pixels, and the negated ends
  int32_t j0 = 0;

  ShownCut() = default;
  ShownCut(const QuadJob& q, const Shown& b) : j0(q.j0) {
    const double scale = std::max(std::max(std::abs(q.ux), std::abs(q.vx)), std::max(std::abs(q.uy), std::abs(q.vy)));
    if (q.j1 - q.j0 > 4096 || !(scale <= 64)) return;
    const double margin = 1.0 / 256, near = 1048576;  // 2^20
    const double span[4][2] = {{double(q.xlo), q.xhi + 1.0},
                               {double(q.ylo), q.yhi + 1.0},
                               {double(q.xlo) + q.ylo, q.xhi + 1.0 + q.yhi + 1.0},
                               {q.xlo - (q.yhi + 1.0), q.xhi + 1.0 - q.ylo}};
    const int64_t one = int64_t(1) << 32;
    for (int k = 0; k < 4; ++k)
      for (int side = 0; side < 2; ++side) {
        // The quad lies inside the rectangle's span: a bound at its edge cuts nothing.
        if (side == 0 ? b.lo[k] <= span[k][0] : b.hi[k] >= span[k][1]) continue;
        const double sign = side == 0 ? -1 : 1, gu = sign * kShownDir[k][0], gv = sign * kShownDir[k][1];
        const double h = sign * (side == 0 ? b.lo[k] : b.hi[k]) + margin * (std::abs(gu) + std::abs(gv));
        // g . (u, v) - h = A px + B py + C.
        const double a = gu * q.ux + gv * q.vx, bb = gu * q.uy + gv * q.vy, c = gu * q.u0 + gv * q.v0 - h;
        if (!(std::abs(a) > 1e-9)) continue;
        const double slope = -bb / a, x = -(bb * (q.j0 + 0.5) + c) / a - 0.5;
        if (!(std::abs(slope) <= 4096 && std::abs(x) <= near)) continue;
        const double rate = slope * kFixedOne;
        const int64_t fx = static_cast<int64_t>(std::floor(x * kFixedOne)),
                      fs = static_cast<int64_t>(rate + (rate < 0 ? -0.5 : 0.5));
        if (a < 0)
          lefts.add(fx + (one - 1), fs);  // first: the ceiling of the crossing
        else
          rights.add(-(fx + one), -fs);  // end: one past its floor
      }
    lefts.finish();
    rights.finish();
  }

  // Narrows row j's pixels [left, right).
  void narrow(int32_t j, int32_t& left, int32_t& right) {
    int64_t i = j - j0;
    if (lefts.n > 0) left = std::max(left, static_cast<int32_t>(lefts.greatest(i) >> 32));
    if (rights.n > 0) right = std::min(right, static_cast<int32_t>((-rights.greatest(i)) >> 32));
  }
};

}  // namespace

// Turned and sheared quads: the texels of each row are stepped along the span,
// mapped through the pipeline's table, and composited as a row.
void quadStepped(RasterScratch& sc, const QuadJob& q, uint64_t painter) {
  const Surface& t = *q.target;
  const TexelTable* table = q.pipe.plain ? nullptr : &sc.tables.of(q.pipe);
  SpanFetch steps{q.src, q.bw, 0, 0, q.du, q.dv, q.xlo, q.xhi, q.ylo, q.yhi};
  if (!table && q.pipe.over()) {
    // Transparent texels leave an opaque target as it is, so pixels outside
    // where the texels show are left out; not when the quad draws from its
    // own target, whose texels change as it goes.
    const bool own = q.src == t.pixels;
    // A buffer of mapped texels holds other texels for every quad: its shown bounds are not kept.
    const Shown* shown = own || q.mapped ? nullptr : &sc.shown.of(painter, q.src, q.bw, q.xlo, q.xhi, q.ylo, q.yhi);
    if (shown && !shown->any) return;
    ShownCut cut = shown ? ShownCut(q, *shown) : ShownCut();
    // Every row's span first, then one walk over them all.
    SpanRow* spans = RasterScratch::room(sc.spans, q.j1 - q.j0);
    int32_t count = 0;
    // What every row reads, in locals: the rows' stores could otherwise
    // alias the job and the clip, which would be read anew for each row.
    const Clip& clip = *q.clip;
    const bool rectClip = clip.quads.empty();
    const int32_t x0 = clip.x0, x1 = clip.x1, width = t.width;
    uint32_t* const pixels = t.pixels;
    const QuadJob::Coords coords = q.coords();
    const int64_t du = q.du, dv = q.dv;
    auto row = [&](int32_t j, int32_t first, int32_t end) __attribute__((always_inline)) {
      int32_t left, right;
      if (rectClip) {
        left = std::max(first, x0);
        right = std::min(end, x1);
      } else if (!clipRow(clip, j, first, end, left, right)) {
        return;
      }
      cut.narrow(j, left, right);
      if (left >= right) return;
      int64_t u, v;
      coords.at(first, j + 0.5, u, v);
      const int64_t k = left - first;
      spans[count++] = SpanRow{pixels + static_cast<size_t>(j) * width + left, right - left, u + k * du, v + k * dv};
    };
    // Kernels that make a run's spans all at once leave the rows near a pixel centre to row().
    const auto spanRows = rectClip ? sc.kernels->spanRows : nullptr;
    auto run = [&](int32_t ya, int32_t yb, const int64_t* c, const int64_t* step, const int* edge) {
      if (!spanRows) return false;
      SpanRun r{ya, yb, c[0], step[0], c[1], step[1], x0, x1, cut.j0, cut.lefts.n, cut.rights.n, {}, {}, {}, {},
                coords.ux, coords.uy, coords.u0, coords.vx, coords.vy, coords.v0, coords.shift, coords.ou,
                coords.ov, du, dv, pixels, width};
      std::copy(cut.lefts.c, cut.lefts.c + cut.lefts.n, r.lc);
      std::copy(cut.lefts.s, cut.lefts.s + cut.lefts.n, r.ls);
      std::copy(cut.rights.c, cut.rights.c + cut.rights.n, r.rc);
      std::copy(cut.rights.s, cut.rights.s + cut.rights.n, r.rs);
      int32_t* near = RasterScratch::room(sc.nearRows, yb - ya);
      int32_t nearCount = 0;
      count += spanRows(r, spans + count, near, &nearCount);
      for (int32_t k = 0; k < nearCount; ++k) {
        const int32_t j = near[k];
        q.twoEdgeRow(j, c[0] + int64_t(j - ya) * step[0], c[1] + int64_t(j - ya) * step[1], edge[0], edge[1], row);
      }
      return true;
    };
    q.forEachSpan(row, run);
    sc.kernels->overSpans(spans, count, steps);
    return;
  }
  q.forEachRow([&](int32_t j, int32_t first, int32_t end, int64_t u, int64_t v) {
    int32_t left, right;
    if (!clipRow(*q.clip, j, first, end, left, right)) return;
    int32_t n = right - left;
    int64_t k = left - first;
    SpanFetch span{q.src, q.bw, u + k * q.du, v + k * q.dv, q.du, q.dv, q.xlo, q.xhi, q.ylo, q.yhi};
    uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width + left;
    uint32_t* values = sc.row(n);
    sc.kernels->fetchSpan(values, n, span);
    if (table)
      for (int32_t i = 0; i < n; ++i) values[i] = table->map(values[i]);
    compositeRow(sc, q.pipe, row, values, n);
  });
}

}  // namespace platform::display::raster
