#include "platform/display/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "platform/Context.h"
#include "platform/display/BitmapData.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/RasterScan.h"

namespace platform::display {

using geom::Point;
using namespace raster;

namespace {

// Working memory kept between primitives, so steady drawing allocates nothing.
struct RasterScratch {
  bool fastPaths = true;
  struct Run {
    int32_t start, end, ix;
  };
  struct StoreSeg {
    int32_t start, end;
  };
  struct BlendRun {
    int32_t start, end;
    Source src;
    Blender blend;
  };
  struct AxisSample {
    int32_t ia, ib;
    double f;
  };
  struct Edge {
    Point upper, lower;
    int dir;
  };
  struct Crossing {
    double x;
    int dir;
  };
  struct Stop {
    double r, g, b, lr, lg, lb, a, ratio;
  };
  std::vector<Run> runs;
  std::vector<uint32_t> rowValues;
  std::vector<StoreSeg> stores;
  std::vector<BlendRun> blends;
  std::vector<AxisSample> cols;
  std::vector<Edge> edges;
  std::vector<int32_t> active;
  std::vector<Crossing> crossings;
  std::vector<Stop> stops;
};

RasterScratch& scratch() { return Context::state<RasterScratch>(); }

bool finite(double v) { return std::isfinite(v); }

bool finite(const geom::Matrix& m) {
  return finite(m.a) && finite(m.b) && finite(m.c) && finite(m.d) && finite(m.tx) && finite(m.ty);
}

// Maps target points back through an invertible matrix by solving, which keeps
// exact cases exact (integer zooms, quarter turns, mirrors).
struct Inverse {
  double a, b, c, d, e, f, det;
  explicit Inverse(const geom::Matrix& m) : a(m.a), b(m.b), c(m.c), d(m.d), e(m.tx), f(m.ty), det(a * d - b * c) {}
  double u(double px, double py) const { return (d * (px - e) - c * (py - f)) / det; }
  double v(double px, double py) const { return (a * (py - f) - b * (px - e)) / det; }
};

Point mapPoint(const geom::Matrix& m, double x, double y) { return Point{(m.a * x + m.c * y) + m.tx, (m.b * x + m.d * y) + m.ty}; }

// The pixels of row j the clip lets through, within [lo, hi).
bool clipRow(const Clip& clip, int32_t j, int32_t lo, int32_t hi, int32_t& left, int32_t& right) {
  left = std::max(lo, clip.x0);
  right = std::min(hi, clip.x1);
  if (left >= right) return false;
  double yc = j + 0.5;
  for (size_t k = 0; k < clip.quads.size(); ++k) {
    const std::vector<Point>& q = clip.quads[k];
    double xl = 0, xr = 0;
    if (q.size() < 3 || !convexSpan(q.data(), static_cast<int>(q.size()), yc, xl, xr)) return false;
    centresIn(xl, xr, left, right, left, right);
    if (left >= right) return false;
  }
  return true;
}

// A texel coordinate clamped to the rectangle's pixel span [lo, hi]; -1 when
// outside the bitmap (which reads 0).
int32_t texelIndex(double pos, double lo, double hi, int32_t size) {
  double v = std::floor(pos);
  if (!(v >= lo))
    v = lo;
  else if (v > hi)
    v = hi;
  return (v >= 0 && v < size) ? static_cast<int32_t>(v) : -1;
}

// One axis of a bilinear sample at texel-space coordinate s (centres at k + 0.5 already removed).
RasterScratch::AxisSample axisSample(double s, double lo, double hi, int32_t size) {
  double k = std::floor(s);
  return RasterScratch::AxisSample{texelIndex(k, lo, hi, size), texelIndex(k + 1, lo, hi, size), s - k};
}

uint32_t fetch(const uint32_t* src, int32_t bw, int32_t ix, int32_t iy) {
  return (ix < 0 || iy < 0) ? 0u : src[static_cast<size_t>(iy) * bw + ix];
}

// Bilinear on premultiplied values; uniform neighbourhoods come out exact.
Source bilinear(const uint32_t* src, int32_t bw, const RasterScratch::AxisSample& x,
                const RasterScratch::AxisSample& y, const Pipeline& p) {
  uint32_t t[4] = {fetch(src, bw, x.ia, y.ia), fetch(src, bw, x.ib, y.ia), fetch(src, bw, x.ia, y.ib),
                   fetch(src, bw, x.ib, y.ib)};
  double q[4][4];
  for (int k = 0; k < 4; ++k) {
    double a = t[k] >> 24;
    q[k][0] = a;
    q[k][1] = a * ((t[k] >> 16) & 255);
    q[k][2] = a * ((t[k] >> 8) & 255);
    q[k][3] = a * (t[k] & 255);
  }
  double v[4];
  for (int c = 0; c < 4; ++c) {
    double top = q[0][c] + (q[1][c] - q[0][c]) * x.f;
    double bottom = q[2][c] + (q[3][c] - q[2][c]) * x.f;
    v[c] = top + (bottom - top) * y.f;
  }
  double a = v[0];
  if (!(a > 0)) return decideStraight(0, 0, 0, 0, p);
  double den = a * 255;
  return decideStraight(clamp01(v[1] / den), clamp01(v[2] / den), clamp01(v[3] / den), clamp01(a / 255), p);
}

// Applies a blended source across [lo, hi), reusing the result for equal destinations.
void blendSpan(uint32_t* row, int32_t lo, int32_t hi, const Blender& blend) {
  if (lo >= hi) return;
  uint32_t lastIn = row[lo], lastOut = blend(lastIn);
  for (int32_t i = lo; i < hi; ++i) {
    uint32_t d = row[i];
    if (d != lastIn) {
      lastIn = d;
      lastOut = blend(d);
    }
    row[i] = lastOut;
  }
}

void applySpan(uint32_t* row, int32_t lo, int32_t hi, const Source& s, const Pipeline& p) {
  if (lo >= hi) return;
  if (s.kind == Source::Store)
    std::fill(row + lo, row + hi, s.value);
  else if (s.kind == Source::Blend)
    blendSpan(row, lo, hi, Blender(s, p));
}

struct QuadJob {
  const Surface* target;
  const Clip* clip;
  const uint32_t* src;
  int32_t bw, bh;
  geom::Rectangle rect;
  double xlo, xhi, ylo, yhi;  // the rectangle's pixel span
  Inverse inv;
  Point corners[4];
  int32_t j0, j1;
  bool smooth;
  Pipeline pipe;
};

void quadGeneral(const QuadJob& q) {
  const Surface& t = *q.target;
  for (int32_t j = q.j0; j < q.j1; ++j) {
    double yc = j + 0.5;
    double xl = 0, xr = 0;
    if (!convexSpan(q.corners, 4, yc, xl, xr)) continue;
    int32_t i0, i1, left, right;
    centresIn(xl, xr, q.clip->x0, q.clip->x1, i0, i1);
    if (!clipRow(*q.clip, j, i0, i1, left, right)) continue;
    uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width;
    for (int32_t i = left; i < right; ++i) {
      double px = i + 0.5;
      double tu = q.inv.u(px, yc), tv = q.inv.v(px, yc);
      Source s;
      if (q.smooth) {
        s = bilinear(q.src, q.bw, axisSample(q.rect.x + tu - 0.5, q.xlo, q.xhi, q.bw),
                     axisSample(q.rect.y + tv - 0.5, q.ylo, q.yhi, q.bh), q.pipe);
      } else {
        uint32_t texel = fetch(q.src, q.bw, texelIndex(q.rect.x + tu, q.xlo, q.xhi, q.bw),
                               texelIndex(q.rect.y + tv, q.ylo, q.yhi, q.bh));
        s = decideTexel(texel, q.pipe);
      }
      apply(row[i], s, q.pipe);
    }
  }
}

// Axis-aligned quads: the texel column depends only on the pixel column and
// the texel row only on the pixel row, so both are computed once, with the
// general path's own arithmetic, and rows of equal texels are decided once.
void quadAxis(const QuadJob& q) {
  const Surface& t = *q.target;
  RasterScratch& sc = scratch();
  double xmin = q.corners[0].x, xmax = xmin;
  for (int k = 1; k < 4; ++k) {
    xmin = std::min(xmin, q.corners[k].x);
    xmax = std::max(xmax, q.corners[k].x);
  }
  int32_t i0, i1;
  centresIn(xmin, xmax, q.clip->x0, q.clip->x1, i0, i1);
  if (i0 >= i1) return;
  double yref = q.j0 + 0.5, xref = i0 + 0.5;

  if (q.smooth) {
    sc.cols.clear();
    for (int32_t i = i0; i < i1; ++i)
      sc.cols.push_back(axisSample(q.rect.x + q.inv.u(i + 0.5, yref) - 0.5, q.xlo, q.xhi, q.bw));
    for (int32_t j = q.j0; j < q.j1; ++j) {
      int32_t left, right;
      if (!clipRow(*q.clip, j, i0, i1, left, right)) continue;
      RasterScratch::AxisSample ys = axisSample(q.rect.y + q.inv.v(xref, j + 0.5) - 0.5, q.ylo, q.yhi, q.bh);
      uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width;
      for (int32_t i = left; i < right; ++i) apply(row[i], bilinear(q.src, q.bw, sc.cols[i - i0], ys, q.pipe), q.pipe);
    }
    return;
  }

  // Columns as runs of one texel column.
  sc.runs.clear();
  for (int32_t i = i0; i < i1; ++i) {
    int32_t ix = texelIndex(q.rect.x + q.inv.u(i + 0.5, yref), q.xlo, q.xhi, q.bw);
    if (!sc.runs.empty() && sc.runs.back().ix == ix)
      sc.runs.back().end = i + 1;
    else
      sc.runs.push_back({i, i + 1, ix});
  }
  if (sc.rowValues.size() < static_cast<size_t>(i1 - i0)) sc.rowValues.resize(i1 - i0);
  uint32_t* values = sc.rowValues.data();
  int32_t decidedRow = -2;  // no texel row decided yet (-1 is the row outside the bitmap)
  for (int32_t j = q.j0; j < q.j1; ++j) {
    int32_t left, right;
    if (!clipRow(*q.clip, j, i0, i1, left, right)) continue;
    int32_t iy = texelIndex(q.rect.y + q.inv.v(xref, j + 0.5), q.ylo, q.yhi, q.bh);
    if (iy != decidedRow) {
      decidedRow = iy;
      sc.stores.clear();
      sc.blends.clear();
      for (size_t k = 0; k < sc.runs.size(); ++k) {
        const RasterScratch::Run& r = sc.runs[k];
        Source s = decideTexel(fetch(q.src, q.bw, r.ix, iy), q.pipe);
        if (s.kind == Source::Store) {
          std::fill(values + (r.start - i0), values + (r.end - i0), s.value);
          if (!sc.stores.empty() && sc.stores.back().end == r.start)
            sc.stores.back().end = r.end;
          else
            sc.stores.push_back({r.start, r.end});
        } else if (s.kind == Source::Blend) {
          if (!sc.blends.empty() && sc.blends.back().end == r.start && sc.blends.back().src == s)
            sc.blends.back().end = r.end;
          else
            sc.blends.push_back({r.start, r.end, s, Blender(s, q.pipe)});
        }
      }
    }
    uint32_t* row = t.pixels + static_cast<size_t>(j) * t.width;
    for (size_t k = 0; k < sc.stores.size(); ++k) {
      int32_t lo = std::max(sc.stores[k].start, left), hi = std::min(sc.stores[k].end, right);
      if (lo < hi) std::memcpy(row + lo, values + (lo - i0), static_cast<size_t>(hi - lo) * sizeof(uint32_t));
    }
    for (size_t k = 0; k < sc.blends.size(); ++k)
      blendSpan(row, std::max(sc.blends[k].start, left), std::min(sc.blends[k].end, right), sc.blends[k].blend);
  }
}

// --- fills ---

double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }

double spread(double r, Fill::Spread mode) {
  switch (mode) {
    case Fill::Spread::Reflect: {
      double m = std::fmod(r, 510.0);
      if (m < 0) m += 510;
      return m > 255 ? 510 - m : m;
    }
    case Fill::Spread::Repeat: {
      double m = std::fmod(r, 256.0);
      return m < 0 ? m + 256 : m;
    }
    default:
      return r > 0 ? (r < 255 ? r : 255) : 0;
  }
}

Source gradientAt(const std::vector<RasterScratch::Stop>& stops, double r, bool linear, const Pipeline& p) {
  const RasterScratch::Stop& first = stops.front();
  const RasterScratch::Stop& last = stops.back();
  if (!(r > first.ratio)) return decideStraight(first.r / 255, first.g / 255, first.b / 255, first.a, p);
  if (r >= last.ratio) return decideStraight(last.r / 255, last.g / 255, last.b / 255, last.a, p);
  size_t i = 0;
  while (i + 2 < stops.size() && !(r < stops[i + 1].ratio)) ++i;
  const RasterScratch::Stop& s0 = stops[i];
  const RasterScratch::Stop& s1 = stops[i + 1];
  double span = s1.ratio - s0.ratio;
  double t = span > 0 ? (r - s0.ratio) / span : 0;
  double a = s0.a + (s1.a - s0.a) * t;
  if (linear)
    return decideStraight(clamp01(fromLinear(s0.lr + (s1.lr - s0.lr) * t)),
                          clamp01(fromLinear(s0.lg + (s1.lg - s0.lg) * t)),
                          clamp01(fromLinear(s0.lb + (s1.lb - s0.lb) * t)), a, p);
  return decideStraight((s0.r + (s1.r - s0.r) * t) / 255, (s0.g + (s1.g - s0.g) * t) / 255,
                        (s0.b + (s1.b - s0.b) * t) / 255, a, p);
}

}  // namespace

void Rasterizer::setFastPaths(bool on) { scratch().fastPaths = on; }
bool Rasterizer::fastPaths() { return scratch().fastPaths; }

void Clip::intersectRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  x0 = std::max(x0, left);
  y0 = std::max(y0, top);
  x1 = std::min(x1, right);
  y1 = std::min(y1, bottom);
}

void Clip::intersectQuad(const Point quad[4]) {
  double xmin = quad[0].x, xmax = xmin, ymin = quad[0].y, ymax = ymin;
  bool ok = true;
  for (int k = 0; k < 4; ++k) {
    ok = ok && finite(quad[k].x) && finite(quad[k].y);
    xmin = std::min(xmin, quad[k].x);
    xmax = std::max(xmax, quad[k].x);
    ymin = std::min(ymin, quad[k].y);
    ymax = std::max(ymax, quad[k].y);
  }
  if (!ok) {
    x1 = x0;
    y1 = y0;
    return;
  }
  int32_t i0, i1, j0, j1;
  centresIn(xmin, xmax, x0, std::max(x0, x1), i0, i1);
  centresIn(ymin, ymax, y0, std::max(y0, y1), j0, j1);
  x0 = i0;
  x1 = i1;
  y0 = j0;
  y1 = j1;
  quads.push_back(std::vector<Point>(quad, quad + 4));
}

namespace {
// The display chain's share of a primitive's pipeline.
void takePaint(Pipeline& p, const Paint& paint, bool destOpaque) {
  p.ct = paint.color;
  p.alpha = clamp01(paint.alpha);
  p.blend = paint.blend;
  p.destOpaque = destOpaque;
  p.finish();
}
}  // namespace

void Rasterizer::drawQuad(const Surface& target, const Clip& clip, const BitmapData& source,
                          const geom::Rectangle& sourceRect, const geom::Matrix& tileToTarget, bool smooth,
                          double red, double green, double blue, double alpha, const Paint& paint) {
  if (!target.pixels || clip.empty()) return;
  const uint32_t* src = source.data();
  int32_t bw = source.get_width(), bh = source.get_height();
  if (!src || bw <= 0 || bh <= 0) return;
  const geom::Rectangle& r = sourceRect;
  if (!(finite(r.x) && finite(r.y) && r.width > 0 && r.height > 0 && finite(r.width) && finite(r.height))) return;
  if (!finite(tileToTarget)) return;
  QuadJob q{&target, &clip, src, bw, bh, r, 0, 0, 0, 0, Inverse(tileToTarget), {}, 0, 0, smooth, {}};
  if (!(q.inv.det != 0) || !finite(q.inv.det)) return;
  q.corners[0] = mapPoint(tileToTarget, 0, 0);
  q.corners[1] = mapPoint(tileToTarget, r.width, 0);
  q.corners[2] = mapPoint(tileToTarget, r.width, r.height);
  q.corners[3] = mapPoint(tileToTarget, 0, r.height);
  double ymin = q.corners[0].y, ymax = ymin;
  for (int k = 0; k < 4; ++k) {
    if (!finite(q.corners[k].x) || !finite(q.corners[k].y)) return;
    ymin = std::min(ymin, q.corners[k].y);
    ymax = std::max(ymax, q.corners[k].y);
  }
  centresIn(ymin, ymax, clip.y0, clip.y1, q.j0, q.j1);
  if (q.j0 >= q.j1) return;
  q.xlo = std::floor(r.x);
  q.xhi = std::max(q.xlo, std::ceil(r.x + r.width) - 1);
  q.ylo = std::floor(r.y);
  q.yhi = std::max(q.ylo, std::ceil(r.y + r.height) - 1);
  Pipeline& p = q.pipe;
  p.tr = clamp01(red);
  p.tg = clamp01(green);
  p.tb = clamp01(blue);
  p.ta = clamp01(alpha);
  takePaint(p, paint, target.opaque);
  if (p.alpha == 0) return;
  if (tileToTarget.b == 0 && tileToTarget.c == 0 && fastPaths())
    quadAxis(q);
  else
    quadGeneral(q);
}

void Rasterizer::fillContours(const Surface& target, const Clip& clip,
                              const std::vector<std::vector<Point>>& contours, const Fill& fill,
                              const Paint& paint) {
  if (!target.pixels || clip.empty()) return;
  RasterScratch& sc = scratch();
  Pipeline p;
  takePaint(p, paint, target.opaque);
  if (p.alpha == 0) return;

  // Edges, upper end first, with the direction they wind.
  sc.edges.clear();
  double ymin = 0, ymax = 0;
  for (size_t c = 0; c < contours.size(); ++c) {
    const std::vector<Point>& pts = contours[c];
    size_t n = pts.size();
    for (size_t k = 0; k < n; ++k) {
      const Point& a = pts[k];
      const Point& b = pts[(k + 1) % n];
      if (!finite(a.x) || !finite(a.y)) return;
      if (a.y == b.y) continue;
      RasterScratch::Edge e = a.y < b.y ? RasterScratch::Edge{a, b, 1} : RasterScratch::Edge{b, a, -1};
      if (sc.edges.empty()) {
        ymin = e.upper.y;
        ymax = e.lower.y;
      }
      ymin = std::min(ymin, e.upper.y);
      ymax = std::max(ymax, e.lower.y);
      sc.edges.push_back(e);
    }
  }
  if (sc.edges.empty()) return;
  int32_t j0, j1;
  centresIn(ymin, ymax, clip.y0, clip.y1, j0, j1);
  if (j0 >= j1) return;

  Source solid;
  Inverse inv(fill.gradientToTarget);
  if (fill.kind == Fill::Kind::Solid) {
    double fa = clamp01(fill.alpha);
    uint32_t rgb = fill.rgb & 0xFFFFFF;
    solid = fa == 1 ? decideTexel(0xFF000000u | rgb, p)
                    : decideStraight(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                                     fa, p);
    if (solid.kind == Source::Skip) return;
  } else {
    if (fill.stops.empty() || !finite(fill.gradientToTarget)) return;
    // A singular gradient matrix inverts to the identity, as Matrix::invert does.
    if (!(inv.det != 0) || !finite(inv.det)) inv = Inverse(geom::Matrix());
    sc.stops.clear();
    for (size_t k = 0; k < fill.stops.size(); ++k) {
      const GradientStop& s = fill.stops[k];
      double r = (s.rgb >> 16) & 255, g = (s.rgb >> 8) & 255, b = s.rgb & 255;
      sc.stops.push_back({r, g, b, toLinear(r / 255), toLinear(g / 255), toLinear(b / 255), clamp01(s.alpha),
                          s.ratio});
    }
    // Stable insertion sort: a handful of stops, and no temporary buffer per frame.
    for (size_t i = 1; i < sc.stops.size(); ++i)
      for (size_t j = i; j > 0 && sc.stops[j].ratio < sc.stops[j - 1].ratio; --j) std::swap(sc.stops[j], sc.stops[j - 1]);
  }

  std::sort(sc.edges.begin(), sc.edges.end(),
            [](const RasterScratch::Edge& x, const RasterScratch::Edge& y) { return x.upper.y < y.upper.y; });
  sc.active.clear();
  size_t next = 0;
  for (int32_t j = j0; j < j1; ++j) {
    double yc = j + 0.5;
    while (next < sc.edges.size() && sc.edges[next].upper.y <= yc) sc.active.push_back(static_cast<int32_t>(next++));
    sc.crossings.clear();
    size_t keep = 0;
    for (size_t k = 0; k < sc.active.size(); ++k) {
      const RasterScratch::Edge& e = sc.edges[sc.active[k]];
      if (e.lower.y <= yc) continue;  // finished: dropped
      sc.active[keep++] = sc.active[k];
      double x;
      if (crossing(e.upper, e.lower, yc, x)) sc.crossings.push_back({x, e.dir});
    }
    sc.active.resize(keep);
    if (sc.crossings.size() < 2) continue;
    std::sort(sc.crossings.begin(), sc.crossings.end(),
              [](const RasterScratch::Crossing& x, const RasterScratch::Crossing& y) { return x.x < y.x; });
    int32_t left, right;
    if (!clipRow(clip, j, clip.x0, clip.x1, left, right)) continue;
    uint32_t* row = target.pixels + static_cast<size_t>(j) * target.width;
    int winding = 0;
    double start = 0;
    for (size_t k = 0; k < sc.crossings.size(); ++k) {
      int before = winding;
      winding += sc.crossings[k].dir;
      if (before == 0 && winding != 0) {
        start = sc.crossings[k].x;
      } else if (before != 0 && winding == 0) {
        int32_t i0, i1;
        centresIn(start, sc.crossings[k].x, left, right, i0, i1);
        if (fill.kind == Fill::Kind::Solid) {
          applySpan(row, i0, i1, solid, p);
          continue;
        }
        for (int32_t i = i0; i < i1; ++i) {
          double px = i + 0.5;
          double gx = inv.u(px, yc), gy = inv.v(px, yc);
          double ratio = fill.kind == Fill::Kind::Linear ? (gx + 1) * 127.5 : std::sqrt(gx * gx + gy * gy) * 255;
          apply(row[i], gradientAt(sc.stops, spread(ratio, fill.spread), fill.linearRgb, p), p);
        }
      }
    }
  }
}

std::vector<std::vector<Point>> Rasterizer::strokeContours(const std::vector<Point>& polyline, bool closed,
                                                           double thickness, Caps caps) {
  std::vector<std::vector<Point>> out;
  double h = thickness / 2;
  if (!(h > 0) || polyline.empty()) return out;
  // Every contour is made clockwise on screen, so the windings only add up.
  auto orient = [](std::vector<Point>& c) {
    double area = 0;
    for (size_t k = 0; k < c.size(); ++k) {
      const Point& a = c[k];
      const Point& b = c[(k + 1) % c.size()];
      area += a.x * b.y - b.x * a.y;
    }
    if (area < 0) std::reverse(c.begin(), c.end());
  };
  auto disc = [&](const Point& centre) {
    // Enough sides to stay within 0.1 pixel of the circle.
    double ratio = 1 - 0.1 / h;
    int n = ratio > -1 ? static_cast<int>(std::ceil(std::numbers::pi / std::acos(ratio))) : 8;
    n = std::clamp(n, 8, 4096);
    std::vector<Point> c;
    c.reserve(n);
    for (int k = 0; k < n; ++k) {
      double angle = 2 * std::numbers::pi * k / n;
      c.push_back(Point{centre.x + h * std::cos(angle), centre.y + h * std::sin(angle)});
    }
    orient(c);
    out.push_back(std::move(c));
  };

  // The segments with a length, in order.
  std::vector<std::pair<Point, Point>> segs;
  size_t n = polyline.size();
  size_t count = closed ? n : n - 1;
  for (size_t k = 0; k < count; ++k) {
    const Point& a = polyline[k];
    const Point& b = polyline[(k + 1) % n];
    if (a.x != b.x || a.y != b.y) segs.push_back({a, b});
  }
  if (segs.empty()) {
    if (caps == Caps::Round && !closed) disc(polyline.front());
    return out;
  }
  for (size_t k = 0; k < segs.size(); ++k) {
    Point a = segs[k].first, b = segs[k].second;
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double ux = dx / len, uy = dy / len;
    if (!closed && caps == Caps::Square) {
      if (k == 0) a = Point{a.x - ux * h, a.y - uy * h};
      if (k + 1 == segs.size()) b = Point{b.x + ux * h, b.y + uy * h};
    }
    double nx = -uy * h, ny = ux * h;
    std::vector<Point> c{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    orient(c);
    out.push_back(std::move(c));
  }
  // Round joints between consecutive segments (all of them when closed).
  size_t joints = closed ? segs.size() : segs.size() - 1;
  for (size_t k = 0; k < joints; ++k) disc(segs[k].second);
  if (!closed && caps == Caps::Round) {
    disc(segs.front().first);
    disc(segs.back().second);
  }
  return out;
}

}  // namespace platform::display
