/*
 * Keeps a start and a signed range, and works the value out from the scale that the base update
 * leaves behind, so the base has to go first.
 */
#include "vorn/tweens/misc/NumTween.h"

#include "runtime/NativeFunction.h"
#include "runtime/Reflect.h"

namespace vorn::tweens::misc {

using runtime::Dynamic;
using runtime::Ref;

Ref<NumTween> NumTween::tween(double from, double to, double seconds, TweenFunction tweenFunction) {
  _tweenFunction = std::move(tweenFunction);
  value = from;
  _start = from;
  _range = to - from;
  duration = seconds;
  start();
  return self<NumTween>();
}

void NumTween::destroy() {
  VxTween::destroy();
  _tweenFunction = nullptr;
}

void NumTween::update() {
  VxTween::update();
  // From 10 to 4 the range is -6, so a scale of 0.5 gives 7.
  value = _range * scale + _start;
  if (_tweenFunction) callHeld(_tweenFunction, value);
}

}  // namespace vorn::tweens::misc
