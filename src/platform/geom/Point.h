/*
 * A plain pair of coordinates whose arithmetic returns new points; setTo changes the point in
 * place.
 */
#pragma once
// A platform point value.

#include <cmath>

namespace platform::geom {

struct Point {
  double x = 0;
  double y = 0;

  // Distance from the origin.
  double length() const { return std::hypot(x, y); }
  Point add(const Point& p) const { return Point{x + p.x, y + p.y}; }
  Point subtract(const Point& p) const { return Point{x - p.x, y - p.y}; }
  Point clone() const { return *this; }
  void setTo(double x_, double y_) {
    x = x_;
    y = y_;
  }
  // Compares exactly, with no tolerance, so rounding differences count and a NaN coordinate makes
  // a point unequal even to itself.
  bool equals(const Point& p) const { return x == p.x && y == p.y; }
  static double distance(const Point& p, const Point& q) { return p.subtract(q).length(); }

  bool operator==(const Point&) const = default;
};

}  // namespace platform::geom
