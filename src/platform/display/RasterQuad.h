#pragma once
// One quad's set-up, and the general and stepped paths that draw from it
// (internal to the rasterizer).

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/display/RasterGeometry.h"
#include "platform/display/RasterKernels.h"
#include "platform/display/RasterPixel.h"
#include "platform/display/RasterScan.h"
#include "platform/display/RasterScratch.h"
#include "platform/display/Rasterizer.h"

namespace platform::display::raster {

// A coordinate or a per-pixel step in 32.32 fixed point, rounded up by one to
// two units: the value stepped from them never falls below the exact one, so
// a pixel centre landing exactly on a texel edge takes the texel after it, as
// exact arithmetic does, and the excess stays far below any other centre's
// distance from an edge (under 2^-16 texel along the longest span).
inline int64_t toFixed(double v) {
  if (!(v > -kFixedLimit)) v = -kFixedLimit;  // NaN too
  if (v > kFixedLimit) v = kFixedLimit;
  double s = v * kFixedOne;
  int64_t t = static_cast<int64_t>(s);  // toward zero: the floor unless s is a negative fraction
  if (s < 0 && t > s) --t;
  return t + 2;
}

inline int32_t spanBound(double v) { return v < -1e9 ? -1000000000 : (v > 1e9 ? 1000000000 : static_cast<int32_t>(v)); }

// One quad's set-up, shared by every path. Texture coordinates in bitmap
// space are X = ux * px + uy * py + u0 at pixel centre (px, py) (the same for
// Y); along a row they step in 32.32 fixed point from the row's first covered
// pixel, so every path reads the same texel at every pixel.
struct QuadJob {
  const Surface* target;
  const Clip* clip;
  const uint32_t* src;
  int32_t bw, bh;
  int32_t xlo, xhi, ylo, yhi;  // the rectangle's pixel span
  bool inside;                 // the span lies inside the bitmap
  Point corners[4];
  int32_t j0, j1;
  bool smooth;
  double ux, uy, u0, vx, vy, v0;
  int64_t du, dv;
  Pipeline pipe;
  // Bitmap texel (ox, oy) is src's first: the fixed-point coordinates, worked
  // out in bitmap space, are moved by it (and xlo .. yhi are src's).
  int32_t ox = 0, oy = 0;
  bool mapped = false;  // src holds the texels already through the pipeline, in a buffer of their own

  // The quad's edges, for spans without a division per row.
  struct Edge {
    double uy, ly, ux, lx, slope;
  };
  Edge edges[4];
  int edgeCount = 0;

  void takeEdges() {
    edgeCount = 0;
    for (int k = 0; k < 4; ++k) {
      const Point& p = corners[k];
      const Point& n = corners[(k + 1) % 4];
      if (p.y == n.y) continue;
      const Point& u = p.y < n.y ? p : n;
      const Point& l = p.y < n.y ? n : p;
      edges[edgeCount++] = Edge{u.y, l.y, u.x, l.x, (l.x - u.x) / (l.y - u.y)};
    }
  }

  // firstCentre of the edge's crossing at yc, as crossing() computes it: the
  // slope gives it unless it falls within a hair of a pixel centre, where the
  // crossing is worked out exactly.
  static int32_t centreOf(const Edge& e, double yc) {
    double c = e.ux + (yc - e.uy) * e.slope - 0.5;
    if (c > -1e7 && c < 1e7) {
      double t = static_cast<double>(static_cast<int64_t>(c));
      double fl = t > c ? t - 1 : t;
      double frac = c - fl;
      if (frac > 1e-6 && frac < 1 - 1e-6) return static_cast<int32_t>(fl) + 1;
    }
    return firstCentre(e.ux + ((yc - e.uy) * (e.lx - e.ux)) / (e.ly - e.uy), -1000000000, 1000000000);
  }

  // [first, end) widened to take in crossing x; any: whether it holds one yet.
  static void takeIn(int32_t x, bool& any, int32_t& first, int32_t& end) {
    if (!any) {
      first = end = x;
      any = true;
    } else {
      first = std::min(first, x);
      end = std::max(end, x);
    }
  }

  // The covered pixels [first, end) of row j and the fixed-point coordinates
  // at first; false when the row is empty. The same as convexSpan and centresIn.
  bool rowStart(int32_t j, int32_t& first, int32_t& end, int64_t& u, int64_t& v) const {
    double yc = j + 0.5;
    bool any = false;
    for (int k = 0; k < edgeCount; ++k) {
      const Edge& e = edges[k];
      if (!(yc >= e.uy && yc < e.ly)) continue;
      takeIn(centreOf(e, yc), any, first, end);
    }
    if (!any || first >= end) return false;
    coordsAt(first, yc, u, v);
    return true;
  }

  // The fixed-point coordinates at pixel first of the row through yc.
  void coordsAt(int32_t first, double yc, int64_t& u, int64_t& v) const { coords().at(first, yc, u, v); }

  // What coordsAt reads, apart from the job.
  struct Coords {
    double ux, uy, u0, vx, vy, v0, shift;
    int64_t ou, ov;
    void at(int32_t first, double yc, int64_t& u, int64_t& v) const {
      double px = first + 0.5, py = yc;
      u = toFixed(ux * px + uy * py + u0 - shift);
      v = toFixed(vx * px + vy * py + v0 - shift);
      u -= ou;
      v -= ov;
    }
  };
  Coords coords() const {
    return Coords{ux, uy, u0, vx, vy, v0, smooth ? 0.5 : 0, int64_t(ox) << 32, int64_t(oy) << 32};
  }

  // Rows taken in order (turned quads) step each edge's crossing from row to
  // row in 32.32 fixed point, which gives centreOf's pixel wherever the
  // crossing lies clear of a pixel centre: for the edges let in (at most 4096
  // rows long, 1024 pixels a row, within 2^20 of the origin) it stays within
  // 1e-6 of centreOf's, so up to 2e-6 from a centre centreOf decides.
  struct Stepped {
    int32_t ja, jb;  // the rows [ja, jb) of [j0, j1) whose centres the edge crosses
    int64_t c, s;    // fixed: the crossing less a half at row ja, and its step a row
    bool fixed;
  };
  Stepped stepped[4];

  // The first row of [j0, j1] whose centre is at or below y (j1 when none is).
  int32_t rowFrom(double y) const {
    int32_t j = firstCentre(y, j0, j1);
    while (j > j0 && (j - 1) + 0.5 >= y) --j;
    while (j < j1 && !(j + 0.5 >= y)) ++j;
    return j;
  }

  void stepEdges() {
    const double near = 1048576;  // 2^20
    for (int k = 0; k < edgeCount; ++k) {
      const Edge& e = edges[k];
      Stepped& st = stepped[k];
      st.ja = rowFrom(e.uy);
      st.jb = rowFrom(e.ly);
      st.fixed = e.ly - e.uy <= 4096 && std::abs(e.slope) <= 1024 && std::abs(e.ux) <= near &&
                 std::abs(e.lx) <= near && std::abs(e.uy) <= near && std::abs(e.ly) <= near;
      // Edges left out step from zero by zero, which the rows then ignore.
      st.c = st.s = 0;
      if (!st.fixed || st.ja >= st.jb) continue;
      double c = e.ux + ((st.ja + 0.5) - e.uy) * e.slope - 0.5, rate = e.slope * kFixedOne;
      st.c = static_cast<int64_t>(c * kFixedOne);
      st.s = static_cast<int64_t>(rate + (rate < 0 ? -0.5 : 0.5));
    }
  }

  // Calls row(j, first, end, u, v) for every non-empty row of [j0, j1), in
  // order, with what rowStart gives for it. The rows are taken in runs
  // between the rows where an edge starts or ends, so each run looks only at
  // the edges crossing all of it, and steps their crossings by addition.
  template <class Row>
  void forEachRow(Row&& row) const {
    forEachSpan([&](int32_t j, int32_t first, int32_t end) {
      int64_t u, v;
      coordsAt(first, j + 0.5, u, v);
      row(j, first, end, u, v);
    });
  }

  // The first covered pixel that an edge's stepped crossing x (less a half)
  // gives on the row through yc: its whole part plus one, unless it lies
  // near a pixel centre, where centreOf decides.
  int32_t crossingAt(int64_t x, int k, double yc) const {
    constexpr uint32_t kNear = raster::kNearCentre;
    return uint32_t(x) - kNear <= uint32_t(0) - 2 * kNear ? int32_t(x >> 32) + 1 : centreOf(edges[k], yc);
  }

  // Row j of the usual run, between edges e0 and e1 whose stepped crossings
  // there are x0 and x1: row(j, first, end) when it covers any pixel.
  template <class Row>
  __attribute__((always_inline)) inline void twoEdgeRow(int32_t j, int64_t x0, int64_t x1, int e0, int e1,
                                                        Row&& row) const {
    const double yc = j + 0.5;
    const int32_t a = crossingAt(x0, e0, yc), b = crossingAt(x1, e1, yc);
    const int32_t first = std::min(a, b), end = std::max(a, b);
    if (first < end) row(j, first, end);
  }

  // forEachRow without the coordinates: row(j, first, end). Inlined, so what
  // the rows share stays in registers.
  template <class Row>
  __attribute__((always_inline)) inline void forEachSpan(Row&& row) const {
    forEachSpan(row, [](int32_t, int32_t, const int64_t*, const int64_t*, const int*) { return false; });
  }

  // The same, where run(ya, yb, c, step, edge) may take the usual runs
  // [ya, yb) between two stepped edges (c and step their crossings at ya
  // and steps, edge their indices) all at once, returning whether it did.
  template <class Row, class Run>
  __attribute__((always_inline)) inline void forEachSpan(Row&& row, Run&& run) const {
    int32_t cuts[2 + 2 * 4];
    int n = 0;
    cuts[n++] = j0;
    cuts[n++] = j1;
    for (int k = 0; k < edgeCount; ++k)
      if (stepped[k].ja < stepped[k].jb) {
        cuts[n++] = stepped[k].ja;
        cuts[n++] = stepped[k].jb;
      }
    for (int a = 1; a < n; ++a)
      for (int b = a; b > 0 && cuts[b] < cuts[b - 1]; --b) std::swap(cuts[b], cuts[b - 1]);
    for (int r = 0; r + 1 < n; ++r) {
      int32_t ya = std::max(cuts[r], j0), yb = std::min(cuts[r + 1], j1);
      if (ya >= yb) continue;
      // The edges crossing [ya, yb): no edge starts or ends inside it.
      int edge[4];
      int64_t c[4], step[4];
      bool fast[4];
      int m = 0;
      for (int k = 0; k < edgeCount; ++k) {
        const Stepped& st = stepped[k];
        if (ya < st.ja || ya >= st.jb) continue;
        edge[m] = k;
        c[m] = st.c + int64_t(ya - st.ja) * st.s;
        step[m] = st.s;
        fast[m] = st.fixed;
        ++m;
      }
      if (m == 0) continue;
      if (m == 2 && fast[0] && fast[1]) {
        // The usual run: between the same two edges, both stepped.
        if (run(ya, yb, c, step, edge)) continue;
        for (int32_t j = ya; j < yb; ++j) {
          twoEdgeRow(j, c[0], c[1], edge[0], edge[1], row);
          c[0] += step[0];
          c[1] += step[1];
        }
        continue;
      }
      for (int32_t j = ya; j < yb; ++j) {
        double yc = j + 0.5;
        bool any = false;
        int32_t first = 0, end = 0;
        for (int i = 0; i < m; ++i) {
          int64_t x = c[i];
          c[i] += step[i];
          takeIn(fast[i] ? crossingAt(x, edge[i], yc) : centreOf(edges[edge[i]], yc), any, first, end);
        }
        if (first >= end) continue;
        row(j, first, end);
      }
    }
  }
  int32_t texelX(int64_t u) const { return clampIndex(u, xlo, xhi); }
  int32_t texelY(int64_t v) const { return clampIndex(v, ylo, yhi); }
  // A texel, or 0 outside the bitmap.
  uint32_t fetch(int32_t ix, int32_t iy) const {
    return (ix < 0 || iy < 0 || ix >= bw || iy >= bh) ? 0u : src[static_cast<size_t>(iy) * bw + ix];
  }
};

// Rectangles of at most this many texels take a quad's pipeline texel by
// texel, into a buffer of their own, rather than through a table of every
// value of each channel: far less work for a particle's few texels.
constexpr int64_t kMappedTexels = 256;

// A quad's pipeline: the paint's share with the quad's tint.
Pipeline tinted(const Pipeline& base, const double tint[4]);

// The job of the quad of rectangle r mapped by m, tinted; false when it draws
// nothing (no pixel's centre, or a value not finite).
bool setUp(const QuadContext& c, const geom::Rectangle& r, const geom::Matrix& m, const double tint[4], QuadJob& q);

// The texels of [x0, x0 + w) x [y0, y0 + h) through p, w to a row.
const uint32_t* mapRect(RasterScratch& sc, const uint32_t* src, int32_t bw, int32_t x0, int32_t y0, int32_t w,
                        int32_t h, const Pipeline& p);
// A quad of a small rectangle from another bitmap than its target takes the
// pipeline texel by texel; its texels are then composited as they are.
void mapSmall(RasterScratch& sc, QuadJob& q);
// Composites a row of quantised sources by the pipeline's blend.
void compositeRow(const RasterScratch& sc, const Pipeline& p, uint32_t* dst, const uint32_t* src, int32_t n);
// The reference: every pixel by the rule, one at a time.
void quadGeneral(const QuadJob& q);
// Turned and sheared quads: the texels of each row are stepped along the span,
// mapped through the pipeline's table, and composited as a row.
void quadStepped(RasterScratch& sc, const QuadJob& q, uint64_t painter);

}  // namespace platform::display::raster
