#pragma once
// A platform rectangle value: top-left corner and size.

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
};

}  // namespace platform::geom
