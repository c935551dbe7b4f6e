#pragma once
// Moves along the polyline through its points at an even pace: a table of
// the share of the whole length reached at each point maps the progress to a
// segment, and an index walks that table in the direction of travel.
//
// The path owns its points: pooled copies made by addPoint, returned by
// destroy.

#include <cstdint>
#include <vector>

#include "vorn/tweens/motion/Motion.h"

namespace vorn::math {
class VxPoint;
}

namespace vorn::tweens::motion {

class LinearPath : public Motion {
  VORN_CLASS()
 public:
  using PointList = std::vector<runtime::Ref<math::VxPoint>>;

  double distance = 0;  // total length
  PointList points;
  std::vector<double> _pointD;  // length from the first point to point k
  std::vector<double> _pointT;  // the share of the path reached at point k
  double _speed = 0;            // pixels per second
  // Forward the segment's first point; backward the point the run comes from.
  int32_t _index = 0;
  runtime::Ref<math::VxPoint> _last;
  runtime::Ref<math::VxPoint> _prevPoint;
  runtime::Ref<math::VxPoint> _nextPoint;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // Builds the table and sets the duration (or, without useDuration, a speed
  // in pixels per second); starts the tween. Raises for fewer than 2 points.
  virtual runtime::Ref<LinearPath> setMotion(double durationOrSpeed = tweens::detail::kDefaultDuration,
                                             bool useDuration = true);
  virtual runtime::Ref<LinearPath> addPoint(double x = 0, double y = 0);
  // The point at index modulo the count; null for a negative index.
  virtual runtime::Ref<math::VxPoint> getPoint(int32_t index = 0);
  // Raises for fewer than 2 points; rebuilds the table when points came since.
  virtual void updatePath();

  // Returns every point to the pool and empties the list.
  void destroy() override;
  void update() override;
  // From the first segment, or the last when running backward.
  runtime::Ref<VxTween> start() override;
};

}  // namespace vorn::tweens::motion
