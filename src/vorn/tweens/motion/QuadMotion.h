#pragma once
// Moves along a quadratic curve: a start, one control point and an end.

#include "vorn/tweens/motion/Motion.h"

namespace vorn::tweens::motion {

class QuadMotion : public Motion {
  VORN_CLASS()
 public:
  double _distance = -1;  // -1 until measured
  double _fromX = 0;
  double _fromY = 0;
  double _toX = 0;
  double _toY = 0;
  double _controlX = 0;
  double _controlY = 0;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // The curve and its duration (or, without useDuration, a speed in pixels
  // per second along it); starts the tween.
  virtual runtime::Ref<QuadMotion> setMotion(double fromX, double fromY, double controlX, double controlY, double toX,
                                             double toY, double durationOrSpeed = tweens::detail::kDefaultDuration,
                                             bool useDuration = true);
  // Length of the whole curve, measured once per setMotion.
  virtual double get_distance();
  void update() override;
};

namespace detail {

// The arc length of the curve from (x0, y0) through the control point
// (x1, y1) to (x2, y2), in closed form; the quad path measures with it too.
// Where that form has no value (the three points on one line, when the
// control point is not strictly between the start and the middle of the
// chord) the length of the straight run the curve then makes is measured
// instead, turns included.
double curveLength(double x0, double y0, double x1, double y1, double x2, double y2);

}  // namespace detail

}  // namespace vorn::tweens::motion
