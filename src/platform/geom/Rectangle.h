#pragma once
// A platform rectangle value: top-left corner and size.
//
// A rectangle is empty when its width or height is not positive; empty ones
// take no part in unions, intersections or containment.

#include "platform/geom/Point.h"

namespace platform::geom {

struct Rectangle {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double right() const { return x + width; }
  double top() const { return y; }
  double bottom() const { return y + height; }
  Point topLeft() const { return Point{x, y}; }
  Point bottomRight() const { return Point{x + width, y + height}; }

  bool isEmpty() const { return !(width > 0) || !(height > 0); }
  // The overlap; (0, 0, 0, 0) when there is none.
  Rectangle intersection(const Rectangle& r) const;
  bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
  // The bounding box of both; an empty rectangle contributes nothing.
  Rectangle union_(const Rectangle& r) const;
  // Half-open: x <= px < right and y <= py < bottom.
  bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
  // Whether r lies inside this; both must be non-empty.
  bool containsRect(const Rectangle& r) const;

  Rectangle clone() const { return *this; }
  void setTo(double x_, double y_, double width_, double height_) { *this = Rectangle{x_, y_, width_, height_}; }
  bool equals(const Rectangle& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
  void offset(double dx, double dy) {
    x += dx;
    y += dy;
  }
  // Grows by dx on the left and on the right, dy at the top and the bottom.
  void inflate(double dx, double dy) {
    x -= dx;
    width += 2 * dx;
    y -= dy;
    height += 2 * dy;
  }

  bool operator==(const Rectangle&) const = default;
};

}  // namespace platform::geom
