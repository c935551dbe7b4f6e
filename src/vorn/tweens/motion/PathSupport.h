#pragma once
// What the two path motions share.

#include <cstdint>
#include <vector>

#include "runtime/Error.h"
#include "vorn/math/VxPoint.h"

namespace vorn::tweens::motion::path {

using PointList = std::vector<runtime::Ref<math::VxPoint>>;

// The point at index modulo the count (the remainder keeps the index's sign,
// so a negative index gives null).
inline runtime::Ref<math::VxPoint> pointAt(const PointList& points, int32_t index) {
  if (points.empty()) throw runtime::Error("No points have been added to the path yet.");
  const int64_t k = static_cast<int64_t>(index) % static_cast<int64_t>(points.size());
  return k < 0 ? nullptr : points[static_cast<std::size_t>(k)];
}

// d of the interpolation between two table entries; a segment of no length
// (its two entries equal) is at its start rather than at no number.
inline double along(double s, double from, double to) { return to == from ? 0 : (s - from) / (to - from); }

// The duration and the speed of a path of the given length.
inline void setPace(double length, double durationOrSpeed, bool useDuration, double& duration, double& speed) {
  if (useDuration) {
    duration = durationOrSpeed;
    speed = length / durationOrSpeed;
  } else {
    speed = durationOrSpeed;
    duration = length / durationOrSpeed;
  }
}

}  // namespace vorn::tweens::motion::path
