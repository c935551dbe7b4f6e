#pragma once
// Moves along a straight line from a start point to an end point.

#include "vorn/tweens/motion/Motion.h"

namespace vorn::tweens::motion {

class LinearMotion : public Motion {
  VORN_CLASS()
 public:
  double _fromX = 0;
  double _fromY = 0;
  double _dedaX = 0;  // end minus start
  double _dedaY = 0;
  double _distance = -1;  // -1 until measured

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // The line and its duration (or, without useDuration, a speed in pixels
  // per second); starts the tween.
  virtual runtime::Ref<LinearMotion> setMotion(double fromX, double fromY, double toX, double toY,
                                               double durationOrSpeed = tweens::detail::kDefaultDuration,
                                               bool useDuration = true);
  // Length of the line, measured once per setMotion.
  virtual double get_distance();
  void update() override;
};

}  // namespace vorn::tweens::motion
