#pragma once
// Tweens one number, handed to a function at every update (also during the
// delay, with the start value). The engine's sound fades drive a sound's
// volume with it.

#include "vorn/tweens/VxTween.h"

namespace vorn::tweens::misc {

class NumTween : public VxTween {
  VORN_CLASS()
 public:
  double value = 0;  // the current value
  TweenFunction _tweenFunction;
  double _start = 0;
  double _range = 0;

  void init(const runtime::Ref<runtime::Record>& options = nullptr) { VxTween::init(options); }

  // From `from` to `to` over `duration` seconds; starts the tween.
  virtual runtime::Ref<NumTween> tween(double from, double to, double duration,
                                       TweenFunction tweenFunction = nullptr);
  void destroy() override;
  void update() override;
};

}  // namespace vorn::tweens::misc
