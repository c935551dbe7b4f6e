#pragma once
// Tweens an angle in degrees the short way round the circle, reported in
// [0, 360) and written to a sprite's angle when one is given.

#include "vorn/tweens/VxTween.h"

namespace vorn::tweens::misc {

class AngleTween : public VxTween {
  VORN_CLASS()
 public:
  double angle = 0;  // degrees, the current value
  runtime::Ref<VxSprite> sprite;
  double _start = 0;
  double _range = 0;

  void init(const runtime::Ref<runtime::Record>& options = nullptr) { VxTween::init(options); }

  // Two angles about half a turn apart (179 to 181 degrees) take a random
  // range between -180 and 180 from the engine's generator. Starts the tween.
  virtual runtime::Ref<AngleTween> tween(double fromAngle, double toAngle, double duration,
                                         const runtime::Ref<VxSprite>& sprite = nullptr);
  void destroy() override;
  void update() override;
};

}  // namespace vorn::tweens::misc
