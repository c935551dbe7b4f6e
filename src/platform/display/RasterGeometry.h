#pragma once
// What the rasterizer's fills and quads share of geometry (internal to it).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display/RasterScan.h"
#include "platform/display/Rasterizer.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display::raster {

using geom::Point;

inline bool finite(double v) { return std::isfinite(v); }

inline bool finite(const geom::Matrix& m) {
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

inline Point mapPoint(const geom::Matrix& m, double x, double y) { return Point{(m.a * x + m.c * y) + m.tx, (m.b * x + m.d * y) + m.ty}; }

// The pixels of row j the clip lets through, within [lo, hi).
inline bool clipRow(const Clip& clip, int32_t j, int32_t lo, int32_t hi, int32_t& left, int32_t& right) {
  left = std::max(lo, clip.x0);
  right = std::min(hi, clip.x1);
  if (left >= right) return false;
  if (clip.quads.empty()) return true;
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

// Whether the quad of rectangle r mapped by m spans the centre of any row of
// the clip: no path draws a quad that spans none.
inline bool reachesRows(const geom::Rectangle& r, const geom::Matrix& m, const Clip& clip) {
  const double y0 = m.ty, y1 = m.b * r.width + m.ty, y2 = (m.b * r.width + m.d * r.height) + m.ty,
               y3 = m.d * r.height + m.ty;
  const double ymin = std::min(std::min(y0, y1), std::min(y2, y3)), ymax = std::max(std::max(y0, y1), std::max(y2, y3));
  int32_t j0, j1;
  centresIn(ymin, ymax, clip.y0, clip.y1, j0, j1);
  return j0 < j1;
}

}  // namespace platform::display::raster
