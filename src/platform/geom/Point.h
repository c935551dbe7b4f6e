#pragma once
// A platform point value.

namespace platform::geom {

struct Point {
  double x = 0;
  double y = 0;
};

}  // namespace platform::geom
