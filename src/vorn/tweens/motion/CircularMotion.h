#pragma once
// One full turn around a centre per run. Angles are given in degrees counted
// counter-clockwise on the screen (0 to the right of the centre, 90 above it).

#include "vorn/tweens/motion/Motion.h"

namespace vorn::tweens::motion {

class CircularMotion : public Motion {
  VORN_CLASS()
 public:
  double angle = 0;  // radians, the current angle
  double _centerX = 0;
  double _centerY = 0;
  double _radius = 0;
  double _angleStart = 0;   // radians
  double _angleFinish = 0;  // the signed sweep of a run: 2 pi clockwise, -2 pi otherwise

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // The circle, the start angle in degrees and the duration (or, without
  // useDuration, a speed in pixels per second along the circumference);
  // starts the tween. x and y get their values at the first update.
  virtual runtime::Ref<CircularMotion> setMotion(double centerX, double centerY, double radius, double angleDegrees,
                                                 bool clockwise,
                                                 double durationOrSpeed = tweens::detail::kDefaultDuration,
                                                 bool useDuration = true);
  virtual double get_circumference();
  void update() override;
};

}  // namespace vorn::tweens::motion
