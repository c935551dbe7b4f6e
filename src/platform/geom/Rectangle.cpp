/*
 * Works on edges rather than sizes, and deals with empty operands first so that their positions
 * never affect a result.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform::geom {

Rectangle Rectangle::intersection(const Rectangle& r) const {
  if (isEmpty() || r.isEmpty()) return Rectangle{};
  double x0 = std::max(x, r.x), y0 = std::max(y, r.y);
  double x1 = std::min(right(), r.right()), y1 = std::min(bottom(), r.bottom());
  // Rectangles that only touch, with x1 == x0, count as not overlapping; the negated tests also
  // catch a NaN x0 or x1.
  if (!(x1 > x0) || !(y1 > y0)) return Rectangle{};
  return Rectangle{x0, y0, x1 - x0, y1 - y0};
}

Rectangle Rectangle::union_(const Rectangle& r) const {
  if (isEmpty()) return r.isEmpty() ? Rectangle{} : r;
  if (r.isEmpty()) return *this;
  double x0 = std::min(x, r.x), y0 = std::min(y, r.y);
  double x1 = std::max(right(), r.right()), y1 = std::max(bottom(), r.bottom());
  return Rectangle{x0, y0, x1 - x0, y1 - y0};
}

bool Rectangle::containsRect(const Rectangle& r) const {
  if (isEmpty() || r.isEmpty()) return false;
  return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

}  // namespace platform::geom
