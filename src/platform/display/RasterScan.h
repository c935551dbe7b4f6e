#pragma once
// Scanline geometry of the coverage rule (internal).
//
// A scanline runs through pixel centres at y = j + 0.5. An edge counts from its
// upper end (included) to its lower end (excluded) and its crossing is always
// computed from the upper end, so two primitives sharing an edge get the very
// same crossing and split its pixels exactly.

#include <cstdint>

#include "platform/geom/Point.h"

namespace platform::display::raster {

// Where a non-horizontal edge crosses the scanline yc, or false when it does not count there.
inline bool crossing(const geom::Point& p, const geom::Point& q, double yc, double& x) {
  if (p.y == q.y) return false;
  const geom::Point& u = p.y < q.y ? p : q;
  const geom::Point& l = p.y < q.y ? q : p;
  if (!(yc >= u.y && yc < l.y)) return false;
  x = u.x + ((yc - u.y) * (l.x - u.x)) / (l.y - u.y);
  return true;
}

// The integer index i with ceil(v - 0.5) <= i, clamped to [lo, hi]; NaN gives lo.
// For whole lo and hi, ceil(x) > lo exactly when x > lo and ceil(x) < hi
// exactly when x <= hi - 1, so the bounds are settled before any rounding and
// the ceiling left to take fits an int32 (no library call per primitive).
inline int32_t firstCentre(double v, int32_t lo, int32_t hi) {
  double x = v - 0.5;
  if (!(x > lo)) return lo;
  if (x > static_cast<double>(hi) - 1) return hi;
  int32_t t = static_cast<int32_t>(x);  // toward zero: the ceiling unless x is a positive fraction
  return t < x ? t + 1 : t;
}

// Pixels [i0, i1) whose centres satisfy xl <= i + 0.5 < xr, within [lo, hi).
inline void centresIn(double xl, double xr, int32_t lo, int32_t hi, int32_t& i0, int32_t& i1) {
  i0 = firstCentre(xl, lo, hi);
  i1 = firstCentre(xr, lo, hi);
  if (i1 < i0) i1 = i0;
}

// The span of a convex polygon on scanline yc; false when the row is empty.
inline bool convexSpan(const geom::Point* pts, int n, double yc, double& xl, double& xr) {
  bool any = false;
  for (int k = 0; k < n; ++k) {
    double x;
    if (!crossing(pts[k], pts[(k + 1) % n], yc, x)) continue;
    if (!any) {
      xl = xr = x;
      any = true;
    } else {
      if (x < xl) xl = x;
      if (x > xr) xr = x;
    }
  }
  return any && xl < xr;
}

}  // namespace platform::display::raster
