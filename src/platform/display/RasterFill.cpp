/*
 * Scan-converts contours onto a pixel surface and builds the outlines of thick strokes in the same
 * contour form. A fill turns its contours into directed edges, finds where they cross the centre
 * line of each pixel row, and paints the runs with nonzero winding inside the clip. A solid colour
 * is resolved to one Source for the whole fill, while a gradient is resolved again for each pixel.
 * The edge, stop and crossing lists live in a shared scratch object and are cleared before use.
 * Clips are narrowed before filling, and stroke outlines are all wound the same way because the
 * fill depends on it.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/RasterGeometry.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/RasterScan.h"
#include "platform/display/RasterScratch.h"
#include "platform/display/Rasterizer.h"

namespace platform::display {

using geom::Point;
using namespace raster;

namespace {

// --- fills ---

void applySpan(const RasterScratch& sc, uint32_t* row, int32_t lo, int32_t hi, const Source& s, const Pipeline& p) {
  // Leaving here on an empty range also keeps a negative hi - lo from becoming a huge size_t
  // below.
  if (lo >= hi) return;
  if (s.kind == Source::Store)
    sc.kernels->store(row + lo, static_cast<size_t>(hi - lo), s.value);
  else if (s.kind == Source::Blend && p.over())
    sc.kernels->overFill(row + lo, s.value, hi - lo);
  else if (s.kind == Source::Blend)
    for (int32_t i = lo; i < hi; ++i) row[i] = compositeBytes(row[i], p.destOpaque, s.value, p.blend);
}

// The sRGB curve from an encoded component in 0..1 to linear light; fromLinear is its inverse.
// Stops are converted once per fill, and only the blended result is converted back for each pixel.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double l) { return l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055; }

// Brings a gradient position into the 0..255 scale used by the stop ratios. Reflect has a period
// of 510, so 300 gives 210 and -10 gives 10. Repeat has a period of 256, so 256 gives 0 and -1
// gives 255. The default clamps, and NaN becomes 0 because it fails r > 0.
double spread(double r, Fill::Spread mode) {
  switch (mode) {
    case Fill::Spread::Reflect: {
      double m = std::fmod(r, 510.0);
      // fmod keeps the sign of its first operand, so negative positions are shifted up by one
      // period.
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

// Needs at least one stop, sorted by ratio. Positions outside the stops take the nearest end
// colour, and a lone stop is fully handled by those two returns, so the search below has at least
// two stops to work with.
Source gradientAt(const std::vector<RasterScratch::Stop>& stops, double r, bool linear, const Pipeline& p) {
  const RasterScratch::Stop& first = stops.front();
  const RasterScratch::Stop& last = stops.back();
  if (!(r > first.ratio)) return decideStraight(first.r / 255, first.g / 255, first.b / 255, first.a, p);
  if (r >= last.ratio) return decideStraight(last.r / 255, last.g / 255, last.b / 255, last.a, p);
  // Finds the last segment starting at or before r. Where stops share a ratio the search moves
  // past them, so the later one applies from that position on, giving a hard colour edge.
  size_t i = 0;
  while (i + 2 < stops.size() && !(r < stops[i + 1].ratio)) ++i;
  const RasterScratch::Stop& s0 = stops[i];
  const RasterScratch::Stop& s1 = stops[i + 1];
  double span = s1.ratio - s0.ratio;
  // With stops at 0 and 255 and red going from 0 to 200, r = 51 gives t = 0.2 and red 40.
  double t = span > 0 ? (r - s0.ratio) / span : 0;
  double a = s0.a + (s1.a - s0.a) * t;
  if (linear)
    return decideStraight(clamp01(fromLinear(s0.lr + (s1.lr - s0.lr) * t)),
                          clamp01(fromLinear(s0.lg + (s1.lg - s0.lg) * t)),
                          clamp01(fromLinear(s0.lb + (s1.lb - s0.lb) * t)), a, p);
  return decideStraight((s0.r + (s1.r - s0.r) * t) / 255, (s0.g + (s1.g - s0.g) * t) / 255,
                        (s0.b + (s1.b - s0.b) * t) / 255, a, p);
}

// The display chain's share of a primitive's pipeline.
void takePaint(Pipeline& p, const Paint& paint, bool destOpaque) {
  p.ct = paint.color;
  // Clamping sends negative alphas to 0, so the callers' test for exactly 0 covers them too.
  p.alpha = clamp01(paint.alpha);
  p.blend = paint.blend;
  p.destOpaque = destOpaque;
  p.finish();
}

Source solidSource(const Fill& fill, const Pipeline& p) {
  double fa = clamp01(fill.alpha);
  // The top byte is dropped because opacity comes from fill.alpha alone; 0xFF8000 becomes 1,
  // 128/255, 0.
  uint32_t rgb = fill.rgb & 0xFFFFFF;
  return decideStraight(((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, fa, p);
}

}  // namespace

// Bounds are half-open and can only shrink. Rectangles that don't overlap may leave x1 below x0,
// which intersectQuad allows for with its std::max calls.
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
  // One non-finite corner empties the whole clip, so nothing is drawn rather than drawing
  // unclipped.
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
  // An axis-aligned rectangle covers exactly the centres of its bounds, which are the bounds now.
  bool rectangle = (quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[2].y == quad[3].y &&
                    quad[3].x == quad[0].x) ||
                   (quad[0].x == quad[1].x && quad[1].y == quad[2].y && quad[2].x == quad[3].x &&
                    quad[3].y == quad[0].y);
  // Bounds alone would let in the corners around a slanted quad, so its outline is kept as well.
  if (!rectangle) quads.push_back(std::vector<Point>(quad, quad + 4));
}

// Each contour is closed implicitly from its last point to its first. Rows and columns are bounded
// by the clip, so the clip must lie within the target.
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
      // A single non-finite vertex abandons the fill before any pixel has been touched.
      if (!finite(a.x) || !finite(a.y)) return;
      // A horizontal edge never crosses a row's centre line in a single point, and its neighbours
      // already bound the shape.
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
    solid = solidSource(fill, p);
    // Skip means the colour would leave the pixels as they are, so the edge walk is not needed.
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

  // Ordering by upper end lets each row activate new edges by advancing one index, without
  // rescanning the list.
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
      // An edge covers upper.y <= yc < lower.y, so a vertex exactly on a centre line counts once.
      // At yc = 2.5, an edge from 0 to 2.5 is dropped while one from 2.5 to 5 takes part.
      if (e.lower.y <= yc) continue;  // finished: dropped
      sc.active[keep++] = sc.active[k];
      double x;
      if (crossing(e.upper, e.lower, yc, x)) sc.crossings.push_back({x, e.dir});
    }
    // The active list is compacted before the early continues below, so skipped rows still leave
    // it correct for the next row.
    sc.active.resize(keep);
    if (sc.crossings.size() < 2) continue;
    std::sort(sc.crossings.begin(), sc.crossings.end(),
              [](const RasterScratch::Crossing& x, const RasterScratch::Crossing& y) { return x.x < y.x; });
    int32_t left, right;
    if (!clipRow(clip, j, clip.x0, clip.x1, left, right)) continue;
    uint32_t* row = target.pixels + static_cast<size_t>(j) * target.width;
    // A run opens when the winding leaves 0 and closes when it returns to 0. Directions 1, 1, -1,
    // -1 at x = 2, 4, 6, 8 give one run from 2 to 8, so overlapping contours blend each pixel only
    // once.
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
          applySpan(sc, row, i0, i1, solid, p);
          continue;
        }
        for (int32_t i = i0; i < i1; ++i) {
          double px = i + 0.5;
          // The pixel centre is mapped back into gradient space. There a linear gradient runs from
          // x = -1 to 1, with 0 landing on 127.5, and a radial one reaches 255 at distance 1 from
          // the origin.
          double gx = inv.u(px, yc), gy = inv.v(px, yc);
          double ratio = fill.kind == Fill::Kind::Linear ? (gx + 1) * 127.5 : std::sqrt(gx * gx + gy * gy) * 255;
          apply(row[i], gradientAt(sc.stops, spread(ratio, fill.spread), fill.linearRgb, p), p);
        }
      }
    }
  }
}

// Repeats the paint and colour decisions of fillContours without drawing, to tell whether a solid
// fill would overwrite pixels outright. The answer holds only if destOpaque matches the target's
// opaque flag.
bool Rasterizer::fillStores(const Fill& fill, const Paint& paint, bool destOpaque) {
  if (fill.kind != Fill::Kind::Solid) return false;
  Pipeline p;
  takePaint(p, paint, destOpaque);
  return p.alpha != 0 && solidSource(fill, p).kind == Source::Store;
}

// Builds one quad per segment plus discs for joints and round caps, left overlapping for a nonzero
// winding fill to merge.
std::vector<std::vector<Point>> Rasterizer::strokeContours(const std::vector<Point>& polyline, bool closed,
                                                           double thickness, Caps caps) {
  std::vector<std::vector<Point>> out;
  double h = thickness / 2;
  if (!(h > 0) || polyline.empty()) return out;
  // Every contour is made clockwise on screen, so the windings only add up.
  auto orient = [](std::vector<Point>& c) {
    // Twice the signed area, positive for clockwise when y points down. Opposite windings would
    // sum to 0 where pieces overlap and leave holes.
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
    // A side strays from the circle by h * (1 - cos(pi / n)), solved here for n. With h = 5 the
    // ratio is 0.98 and n is 16. At or below -1 the radius is within the tolerance, and 8 sides
    // are used.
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
    // Repeated points are dropped because they give no direction for a normal.
    if (a.x != b.x || a.y != b.y) segs.push_back({a, b});
  }
  if (segs.empty()) {
    // An open line without length still shows as a dot with round caps; other cases yield no
    // contours.
    if (caps == Caps::Round && !closed) disc(polyline.front());
    return out;
  }
  for (size_t k = 0; k < segs.size(); ++k) {
    // These are copies, so extending the ends for square caps leaves segs unchanged.
    Point a = segs[k].first, b = segs[k].second;
    double dx = b.x - a.x, dy = b.y - a.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double ux = dx / len, uy = dy / len;
    if (!closed && caps == Caps::Square) {
      if (k == 0) a = Point{a.x - ux * h, a.y - uy * h};
      if (k + 1 == segs.size()) b = Point{b.x + ux * h, b.y + uy * h};
    }
    // The normal scaled to half the thickness. For thickness 4 and a segment from (0,0) to (10,0)
    // it is (0,2), giving a quad from y = -2 to 2.
    double nx = -uy * h, ny = ux * h;
    std::vector<Point> c{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
    orient(c);
    out.push_back(std::move(c));
  }
  // Round joints between consecutive segments (all of them when closed).
  size_t joints = closed ? segs.size() : segs.size() - 1;
  // Discs cover the wedge left open on the outer side of each bend. When closed, the last segment
  // ends where the first begins, so that joint is covered too.
  for (size_t k = 0; k < joints; ++k) disc(segs[k].second);
  if (!closed && caps == Caps::Round) {
    disc(segs.front().first);
    disc(segs.back().second);
  }
  return out;
}

}  // namespace platform::display
