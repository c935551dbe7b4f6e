#include "vorn/tweens/misc/AngleTween.h"

#include <cmath>

#include "runtime/Reflect.h"
#include "vorn/VxSprite.h"
#include "vorn/math/VxRandom.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

Ref<AngleTween> AngleTween::tween(double fromAngle, double toAngle, double seconds, const Ref<VxSprite>& target) {
  angle = fromAngle;
  _start = fromAngle;
  const double d = toAngle - fromAngle;
  const double a = std::fabs(d);
  if (a > 181)
    _range = (360 - a) * (d > 0 ? -1 : 1);  // the other way round
  else if (a < 179)
    _range = d;
  else  // about half a turn, or not a number
    _range = math::VxRandom::float_(180, -180);
  duration = seconds;
  sprite = target;
  start();
  return self<AngleTween>();
}

void AngleTween::destroy() {
  VxTween::destroy();
  sprite = nullptr;
}

void AngleTween::update() {
  VxTween::update();
  angle = std::fmod(_start + _range * scale, 360);
  if (angle < 0) angle += 360;
  // Held here: the sprite's setter may cancel this tween, which drops `sprite`.
  if (Ref<VxSprite> target = sprite) target->set_angle(angle);
}

}  // namespace vorn::tweens::misc
