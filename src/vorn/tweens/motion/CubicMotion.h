#pragma once
// Moves along a cubic curve: a start, two control points and an end. It has
// no speed mode: its duration is always given.

#include "vorn/tweens/motion/Motion.h"

namespace vorn::tweens::motion {

class CubicMotion : public Motion {
  VORN_CLASS()
 public:
  double _fromX = 0;
  double _fromY = 0;
  double _toX = 0;
  double _toY = 0;
  double _aX = 0;  // the control point next to the start
  double _aY = 0;
  double _bX = 0;  // the control point next to the end
  double _bY = 0;

  void init(const runtime::Ref<runtime::Record>& options = nullptr);

  // Starts the tween.
  virtual runtime::Ref<CubicMotion> setMotion(double fromX, double fromY, double aX, double aY, double bX, double bY,
                                              double toX, double toY,
                                              double duration = tweens::detail::kDefaultDuration);
  void update() override;
};

}  // namespace vorn::tweens::motion
