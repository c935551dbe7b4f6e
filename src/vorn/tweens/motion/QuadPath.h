#pragma once
// Moves along a chain of quadratic curves: its points alternate between curve
// ends and control points, and neighbouring curves share an end. The pace is
// even from curve to curve (a table of the share of the whole length reached
// at each curve's start) but follows each curve's own parameter within it.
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

class QuadPath : public Motion {
  VORN_CLASS()
 public:
  using PointList = std::vector<runtime::Ref<math::VxPoint>>;

  PointList _points;  // curve k: 2k start, 2k + 1 control, 2k + 2 end
  double _distance = 0;
  double _speed = 0;  // pixels per second
  int32_t _index = 0;  // the current curve
  int32_t _numSegs = 0;
  bool _updateCurve = true;  // the tables must be rebuilt
  std::vector<double> _curveT;  // the share of the path at curve k's start; entry _numSegs is 1
  std::vector<double> _curveD;  // length of curve k
  // Start, control and end of the last update's curve, in the direction of travel.
  runtime::Ref<math::VxPoint> _a;
  runtime::Ref<math::VxPoint> _b;
  runtime::Ref<math::VxPoint> _c;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // Builds the tables and sets the duration (or, without useDuration, a
  // speed in pixels per second); starts the tween. Raises unless the count
  // of points is odd and at least 3.
  virtual runtime::Ref<QuadPath> setMotion(double durationOrSpeed = tweens::detail::kDefaultDuration,
                                           bool useDuration = true);
  virtual runtime::Ref<QuadPath> addPoint(double x = 0, double y = 0);
  // The point at index modulo the count; null for a negative index.
  virtual runtime::Ref<math::VxPoint> getPoint(int32_t index = 0);
  virtual void updatePath();
  virtual double getCurveLength(const runtime::Ref<math::VxPoint>& start, const runtime::Ref<math::VxPoint>& control,
                                const runtime::Ref<math::VxPoint>& end);

  // Returns every point to the pool and empties the list.
  void destroy() override;
  void update() override;
  // From the first curve, or the last when running backward.
  runtime::Ref<VxTween> start() override;
};

}  // namespace vorn::tweens::motion
